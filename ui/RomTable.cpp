#include "RomTable.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QScrollBar>
#include <array>

#include "Fonts.h"
#include "RomListModel.h"

namespace zel {

namespace {

constexpr int kRowHeight = 16;
constexpr std::array<int, RomListModel::kColumnCount> kColumnWidths{204, 53, 59, 166, 112};

// The heading row is a table row like the others: 16 pixels, whatever the
// style would like. A double-click on it asks for a launch too.
class TableHeader : public QHeaderView {
public:
    explicit TableHeader(RomTable* table) : QHeaderView(Qt::Horizontal, table), table_(table) {}
    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        size.setHeight(kRowHeight);
        return size;
    }

protected:
    // Windows' style keeps a margin above and below a heading's text that a
    // 16-pixel row has no room for, and cuts off the text's top: the section
    // is drawn as the style has it, the text in the whole height of the row.
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        if (!rect.isValid())
            return;
        QStyleOptionHeader option;
        initStyleOptionForIndex(&option, logicalIndex);
        option.rect = rect;
        painter->save();
        painter->setFont(font());
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
        option.rect = rect.adjusted(margin, 0, -margin, 0);
        style()->drawControl(QStyle::CE_HeaderLabel, &option, painter, this);
        painter->restore();
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QHeaderView::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton)
            emit table_->LaunchRequested();
    }

private:
    RomTable* table_;
};

}  // namespace

RomTable::RomTable(QWidget* parent) : QTableView(parent), model_(new RomListModel(this))
{
    setObjectName(QStringLiteral("romTable"));
    setFont(ArialPixels(14));
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);

    setHorizontalHeader(new TableHeader(this));
    setModel(model_);

    setShowGrid(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::ClickFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(kRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);

    QHeaderView* heads = horizontalHeader();
    heads->setFont(ArialPixels(14));
    heads->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    heads->setMinimumSectionSize(1);
    heads->setSectionResizeMode(QHeaderView::Fixed);
    heads->setStretchLastSection(false);
    heads->setSectionsMovable(false);
    heads->setSectionsClickable(false);
    heads->setHighlightSections(false);
    heads->setTextElideMode(Qt::ElideNone);
    for (int c = 0; c < RomListModel::kColumnCount; ++c)
        heads->resizeSection(c, kColumnWidths[static_cast<std::size_t>(c)]);

    // Clicks and keyboard moves change the current row; a click on the row
    // already highlighted only shows as `pressed`. Both come before a
    // double-click's own event, so a launch uses the row double-clicked.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { ReportSelection(current); });
    connect(this, &QAbstractItemView::pressed, this, &RomTable::ReportSelection);
}

void RomTable::ReportSelection(const QModelIndex& index)
{
    if (!settingHighlight_ && index.isValid())
        emit RowSelected(index.row());
}

void RomTable::SetList(std::shared_ptr<const RomList> list)
{
    settingHighlight_ = true;
    model_->SetList(std::move(list));
    settingHighlight_ = false;
}

void RomTable::HighlightRow(int row)
{
    QItemSelectionModel* selection = selectionModel();
    settingHighlight_ = true;
    if (row < 0) {
        selection->clearCurrentIndex();
        selection->clearSelection();
        settingHighlight_ = false;
        return;
    }
    const QModelIndex index = model_->index(row, 0);
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    settingHighlight_ = false;
    scrollTo(index);
}

// Qt would make the first row current (unhighlighted) when the table gets
// the focus by the keyboard or by window activation; the launch would then
// use a row nobody chose. No current row until the user picks one.
void RomTable::focusInEvent(QFocusEvent* event)
{
    suppressFirstRow_ = !currentIndex().isValid();
    QTableView::focusInEvent(event);
    suppressFirstRow_ = false;
}

QModelIndex RomTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (suppressFirstRow_)
        return {};
    // Home and End choose the first and the last row, as in a list: Qt's
    // table would move between the columns of one row (and before any row is
    // chosen, take the first row for every key).
    if ((action == MoveHome || action == MoveEnd) && model_->rowCount() > 0)
        return model_->index(action == MoveHome ? 0 : model_->rowCount() - 1, 0);
    return QTableView::moveCursor(action, modifiers);
}

// Never sideways: with no horizontal bar nothing would bring the Name
// column back. Keys, clicks, typing and the wheel all scroll through the
// bar, so a bar with no range keeps the offset at 0.
void RomTable::updateGeometries()
{
    QTableView::updateGeometries();
    horizontalScrollBar()->setRange(0, 0);
}

// Ctrl+click would deselect the highlighted row in single selection, and
// a press on no row (below the last one) would clear the highlight while
// the panel and the file to launch stay: it changes nothing.
QItemSelectionModel::SelectionFlags RomTable::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    QItemSelectionModel::SelectionFlags flags = QTableView::selectionCommand(index, event);
    if (flags & QItemSelectionModel::Deselect)
        flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return flags;
}

// Anywhere in the rows' area, below the last row too; the view's own
// activation covers only rows.
void RomTable::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit LaunchRequested();
}

}  // namespace zel
