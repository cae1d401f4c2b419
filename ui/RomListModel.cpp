#include "RomListModel.h"

#include <utility>

#include "QtText.h"

namespace zel {

namespace {

const std::string& Field(const RomRow& row, int column)
{
    static const std::string empty;
    switch (column) {
    case 0: return row.Name;
    case 1: return row.Size;
    case 2: return row.Players;
    case 3: return row.Filename;
    default: return empty;
    }
}

}  // namespace

RomListModel::RomListModel(RomList& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {}

int RomListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return static_cast<int>(list_.rows.size()) + blankRows_;
}

int RomListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

const std::string& RomListModel::Cell(int row, int column) const
{
    static const std::string empty;
    if (row < 0 || static_cast<std::size_t>(row) >= list_.rows.size())
        return empty;
    return Field(list_.rows[static_cast<std::size_t>(row)], column);
}

QVariant RomListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const std::string& text = Cell(index.row(), index.column());
    if (text.empty())
        return {};
    return ToQ(text);
}

QVariant RomListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section >= 0 && section < 4)
        return QString::fromLatin1(RomListHeadings[section]);
    return QString();
}

Qt::ItemFlags RomListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void RomListModel::SetList(RomList list)
{
    beginResetModel();
    list_ = std::move(list);
    blankRows_ = list_.rows.empty() ? 1 : 0;
    endResetModel();
}

int RomListModel::FindFilename(const std::string& filename) const
{
    for (std::size_t i = 0; i < list_.rows.size(); ++i)
        if (list_.rows[i].Filename == filename)
            return static_cast<int>(i);
    return -1;
}

}  // namespace zel
