// The main window as the user sees it: frame, grid, panel, labels, menu.
#include "MainWindowFixture.h"

namespace zel {
namespace {

// ---- What the user sees ---------------------------------------------------

TEST_F(MainWindowTest, WindowFrameGridAndPanelAreLaidOutAsDesigned)
{
    MainWindow& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Zelvani User Interface v1.12"));
    EXPECT_FALSE(f.windowIcon().isNull());
    QWidget* client = f.centralWidget();
    // The 700 by 370 pixels belong to the central widget alone; the menu bar sits above it and
    // comes on top.
    EXPECT_EQ(client->size(), QSize(700, 370));
    EXPECT_EQ(client->palette().color(QPalette::Window), QColor(Qt::white));
    // Qt keeps a window at one size when its minimum and maximum are equal, so this holds for
    // dragging the border as well as for the missing maximize button.
    EXPECT_EQ(f.minimumSize(), f.maximumSize()) << "not resizable";
    // height() leaves out the title bar and borders. The menu bar's own height depends on style
    // and font, so it is read here instead of being written as a number.
    EXPECT_EQ(f.height(), 370 + f.menuBar()->height());
    const Qt::WindowFlags flags = f.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(client->font().family(), QStringLiteral("Arial"));
    // pixelSize() returns -1 for a font set in points, so this also demands a size given in
    // pixels.
    EXPECT_EQ(client->font().pixelSize(), 11);

    // Stacking order: background at the bottom, then the labels, the grid, the frame.
    const QObjectList children = client->children();
    // Qt keeps siblings in stacking order in children(), the last one on top, so a smaller index
    // means further back.
    const auto at = [&](QObject* o) { return children.indexOf(o); };
    EXPECT_EQ(at(Label("background")), 0);
    // The note lines are children of the details panel, not of the central widget, so they stack
    // where the panel does and the next check compares the panel itself.
    EXPECT_EQ(Label("modeLine6")->parentWidget(), f.Details());
    EXPECT_LT(at(f.Details()), at(Table()));
    EXPECT_LT(at(Table()), at(ScreenshotFrame()));
    EXPECT_EQ(Label("background")->geometry(), QRect(0, 0, 700, 370));
    EXPECT_EQ(Label("background")->pixmap().size(), QSize(700, 370));

    QTableView* grid = Table();
    EXPECT_EQ(grid->geometry(), QRect(8, 8, 416, 196));
    EXPECT_EQ(grid->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(grid->font().pixelSize(), 14);
    // The widths add up to 594, more than the grid's 416. The first three take 316, so the fourth
    // column spans 316 to 482 and is cut off at the right edge.
    const int widths[] = {204, 53, 59, 166, 112};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(grid->horizontalHeader()->sectionSize(c), widths[c]) << "column " << c;
    EXPECT_EQ(grid->horizontalHeader()->height(), 16);
    // Row 0 exists even for an empty ROM folder, because the model then holds one blank row.
    EXPECT_EQ(grid->rowHeight(0), 16);
    EXPECT_FALSE(grid->verticalHeader()->isVisible());
    EXPECT_FALSE(grid->showGrid());
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grid->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Tab passes over a ClickFocus widget; a click or a setFocus() call still gives it the focus.
    EXPECT_EQ(grid->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_NE(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The vertical header is hidden but still governs the row heights, so it must be fixed too.
    for (QHeaderView* h : {grid->horizontalHeader(), grid->verticalHeader()}) {
        EXPECT_FALSE(h->sectionsMovable());
        EXPECT_EQ(h->sectionResizeMode(0), QHeaderView::Fixed);
    }

    // The frame starts 8 pixels after the grid ends (8 + 416 = 424) and stops at 692, leaving the
    // same margin at the right.
    EXPECT_EQ(ScreenshotFrame()->geometry(), QRect(432, 8, 260, 196));
    EXPECT_EQ(ScreenshotFrame()->frameShape(), QFrame::Panel);
    EXPECT_EQ(ScreenshotFrame()->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(ScreenshotFrame()->lineWidth(), 2);
    EXPECT_EQ(ScreenshotFrame()->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(Label("screenshot")->parentWidget(), ScreenshotFrame());
    // The frame's line of 2 pixels on each side leaves 260 - 4 = 256 by 196 - 4 = 192 for the
    // picture.
    EXPECT_EQ(Label("screenshot")->geometry(), QRect(2, 2, 256, 192));
    EXPECT_FALSE(Label("screenshot")->hasScaledContents());
}

TEST_F(MainWindowTest, DetailLabelsHaveTheirPlacesTextsAndFonts)
{
    struct Row {
        const char* name;
        // Relative to the label's parent widget, as geometry() reports it.
        QRect rect;
        const char* text;  // captions; values start empty
        bool bold;
    };
    // The note lines are 14 high and 16 apart, the last ending at 364, inside the 370 of the
    // client area. The description's box ends at 273, three pixels into modeLine1.
    const Row rows[] = {
        {"gameNameCaption", {8, 216, 89, 14}, "Selected game:", true},
        {"gameName", {96, 216, 201, 14}, "", false},
        {"gameModesCaption", {304, 216, 77, 14}, "Game modes:", true},
        {"gameModes", {384, 216, 25, 14}, "", false},
        {"releaseYearCaption", {440, 216, 74, 14}, "Release year:", true},
        {"releaseYear", {520, 216, 33, 14}, "", false},
        {"catalogueNumberCaption", {584, 216, 58, 14}, "Catalogue:", true},
        {"catalogueNumber", {648, 216, 41, 14}, "", false},
        {"descriptionCaption", {8, 240, 95, 14}, "Brief description:", true},
        {"description", {112, 240, 577, 33}, "", false},
        {"modeLine1", {112, 270, 577, 14}, "", false},
        {"modeLine2", {112, 286, 577, 14}, "", false},
        {"modeLine3", {112, 302, 577, 14}, "", false},
        {"modeLine4", {112, 318, 577, 14}, "", false},
        {"modeLine5", {112, 334, 577, 14}, "", false},
        {"modeLine6", {112, 350, 577, 14}, "", false},
    };
    MainWindow& f = Open();
    // A long description must not grow its box: fixed sizes clip.
    ShowEntry(20);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto* label = f.findChild<QLabel*>(QString::fromLatin1(r.name));
        // Ends the test on a missing label, since the checks below dereference the pointer.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->geometry(), r.rect);
        // Bold marks the captions. The value labels hold the shown entry's data by now, so their
        // empty text in the table is not compared.
        if (r.bold) {
            EXPECT_EQ(label->text(), QString::fromLatin1(r.text));
        }
        EXPECT_EQ(label->font().family(), QStringLiteral("Arial"));
        EXPECT_EQ(label->font().pixelSize(), 11);
        EXPECT_EQ(label->font().bold(), r.bold);
        EXPECT_FALSE(label->autoFillBackground()) << "transparent over the background";
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        // The std::string makes this compare characters; two const char pointers would compare
        // addresses.
        EXPECT_EQ(label->wordWrap(), std::string(r.name) == "description");
        // QLabel's default, AutoText, would render text that looks like markup as rich text.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    }
}

TEST_F(MainWindowTest, MenuHasItsCaptionsGlyphsShortcutAndBoldDefault)
{
    MainWindow& f = Open();
    QStringList titles;
    for (QAction* a : f.menuBar()->actions())
        titles << a->text();
    // The ampersand marks the mnemonic letter and is part of text(). The extra parentheses keep
    // the macro from splitting the list at its commas.
    EXPECT_EQ(titles, (QStringList{"&File", "&Configure", "&Help"}));

    struct Item {
        QAction* action;
        const char* caption;  // "-" for a separator
        bool glyph;
    };
    const std::vector<std::pair<QMenu*, std::vector<Item>>> menus = {
        {f.findChild<QMenu*>("fileMenu"), {{Act("startEmulationAction"), "&Start emulation", true}, {Act("fileSeparator"), "-", false},
                        {Act("exitAction"), "E&xit", true}}},
        {f.findChild<QMenu*>("configureMenu"), {{Act("configureFrontEndAction"), "Configure &Zelvani-UI", true}, {Act("configureSeparator"), "-", false},
                             {Act("configureEmulatorAction"), "Configure &FunnyMu", true}, {Act("mameSeparator"), "-", false},
                             {Act("configureMameAction"), "Configure &MAME", false}}},
        {f.findChild<QMenu*>("helpMenu"), {{Act("userGuideAction"), "View 'Zelvani.txt'", true}, {Act("helpSeparator"), "-", false},
                    {Act("aboutAction"), "About...", false}}},
    };
    for (const auto& [menu, items] : menus) {
        const QList<QAction*> actions = menu->actions();
        // Must come before the loop, which indexes the actions by the expected items' positions.
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size())) << menu->title().toStdString();
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(items[i].caption);
            // Compares pointers, so the order within the menu is checked along with the presence
            // of each action.
            EXPECT_EQ(actions[static_cast<qsizetype>(i)], items[i].action);
            if (std::string(items[i].caption) == "-") {
                EXPECT_TRUE(items[i].action->isSeparator());
                continue;
            }
            EXPECT_EQ(items[i].action->text(), QString::fromLatin1(items[i].caption));
            // Works both ways: an item listed without a glyph fails if it has an icon.
            EXPECT_EQ(!items[i].action->icon().isNull(), items[i].glyph);
            // An empty sequence stands for no shortcut, so F1 on the user guide is the only one
            // these menus may have.
            const QKeySequence want = items[i].action == Act("userGuideAction") ? QKeySequence(Qt::Key_F1) : QKeySequence();
            EXPECT_EQ(items[i].action->shortcut(), want);
        }
    }
    EXPECT_EQ(f.findChild<QMenu*>("helpMenu")->defaultAction(), Act("userGuideAction")) << "the bold Help item";
}

}  // namespace
}  // namespace zel
