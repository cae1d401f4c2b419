// The main window as the user sees it: frame, grid, panel, labels, menu.
#include "MainWindowFixture.h"

namespace zel {
namespace {

// ---- What the user sees ---------------------------------------------------

TEST_F(MainWindowTest, WindowFrameGridAndPanelAreLaidOutAsDesigned)
{
    TForm1& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Zelvani User Interface v1.12"));
    EXPECT_FALSE(f.windowIcon().isNull());
    QWidget* client = f.centralWidget();
    EXPECT_EQ(client->size(), QSize(700, 370));
    EXPECT_EQ(client->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(f.minimumSize(), f.maximumSize()) << "not resizable";
    EXPECT_EQ(f.height(), 370 + f.menuBar()->height());
    const Qt::WindowFlags flags = f.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(client->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(client->font().pixelSize(), 11);

    // Stacking order: background at the bottom, then the labels, the grid, the frame.
    const QObjectList children = client->children();
    const auto at = [&](QObject* o) { return children.indexOf(o); };
    EXPECT_EQ(at(f.Im_Background), 0);
    EXPECT_LT(at(f.La_GModeInfo[5]), at(f.StringGrid1));
    EXPECT_LT(at(f.StringGrid1), at(f.Pa_ScreenShot));
    EXPECT_EQ(f.Im_Background->geometry(), QRect(0, 0, 700, 370));
    EXPECT_EQ(f.Im_Background->pixmap().size(), QSize(700, 370));

    QTableView* grid = f.StringGrid1;
    EXPECT_EQ(grid->geometry(), QRect(8, 8, 416, 196));
    EXPECT_EQ(grid->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(grid->font().pixelSize(), 14);
    const int widths[] = {204, 53, 59, 166, 112};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(grid->horizontalHeader()->sectionSize(c), widths[c]) << "column " << c;
    EXPECT_EQ(grid->horizontalHeader()->height(), 16);
    EXPECT_EQ(grid->rowHeight(0), 16);
    EXPECT_FALSE(grid->verticalHeader()->isVisible());
    EXPECT_FALSE(grid->showGrid());
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grid->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_NE(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    for (QHeaderView* h : {grid->horizontalHeader(), grid->verticalHeader()}) {
        EXPECT_FALSE(h->sectionsMovable());
        EXPECT_EQ(h->sectionResizeMode(0), QHeaderView::Fixed);
    }

    EXPECT_EQ(f.Pa_ScreenShot->geometry(), QRect(432, 8, 260, 196));
    EXPECT_EQ(f.Pa_ScreenShot->frameShape(), QFrame::Panel);
    EXPECT_EQ(f.Pa_ScreenShot->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(f.Pa_ScreenShot->lineWidth(), 2);
    EXPECT_EQ(f.Pa_ScreenShot->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(f.Im_ScreenShotPos->parentWidget(), f.Pa_ScreenShot);
    EXPECT_EQ(f.Im_ScreenShotPos->geometry(), QRect(2, 2, 256, 192));
    EXPECT_FALSE(f.Im_ScreenShotPos->hasScaledContents());
}

TEST_F(MainWindowTest, DetailLabelsHaveTheirPlacesTextsAndFonts)
{
    struct Row {
        const char* name;
        QRect rect;
        const char* text;  // captions; values start empty
        bool bold;
    };
    const Row rows[] = {
        {"La_GName", {8, 216, 89, 14}, "Selected game:", true},
        {"La_GName1", {96, 216, 201, 14}, "", false},
        {"La_GModes", {304, 216, 77, 14}, "Game modes:", true},
        {"La_GModes1", {384, 216, 25, 14}, "", false},
        {"La_GYear", {440, 216, 74, 14}, "Release year:", true},
        {"La_GYear1", {520, 216, 33, 14}, "", false},
        {"La_GCatalogue", {584, 216, 58, 14}, "Catalogue:", true},
        {"La_GCatalogue1", {648, 216, 41, 14}, "", false},
        {"La_GDescript", {8, 240, 95, 14}, "Brief description:", true},
        {"La_GDescript1", {112, 240, 577, 33}, "", false},
        {"La_GModeInfo1", {112, 270, 577, 14}, "", false},
        {"La_GModeInfo2", {112, 286, 577, 14}, "", false},
        {"La_GModeInfo3", {112, 302, 577, 14}, "", false},
        {"La_GModeInfo4", {112, 318, 577, 14}, "", false},
        {"La_GModeInfo5", {112, 334, 577, 14}, "", false},
        {"La_GModeInfo6", {112, 350, 577, 14}, "", false},
    };
    TForm1& f = Open();
    // A long description must not grow its box: fixed sizes clip.
    f.MostraImmagini(20);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto* label = f.findChild<QLabel*>(QString::fromLatin1(r.name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->geometry(), r.rect);
        if (r.bold) {
            EXPECT_EQ(label->text(), QString::fromLatin1(r.text));
        }
        EXPECT_EQ(label->font().family(), QStringLiteral("Arial"));
        EXPECT_EQ(label->font().pixelSize(), 11);
        EXPECT_EQ(label->font().bold(), r.bold);
        EXPECT_FALSE(label->autoFillBackground()) << "transparent over the background";
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_EQ(label->wordWrap(), std::string(r.name) == "La_GDescript1");
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    }
}

TEST_F(MainWindowTest, MenuHasItsCaptionsGlyphsShortcutAndBoldDefault)
{
    TForm1& f = Open();
    QStringList titles;
    for (QAction* a : f.menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Configure", "&Help"}));

    struct Item {
        QAction* action;
        const char* caption;  // "-" for a separator
        bool glyph;
    };
    const std::vector<std::pair<QMenu*, std::vector<Item>>> menus = {
        {f.MainM1File, {{f.MainM1Emulation, "&Start emulation", true}, {f.MainM1N1, "-", false},
                        {f.MainM1Exit, "E&xit", true}}},
        {f.MainM2Configure, {{f.MainM2Interface, "Configure &Zelvani-UI", true}, {f.MainM2N1, "-", false},
                             {f.MainM2FunnyMu, "Configure &FunnyMu", true}}},
        {f.MainM3, {{f.MainM3Readme, "View 'Zelvani.txt'", true}, {f.N1, "-", false},
                    {f.MainM3About, "About...", false}}},
    };
    for (const auto& [menu, items] : menus) {
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size())) << menu->title().toStdString();
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(items[i].caption);
            EXPECT_EQ(actions[static_cast<qsizetype>(i)], items[i].action);
            if (std::string(items[i].caption) == "-") {
                EXPECT_TRUE(items[i].action->isSeparator());
                continue;
            }
            EXPECT_EQ(items[i].action->text(), QString::fromLatin1(items[i].caption));
            EXPECT_EQ(!items[i].action->icon().isNull(), items[i].glyph);
            const QKeySequence want = items[i].action == f.MainM3Readme ? QKeySequence(Qt::Key_F1) : QKeySequence();
            EXPECT_EQ(items[i].action->shortcut(), want);
        }
    }
    EXPECT_EQ(f.MainM3->defaultAction(), f.MainM3Readme) << "the bold Help item";
}

}  // namespace
}  // namespace zel
