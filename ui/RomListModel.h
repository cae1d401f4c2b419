// The grid's model: RomList's data rows under a fixed heading row.
#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <string>
#include <string_view>

#include "core/RomColumns.h"
#include "core/RomList.h"

namespace zel {

// Column widths are the view's business; this only maps cells. The heading row
// is the horizontal header, so model row r shows the list's rows[r]. With no
// entry the model still has one empty row, so the grid keeps its look.
class RomListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The grid's text columns, then one that stays empty.
    static constexpr int kColumnCount = static_cast<int>(kRomGridColumns) + 1;
    static constexpr int kFilenameColumn = static_cast<int>(RomColumnOf(RomField::Filename));

    // No list yet: 14 blank rows until the first SetList.
    explicit RomListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Replaces every row (a model reset: selection and current index go).
    // The list is the session's; the model only reads it.
    void SetList(std::shared_ptr<const RomList> list);

    // The cell's bytes: the file name as listed, or the identified entry's
    // catalogue text; empty for a blank row.
    std::string_view Cell(int row, int column) const;
    // The catalogue entry the scan identified the row's file as; nullptr:
    // not identified, or a blank row.
    const CatalogueEntry* Entry(int row) const;
    // Model row whose file name is exactly these bytes, or -1.
    int FindFilename(const std::string& filename) const;

private:
    std::shared_ptr<const RomList> list_;
    // Rows shown beyond the list's own: 14 before the first scan, 1 for an
    // empty folder, else 0.
    int blankRows_ = 14;
};

}  // namespace zel
