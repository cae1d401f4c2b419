/*
 * The model serves a shared, read-only RomList to the grid, padding it with blank rows when there
 * is nothing to list. Cell and Entry check their own bounds, so blank rows and the extra last
 * column come out empty instead of reading past the list. SetList swaps the list and the padding
 * in one reset.
 */
#include "RomListModel.h"

#include <utility>

#include "launch/QtText.h"

namespace zel {

// Starting with an empty list instead of a null pointer lets the other methods use `list_`
// unchecked.
RomListModel::RomListModel(QObject* parent)
    : QAbstractTableModel(parent), list_(std::make_shared<const RomList>())
{
}

int RomListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // Before any list this is 0 + 14; a list of 3 files gives 3 + 0, and an empty one 0 + 1.
    return static_cast<int>(list_->rows.size()) + blankRows_;
}

int RomListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

std::string_view RomListModel::Cell(int row, int column) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= list_->rows.size() || column < 0
        || static_cast<std::size_t>(column) >= kRomGridColumns)
        return {};
    // Grid columns hold text only: no checksum to format.
    CrcDigits unused{};
    return RomCellText(list_->rows[static_cast<std::size_t>(row)], kRomColumns[static_cast<std::size_t>(column)],
                       unused);
}

const CatalogueEntry* RomListModel::Entry(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= list_->rows.size())
        return nullptr;
    return list_->rows[static_cast<std::size_t>(row)].entry;
}

QVariant RomListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const std::string_view text = Cell(index.row(), index.column());
    if (text.empty())
        return {};
    return ToQ(text);
}

QVariant RomListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section >= 0 && static_cast<std::size_t>(section) < kRomGridColumns) {
        const std::string_view heading = kRomColumns[static_cast<std::size_t>(section)].heading;
        return QString::fromLatin1(heading.data(), static_cast<qsizetype>(heading.size()));
    }
    // The extra column gets an empty heading; the base class would show its number.
    return QString();
}

Qt::ItemFlags RomListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void RomListModel::SetList(std::shared_ptr<const RomList> list)
{
    // rowCount depends on both members, so both change inside the reset. `list` must not be null,
    // as its rows are read here.
    beginResetModel();
    list_ = std::move(list);
    blankRows_ = list_->rows.empty() ? 1 : 0;
    endResetModel();
}

int RomListModel::FindFilename(const std::string& filename) const
{
    // Blank rows are not searched; with duplicate names the first row is returned.
    for (std::size_t i = 0; i < list_->rows.size(); ++i)
        if (list_->rows[i].filename == filename)
            return static_cast<int>(i);
    return -1;
}

}  // namespace zel
