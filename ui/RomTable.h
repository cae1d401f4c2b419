// The ROM table: the scan's rows under their heading row, one whole row
// highlighted at a time. It reports the rows the user selects and the
// double-clicks that ask for a launch; the program's own moves of the
// highlight are not reported.
#pragma once

#include <QTableView>
#include <memory>
#include <string>

#include "core/RomList.h"

namespace zel {

class RomListModel;

class RomTable : public QTableView {
    Q_OBJECT
public:
    explicit RomTable(QWidget* parent);

    RomListModel* Model() const { return model_; }

    // Replaces the rows; highlight and current row go.
    void SetList(std::shared_ptr<const RomList> list);
    // Highlights `row` and scrolls to it, or clears the highlight for -1.
    void HighlightRow(int row);

signals:
    // The user clicked a row (also the one already highlighted) or moved the
    // highlight with the keyboard; data rows count from 0.
    void RowSelected(int row);
    // A left double-click anywhere in the table, the heading row included.
    void LaunchRequested();

protected:
    void focusInEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ReportSelection(const QModelIndex& index);

    RomListModel* model_;
    bool suppressFirstRow_ = false;
    // True while the program itself moves the highlight: not a user's selection.
    bool settingHighlight_ = false;
};

}  // namespace zel
