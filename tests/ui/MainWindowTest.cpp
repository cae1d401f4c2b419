// The main window: what the user sees, the list and its highlight, keys,
// menu, double-click, the details panel and the launch of FunnyMu.
#include <QAbstractItemView>
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/Unit2Data.h"
#include "helpers/TestFiles.h"
#include "ui/ErrorBox.h"
#include "ui/Globals.h"
#include "ui/QtText.h"
#include "ui/RomListModel.h"
#include "ui/Unit2CfgInterface.h"
#include "ui/Unit3CfgFunnymu.h"
#include "ui/UnitAbout.h"
#include "ui/Unit1Main.h"

namespace fs = std::filesystem;

namespace zel {

// Records what the desktop shell was asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Kept in the order the requests arrive, so a test can match each one by its index to the step
    // that caused it.
    std::vector<QUrl> urls;
public slots:
    // QDesktopServices calls this by its name, given as the string "open", so it has to remain a
    // slot that takes one QUrl. Renaming it would still compile but no request would be recorded.
    void open(const QUrl& url) { urls.push_back(url); }
};

namespace {

// A file written with this checksum is listed as Soccer whatever it is called. The entry number is
// also the index into catalogue_.
constexpr std::uint32_t kSoccerCRC = 0x90A7438Du;     // entry 17
constexpr std::uint32_t kMusicMakerCRC = 0xF8383D33u; // entry 14, six note lines
constexpr const char* kMissingText = "\"FunnyMu.exe\" not found. Install it then retry.";

// One call of the message sink. The tests tell the kinds "notice" and "error" apart, and compare
// title and text exactly.
struct Message {
    std::string kind;
    QString title;
    QString text;
};

// Gives each test its own temporary tree with ROMS, emu and start folders, and runs it with start
// as the working directory. A test writes its files, calls Open, drives the window through real
// mouse and key events, then compares the window with catalogue_, messages_, exits_ and the
// program's globals.
class MainWindowTest : public ::testing::Test {
protected:
    // The folders are made before the working directory moves into one of them. If that move
    // fails, the assertion ends the set-up and the test body does not run, so relative paths
    // cannot land in some other folder.
    void SetUp() override
    {
        savedCwd_ = QDir::currentPath();
        fs::create_directories(dir_.file("ROMS"));
        fs::create_directories(dir_.file("emu"));
        fs::create_directories(dir_.file("start"));
        ASSERT_TRUE(QDir::setCurrent(ToQ(dir_.file("start"))));
        // These globals outlive a window and a test in the same process. Without the reset, a file
        // selected or a folder set by one test would still be there when the next one opens its
        // window.
        SelectedRomFile.clear();
        RomPath.clear();
        FunnyMuPath.clear();
        StartupPending = false;
        FormSplash = nullptr;
        Form2CfgInterface = nullptr;
        FormAbout = nullptr;
        Form3CfgFunnymu = nullptr;
        // The sink captures this fixture, so it must be taken out again before the fixture is
        // destroyed; TearDown does that.
        SetMessageSinkForTests([this](const std::string& kind, const QString& title, const QString& text) {
            messages_.push_back({kind, title, text});
        });
        // Fills the fixture's own catalogue, from which the expected panel texts and cells are
        // read.
        InitGameData(catalogue_);
    }

    // The window goes first, while the sink can still receive what it might report. The working
    // directory is restored here because dir_, a member, is destroyed only after this has run.
    void TearDown() override
    {
        form_.reset();
        SetMessageSinkForTests(nullptr);
        QDir::setCurrent(savedCwd_);
    }

    // Both folder names end in a slash, since the tests build paths by appending the file name
    // directly.
    std::string RomDir() const { return dir_.file("ROMS/"); }
    std::string EmuDir() const { return dir_.file("emu/"); }

    // Folders go in as given, so a test can also pass relative ones such as "ROMS/" or "./". Call
    // it before Open, because the window is handed the settings file when it is constructed.
    void WriteIni(const std::string& romPath, const std::string& funnyMuPath)
    {
        test::WriteFile(dir_.file("Zelvani.ini"), "[Interface]\nrompath=" + romPath + "\nfunnymupath=" + funnyMuPath
                                                      + "\nfirstrun=0\n");
    }

    // Writes the default settings only if there are none yet, so folders chosen by an earlier
    // WriteIni are kept. A name passed in replaces the file the window is given. The reference is
    // valid until the next Open or TearDown.
    TForm1& Open(const std::string& iniFile = {})
    {
        if (!test::FileExists(dir_.file("Zelvani.ini")))
            WriteIni(RomDir(), EmuDir());
        // On a second Open in one test the new window is built before the assignment destroys the
        // old one, so for a moment both exist.
        form_ = std::make_unique<TForm1>(iniFile.empty() ? dir_.file("Zelvani.ini") : iniFile);
        // Ending the program is replaced by a counter, which lets a test go on after an exit and
        // check how many were asked for.
        form_->ExitAction = [this] { ++exits_; };
        form_->show();
        // Mouse events and positions need a window that is really on screen, so this waits until
        // it is exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        return *form_;
    }

    // A test emulator: records its arguments and working directory.
    void InstallEmulator(const std::string& folder)
    {
        const std::string exe = folder + "FunnyMu.exe";
        // A shell script under the emulator's name. It writes launch.txt beside itself, under a
        // temporary name first and then renamed, so a test that polls for the file cannot read
        // half of it. Started with b.bin it records the lines argc=1, arg=b.bin and cwd= with the
        // physical working directory.
        test::WriteFile(exe,
                        "#!/bin/sh\n"
                        "out=\"$(dirname \"$0\")/launch.txt\"\n"
                        "{ echo \"argc=$#\"; for a in \"$@\"; do echo \"arg=$a\"; done; echo \"cwd=$(pwd -P)\"; }"
                        " > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
        ::chmod(exe.c_str(), 0755);
    }

    // What the test emulator in `folder` recorded, waiting for it to run.
    std::string Recorded(const std::string& folder)
    {
        // The launched process runs on its own, so this polls for up to 200 times 25 ms, five
        // seconds, with events still being handled. A record left by an earlier launch would be
        // returned at once, so tests that launch twice delete it in between. The fallback text
        // makes a failed comparison say what happened.
        const std::string file = folder + "launch.txt";
        for (int i = 0; i < 200 && !test::FileExists(file); ++i)
            QTest::qWait(25);
        return test::FileExists(file) ? test::ReadFile(file) : std::string("(not started)");
    }

    // The script reports its folder with symbolic links resolved, so the expected path is resolved
    // as well. The folder must exist, otherwise fs::canonical throws.
    std::string Canonical(const std::string& path) { return fs::canonical(path).string(); }

    QPoint RowCentre(int row)
    {
        // Column 1 is in full view: it starts at x = 204 and is 53 wide, so its centre is near 230
        // in a grid 416 wide. The point is in viewport coordinates, which is why the mouse helpers
        // aim at the viewport and not at the grid.
        return form_->StringGrid1->visualRect(form_->RomModel->index(row, 1)).center();
    }
    void ClickRow(int row)
    {
        QTest::mouseClick(form_->StringGrid1->viewport(), Qt::LeftButton, {}, RowCentre(row));
    }
    // Through the window, as the system delivers it: press, release, press
    // (which Qt turns into a double-click), release.
    void DoubleClick(QWidget* target, const QPoint& pos)
    {
        // The position is converted from the target's coordinates to the window's, because the
        // events enter at the window and Qt finds the widget under them.
        QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, {}, target->mapTo(form_.get(), pos));
    }
    // A key as the system delivers it: to the window's focus widget.
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        // With no focus widget the window itself gets the key. A key that a focused child ignores
        // is passed on to its parents by Qt.
        QWidget* target = form_->focusWidget() ? form_->focusWidget() : form_.get();
        QTest::keyClick(target, key, mods);
    }

    // The names come in display order. A list without files still has its one blank row, so the
    // result then has one element and is not an empty vector.
    std::vector<std::string> Filenames()
    {
        std::vector<std::string> names;
        for (int r = 0; r < form_->RomModel->rowCount(); ++r)
            names.push_back(form_->RomModel->Cell(r, RomListModel::ColFilename));
        return names;
    }

    int HighlightedRow()
    {
        // Reads the selection, which is separate from the current index in Qt; the tests check
        // both because one can be set without the other. The grid is in single selection mode, so
        // the first row is the only one.
        const QModelIndexList rows = form_->StringGrid1->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.front().row();
    }

    int Notices(const char* text = kMissingText)
    {
        int n = 0;
        // The comparison adds 1 or 0. Errors, and notices with another text, do not count.
        for (const auto& m : messages_)
            n += m.kind == "notice" && m.text == QString::fromLatin1(text);
        return n;
    }

    // Every value label and the picture as the user sees them.
    std::vector<QString> PanelTexts()
    {
        TForm1& f = *form_;
        // The order is name, year, catalogue, modes, description, then the six note lines.
        // ExpectPanelShows and ExpectPanelUnknown build their lists in the same order, so a change
        // here has to be made there too.
        std::vector<QString> t = {f.La_GName1->text(), f.La_GYear1->text(), f.La_GCatalogue1->text(),
                                  f.La_GModes1->text(), f.La_GDescript1->text()};
        for (QLabel* l : f.La_GModeInfo)
            t.push_back(l->text());
        return t;
    }
    // Empty means that nothing is selected. It differs from the panel of an unidentified file,
    // which also has no picture but reads "[unknown]" and "n/a".
    bool PanelEmpty()
    {
        for (const QString& s : PanelTexts())
            if (!s.isEmpty())
                return false;
        return form_->Im_ScreenShotPos->pixmap().isNull();
    }
    void ExpectPanelShows(int index)
    {
        // The index counts from the start of the catalogue, where entry 0 stands for an
        // unidentified file and the games begin at 1.
        const TGameInfo& e = catalogue_[static_cast<std::size_t>(index)];
        std::vector<QString> want = {ToQ(e.Name), ToQ(e.Year), ToQ(e.Catalogue), ToQ(e.Modes), ToQ(e.Description)};
        for (const auto& line : e.ModeInfo)
            want.push_back(ToQ(line));
        // Comparing whole lists also catches a note line left over from the game shown before,
        // since an unused line must equal the entry's empty text.
        EXPECT_EQ(PanelTexts(), want) << "entry " << index;
        EXPECT_FALSE(form_->Im_ScreenShotPos->pixmap().isNull()) << "entry " << index;
    }
    void ExpectPanelUnknown()
    {
        const QString na = QStringLiteral("n/a");
        // Five texts and six blank note lines, eleven in all. A null QString compares equal to an
        // empty one, so {} matches a cleared label.
        std::vector<QString> want = {QStringLiteral("[unknown]"), na, na, na, na, {}, {}, {}, {}, {}, {}};
        EXPECT_EQ(PanelTexts(), want);
        EXPECT_TRUE(form_->Im_ScreenShotPos->pixmap().isNull());
    }

    // Declared first and therefore destroyed last, after the window and whatever else might refer
    // to paths inside it.
    test::TempDir dir_;
    TGameData catalogue_;
    std::unique_ptr<TForm1> form_;
    // In order of arrival, since the fixture was set up; nothing clears it between two calls of
    // Open.
    std::vector<Message> messages_;
    int exits_ = 0;
    QString savedCwd_;
};

// ---- What the user sees ---------------------------------------------------

TEST_F(MainWindowTest, WindowFrameGridAndPanelAreLaidOutAsDesigned)
{
    // No ROM files are written here, so the grid has just its blank row. That is enough for the
    // row height and the vertical header's first section to be measured.
    TForm1& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Zelvani User Interface v1.12"));
    EXPECT_FALSE(f.windowIcon().isNull());
    QWidget* client = f.centralWidget();
    EXPECT_EQ(client->size(), QSize(700, 370));
    EXPECT_EQ(client->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(f.minimumSize(), f.maximumSize()) << "not resizable";
    // The menu bar sits above the client area and adds to the fixed height of 370. The window
    // manager's frame is not part of height().
    EXPECT_EQ(f.height(), 370 + f.menuBar()->height());
    const Qt::WindowFlags flags = f.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(client->font().family(), QStringLiteral("Arial"));
    // Font sizes are set in pixels, so the texts keep fitting their fixed boxes whatever the
    // screen's resolution.
    EXPECT_EQ(client->font().pixelSize(), 11);

    // Stacking order: background at the bottom, then the labels, the grid, the frame.
    const QObjectList children = client->children();
    // Qt paints siblings in the order of the children list, so a lower index lies further down.
    // The background must be at 0 or it would cover something.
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
    // The first four columns add up to 482 and all five to 594, more than the grid's width of 416.
    // The Filename column therefore runs past the right edge, and there is no horizontal scroll
    // bar to reach it.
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
    // The grid takes the focus from a click but not from the Tab key, so until a row is clicked
    // the keys go to the window.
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
    // The picture exactly fills the frame's inside: 256 plus a line of 2 on each side gives 260,
    // and 192 plus 4 gives 196.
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
    // Rectangles are in client coordinates. The note lines are 16 apart, from 270 to 350, and the
    // last ends at 364, inside the 370 of the client area. The description's box is the tall one
    // because its text wraps.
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
    // By now entry 20 has filled the value labels, so their texts are not compared; the bold flag
    // marks the captions, whose text is fixed.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Found by object name, so the names in the table must match those set on the labels. The
        // assertion stops the test before a null label is used.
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
        // With plain text, characters such as < in a catalogue entry are shown as they are and not
        // read as markup.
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
    // Lists each menu from top to bottom. The actions are compared by pointer, so this checks the
    // order and also that each named member is the item with that caption.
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
        // Must hold before the loop below, which uses one index for both lists.
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size())) << menu->title().toStdString();
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(items[i].caption);
            EXPECT_EQ(actions[static_cast<qsizetype>(i)], items[i].action);
            // A separator has no caption, glyph or shortcut to compare, so the loop goes on to the
            // next item.
            if (std::string(items[i].caption) == "-") {
                EXPECT_TRUE(items[i].action->isSeparator());
                continue;
            }
            EXPECT_EQ(items[i].action->text(), QString::fromLatin1(items[i].caption));
            EXPECT_EQ(!items[i].action->icon().isNull(), items[i].glyph);
            // F1 belongs to the readme item alone; for the others an empty key sequence is
            // expected, so a shortcut added by accident fails here.
            const QKeySequence want = items[i].action == f.MainM3Readme ? QKeySequence(Qt::Key_F1) : QKeySequence();
            EXPECT_EQ(items[i].action->shortcut(), want);
        }
    }
    // Qt draws a menu's default action in bold, so this is how the bold type is checked.
    EXPECT_EQ(f.MainM3->defaultAction(), f.MainM3Readme) << "the bold Help item";
}

// ---- The list and its highlight ------------------------------------------

TEST_F(MainWindowTest, StartUpListsTheFolderWithNothingHighlightedOrShown)
{
    // The file name says nothing the catalogue could match, so the name Soccer in the row can only
    // come from the contents.
    test::WriteFileWithCRC(RomDir() + "zz soccer.bin", 4096, kSoccerCRC);
    test::WriteFile(RomDir() + "b.bin", "unknown b");
    test::WriteFile(RomDir() + "A.bin", "unknown A");
    TForm1& f = Open();

    RomListModel& m = *f.RomModel;
    QStringList heads;
    for (int c = 0; c < 5; ++c)
        heads << m.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(heads, (QStringList{"Name", "Size", "Players", "Filename", ""}));
    EXPECT_EQ(Filenames(), (std::vector<std::string>{"A.bin", "b.bin", "zz soccer.bin"}));
    EXPECT_EQ(m.Cell(2, 0), "Soccer");
    EXPECT_EQ(m.Cell(2, 1), catalogue_[17].RomSize);
    EXPECT_EQ(m.Cell(2, 2), catalogue_[17].Players);
    EXPECT_EQ(m.data(m.index(2, 3)).toString(), QStringLiteral("zz soccer.bin"));
    EXPECT_FALSE(m.data(m.index(2, 4)).isValid()) << "fifth column stays empty";
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(f.StringGrid1->isEnabled());

    // Current index and selection are checked separately: a cell can be current, and be moved from
    // by the arrow keys, without its row being highlighted.
    EXPECT_FALSE(f.StringGrid1->currentIndex().isValid());
    EXPECT_EQ(HighlightedRow(), -1);
    EXPECT_TRUE(SelectedRomFile.empty());
    EXPECT_TRUE(PanelEmpty());

    // Giving the grid the focus by activation or keyboard does not pick a row either.
    f.StringGrid1->setFocus(Qt::ActiveWindowFocusReason);
    // Lets pending focus events arrive before the checks. A stock Qt item view makes a cell
    // current when it gains the focus and has none, which would break the rule that nothing is
    // chosen until the user picks.
    QApplication::processEvents();
    EXPECT_FALSE(f.StringGrid1->currentIndex().isValid());
    EXPECT_TRUE(SelectedRomFile.empty());
}

TEST_F(MainWindowTest, EmptyOrMissingFolderGivesOneBlankDisabledRow)
{
    for (const std::string& romPath : {RomDir(), dir_.file("no such folder/")}) {
        SCOPED_TRACE(romPath);
        // Written anew on each pass, because Open leaves an existing settings file alone and would
        // otherwise use the first folder twice.
        WriteIni(romPath, EmuDir());
        TForm1& f = Open();
        // The single row must exist before its cells are read. They are invalid variants, not
        // empty strings.
        ASSERT_EQ(f.RomModel->rowCount(), 1);
        for (int c = 0; c < 5; ++c)
            EXPECT_FALSE(f.RomModel->data(f.RomModel->index(0, c)).isValid());
        EXPECT_FALSE(f.StringGrid1->isEnabled());
    }
}

TEST_F(MainWindowTest, RescanKeepsTheWindowWhereItWas)
{
    test::WriteFile(RomDir() + "a.bin", "a");
    TForm1& f = Open();
    f.move(120, 80);
    // Read back after the move, so the test does not depend on the window manager placing the
    // window exactly where it was asked to.
    const QPoint before = f.pos();
    f.ScanRomFolder();
    EXPECT_EQ(f.pos(), before);
    RomPath = dir_.file("gone/");
    // RomPath is read at each scan, so setting the global is enough to redirect it. This second
    // scan takes the path for a missing folder, which must not move the window either.
    f.ScanRomFolder();
    EXPECT_EQ(f.pos(), before);
}

TEST_F(MainWindowTest, HighlightFollowsTheSelectedFileAcrossRescans)
{
    test::WriteFile(RomDir() + "m.bin", "unknown m");
    test::WriteFileWithCRC(RomDir() + "soccer.bin", 4096, kSoccerCRC);
    TForm1& f = Open();
    ASSERT_EQ(Filenames(), (std::vector<std::string>{"m.bin", "soccer.bin"}));
    ClickRow(1);
    ASSERT_EQ(SelectedRomFile, "soccer.bin");
    ExpectPanelShows(17);

    // New files sort in before it: the highlight moves with the file.
    test::WriteFile(RomDir() + "a.bin", "unknown a");
    test::WriteFile(RomDir() + "b.bin", "unknown b");
    f.ScanRomFolder();
    // The sorted list is now a, b, m, soccer, so the selected file has gone from row 1 to row 3.
    // Keeping the row number would have highlighted b.bin.
    EXPECT_EQ(HighlightedRow(), 3);
    EXPECT_EQ(f.StringGrid1->currentIndex().row(), 3);
    EXPECT_EQ(SelectedRomFile, "soccer.bin");
    ExpectPanelShows(17);

    // Same name, other content: the panel is refreshed from the row.
    test::WriteFile(RomDir() + "soccer.bin", "not soccer any more");
    f.ScanRomFolder();
    ASSERT_EQ(Filenames(), (std::vector<std::string>{"a.bin", "b.bin", "m.bin", "soccer.bin"}));
    EXPECT_EQ(HighlightedRow(), 3);
    // The name still matches, so the row stays highlighted, but the new contents have another
    // checksum and the file is no longer identified.
    ExpectPanelUnknown();

    // The file is gone: nothing highlighted, nothing selected, empty panel.
    fs::remove(RomDir() + "soccer.bin");
    f.ScanRomFolder();
    EXPECT_EQ(HighlightedRow(), -1);
    EXPECT_FALSE(f.StringGrid1->currentIndex().isValid());
    EXPECT_TRUE(SelectedRomFile.empty());
    EXPECT_TRUE(PanelEmpty());

    // A later focus-in does not make a row current behind the user's back.
    f.StringGrid1->setFocus(Qt::ActiveWindowFocusReason);
    // The focus event must be handled before the check, or the test would pass without having
    // tried anything.
    QApplication::processEvents();
    EXPECT_FALSE(f.StringGrid1->currentIndex().isValid());
}

TEST_F(MainWindowTest, RescanFindingNothingForgetsTheSelection)
{
    test::WriteFile(RomDir() + "a.bin", "a");
    test::WriteFile(RomDir() + "b.bin", "b");
    TForm1& f = Open();
    ClickRow(0);
    ASSERT_EQ(SelectedRomFile, "a.bin");
    fs::remove(RomDir() + "a.bin");
    fs::remove(RomDir() + "b.bin");
    f.ScanRomFolder();
    EXPECT_FALSE(f.StringGrid1->isEnabled());
    EXPECT_EQ(HighlightedRow(), -1);
    EXPECT_TRUE(SelectedRomFile.empty());
    EXPECT_TRUE(PanelEmpty());
    // Files back: still nothing chosen until the user picks.
    test::WriteFile(RomDir() + "a.bin", "a");
    // The file that was selected is back under the same name. It is not picked again, because the
    // empty scan before cleared the remembered name.
    f.ScanRomFolder();
    EXPECT_TRUE(f.StringGrid1->isEnabled());
    EXPECT_EQ(HighlightedRow(), -1);
    EXPECT_TRUE(SelectedRomFile.empty());
}

// ---- Selection and the details panel --------------------------------------

TEST_F(MainWindowTest, ClicksAndArrowKeysReportTheRow)
{
    test::WriteFile(RomDir() + "Tank Attack.bin", "unknown");
    test::WriteFileWithCRC(RomDir() + "music.bin", 12288, kMusicMakerCRC);
    test::WriteFileWithCRC(RomDir() + "soccer.bin", 4096, kSoccerCRC);
    TForm1& f = Open();
    // Capitals sort before small letters, so "Tank Attack.bin" comes ahead of "music.bin"; an
    // order that ignored case would put it last. The row numbers used below depend on this.
    ASSERT_EQ(Filenames(), (std::vector<std::string>{"Tank Attack.bin", "music.bin", "soccer.bin"}));

    ClickRow(1);
    EXPECT_EQ(SelectedRomFile, "music.bin");
    ExpectPanelShows(14);
    for (QLabel* line : f.La_GModeInfo)
        EXPECT_FALSE(line->text().isEmpty()) << "Music Maker fills all six note lines";
    EXPECT_EQ(f.La_GName1->text(), QStringLiteral("Music Maker"));
    EXPECT_EQ(f.Im_ScreenShotPos->pixmap().size(), QSize(256, 192));

    // An unknown file clears the picture and every note line of the game before.
    ClickRow(0);
    EXPECT_EQ(SelectedRomFile, "Tank Attack.bin");
    ExpectPanelUnknown();

    // Keyboard moves report as well (the grid has the focus after a click).
    QTest::keyClick(f.StringGrid1, Qt::Key_Down);
    // Two steps down from row 0 pass over music.bin, whose picture and notes must have been
    // replaced by the time soccer.bin is reached.
    QTest::keyClick(f.StringGrid1, Qt::Key_Down);
    EXPECT_EQ(SelectedRomFile, "soccer.bin");
    ExpectPanelShows(17);
    EXPECT_EQ(HighlightedRow(), 2);

    // A click on the row already highlighted is reported too.
    SelectedRomFile = "stale";
    // The highlight is still on row 2, so the click that follows changes no selection. The panel
    // can be filled again only if the click itself is reported.
    f.ClearDetails();
    ClickRow(2);
    EXPECT_EQ(SelectedRomFile, "soccer.bin");
    ExpectPanelShows(17);

    // Ctrl+click cannot take the highlight away.
    QTest::mouseClick(f.StringGrid1->viewport(), Qt::LeftButton, Qt::ControlModifier, RowCentre(2));
    // In single selection mode a stock Qt view deselects the selected row on Ctrl+click; here the
    // row has to stay.
    EXPECT_EQ(HighlightedRow(), 2);
}

TEST_F(MainWindowTest, EveryEntryFillsThePanelAndSharedPicturesMatch)
{
    TForm1& f = Open();
    // Entries are numbered from 1 up to and including GameCount, because 0 is the unidentified
    // file tried at the end.
    for (int i = 1; i <= GameCount; ++i) {
        f.MostraImmagini(i);
        ExpectPanelShows(i);
    }
    // Entries that name one picture show the same one.
    bool foundPair = false;
    // Looks for the first pair i < j that shares a picture name; foundPair ends both loops, so one
    // pair is compared.
    for (int i = 1; i <= GameCount && !foundPair; ++i)
        for (int j = i + 1; j <= GameCount && !foundPair; ++j)
            if (catalogue_[i].ScreenShot == catalogue_[j].ScreenShot) {
                f.MostraImmagini(i);
                // Converted to an image so that the pixels are compared, not whether both labels
                // hold the same pixmap object.
                const QImage first = f.Im_ScreenShotPos->pixmap().toImage();
                f.MostraImmagini(j);
                EXPECT_EQ(f.Im_ScreenShotPos->pixmap().toImage(), first) << i << " and " << j;
                foundPair = true;
            }
    // Without this the comparison could be skipped for lack of a pair and the test would still
    // pass.
    EXPECT_TRUE(foundPair);
    f.MostraImmagini(0);
    ExpectPanelUnknown();
}

// ---- Keys, double-click, menu commands -----------------------------------

TEST_F(MainWindowTest, EnterLaunchesOnceWhateverTheModifiersEscapeExits)
{
    test::WriteFile(RomDir() + "a.bin", "a");
    TForm1& f = Open();  // no FunnyMu.exe in the working directory: each launch says so
    // Covers both Enter keys, the main one and the one on the keypad, with and without modifiers.
    // Keypad Enter always carries the keypad modifier in Qt.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> presses[] = {
        {Qt::Key_Return, {}},
        {Qt::Key_Return, Qt::ShiftModifier},
        {Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier},
    };
    int expected = 0;
    // The first pass sends the keys to the window itself, the second to the focused grid. Two
    // passes of three presses end with six notices.
    for (bool gridFocused : {false, true}) {
        if (gridFocused) {
            // The grid ignores Enter, so the key travels on to its parents:
            // still one launch per press.
            ClickRow(0);
            ASSERT_EQ(f.focusWidget(), f.StringGrid1);
        }
        for (const auto& [key, mods] : presses) {
            Press(key, mods);
            // The count must rise by exactly one per press: a key handled by both the grid and the
            // window would give two, one swallowed by the grid none.
            EXPECT_EQ(Notices(), ++expected) << "key " << key << " mods " << mods << " grid focused " << gridFocused;
        }
    }
    for (const auto& m : messages_)
        EXPECT_EQ(m.title, QStringLiteral("Zelvani User Interface"));

    EXPECT_EQ(exits_, 0);
    Press(Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(exits_, 1);
    f.StringGrid1->clearFocus();
    // Makes sure the next Escape goes to the window and not to the grid, so both routes are
    // covered.
    ASSERT_EQ(f.focusWidget(), nullptr);
    Press(Qt::Key_Escape);
    EXPECT_EQ(exits_, 2);
    EXPECT_EQ(Notices(), expected) << "Escape launches nothing";
}

TEST_F(MainWindowTest, DisabledListIgnoresEnterAndDoubleClickButNotTheMenu)
{
    TForm1& f = Open();
    ASSERT_FALSE(f.StringGrid1->isEnabled());
    Press(Qt::Key_Return);
    // The blank row has a place on screen, so this lands inside the disabled grid and not beside
    // it.
    DoubleClick(f.StringGrid1->viewport(), RowCentre(0));
    EXPECT_EQ(Notices(), 0);
    // The menu command does not depend on the list. No emulator is installed, so the attempt shows
    // up as one notice, which also proves that the two attempts before it did nothing.
    f.MainM1Emulation->trigger();
    EXPECT_EQ(Notices(), 1);
    Press(Qt::Key_Escape);
    EXPECT_EQ(exits_, 1);
}

TEST_F(MainWindowTest, DoubleClickLaunchesTheRowDoubleClickedAndTheHeadingToo)
{
    test::WriteFile(RomDir() + "a.bin", "a");
    test::WriteFile(RomDir() + "b.bin", "b");
    InstallEmulator(EmuDir());
    WriteIni(RomDir(), EmuDir());
    ASSERT_TRUE(QDir::setCurrent(ToQ(EmuDir())));
    TForm1& f = Open();
    // No row was selected beforehand. The first press of the double-click selects row 1, so the
    // launch that follows already has b.bin to pass.
    DoubleClick(f.StringGrid1->viewport(), RowCentre(1));
    EXPECT_EQ(Recorded(EmuDir()), "argc=1\narg=b.bin\ncwd=" + Canonical(EmuDir()) + "\n");

    // The old record must go, or Recorded would return it at once and the second launch would seem
    // to have worked.
    fs::remove(EmuDir() + "launch.txt");
    QHeaderView* heads = f.StringGrid1->horizontalHeader();
    // A heading belongs to no row, so the launch uses the file still selected, b.bin.
    DoubleClick(heads->viewport(), QPoint(20, heads->height() / 2));
    EXPECT_EQ(Recorded(EmuDir()), "argc=1\narg=b.bin\ncwd=" + Canonical(EmuDir()) + "\n");
}

TEST_F(MainWindowTest, ExitAndClosingTheWindowEndTheProgram)
{
    TForm1& f = Open();
    // The exit action only counts in these tests, so the window is still there and can be closed
    // as the second way out.
    f.MainM1Exit->trigger();
    EXPECT_EQ(exits_, 1);
    f.close();
    EXPECT_EQ(exits_, 2);
}

TEST_F(MainWindowTest, ReadmeOpensZelvaniTxtInTheCurrentWorkingDirectory)
{
    UrlRecorder recorder;
    // Sends requests for file URLs to the recorder instead of the desktop, so no viewer opens. The
    // setting holds for the whole process and is taken back below.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    TForm1& f = Open();
    f.activateWindow();
    // A shortcut works only in the active window; without this wait the F1 press could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_F1);  // the menu item's shortcut
    f.MainM3Readme->trigger();
    ASSERT_TRUE(QDir::setCurrent(ToQ(EmuDir())));
    // The working directory has changed since the last request. The path is worked out at each
    // command, so this one must point to the emulator folder.
    f.MainM3Readme->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    const QString start = QDir(ToQ(dir_.file("start"))).absoluteFilePath("zelvani.txt");
    const QString emu = QDir(ToQ(EmuDir())).absoluteFilePath("zelvani.txt");
    // One request from F1, one from the menu and one after the change of folder. Checked first
    // because the lines below index the list.
    ASSERT_EQ(recorder.urls.size(), 3u);
    EXPECT_EQ(recorder.urls[0], QUrl::fromLocalFile(start));
    EXPECT_EQ(recorder.urls[1], QUrl::fromLocalFile(start));
    EXPECT_EQ(recorder.urls[2], QUrl::fromLocalFile(emu));
    EXPECT_TRUE(messages_.empty()) << "a missing readme is not reported";
}

// Where a window of outer size `outer` belongs over the main window: half the
// difference of the outer sizes, truncated toward zero.
QPoint OverMain(const QWidget& main, const QSize& outer)
{
    // Uses the outer rectangle, window frame included. With the main window at left 100 and 700
    // wide, a dialog 400 wide goes to 100 + 150 = 250. One 703 wide gives -3 / 2 = -1 and so goes
    // to 99; rounding down would give 98.
    const QRect m = main.frameGeometry();
    return {m.left() + (m.width() - outer.width()) / 2, m.top() + (m.height() - outer.height()) / 2};
}

TEST_F(MainWindowTest, ConfigureCommandsPlaceTheirDialogHideTheMainWindowAndGetItBack)
{
    TForm1& f = Open();
    // Both dialogs are locals, so they are destroyed when the test ends, before TearDown destroys
    // the window they were given. The callback lets the interface dialog ask for a rescan.
    TForm2CfgInterface interfaceDialog(&f, [&f] { f.ScanRomFolder(); });
    TForm3CfgFunnymu funnyMuDialog(&f);
    // The menu commands find their dialogs through these globals, so they must be set before an
    // action is triggered. They are cleared at the end because they point to locals.
    Form2CfgInterface = &interfaceDialog;
    Form3CfgFunnymu = &funnyMuDialog;
    const std::pair<QAction*, QDialog*> commands[] = {{f.MainM2Interface, &interfaceDialog},
                                                      {f.MainM2FunnyMu, &funnyMuDialog}};
    for (const auto& [action, dialog] : commands) {
        SCOPED_TRACE(action->objectName().toStdString());
        f.move(100, 50);
        // Worked out before the command runs, while the main window is still visible and its frame
        // can be measured.
        const QPoint want = OverMain(f, dialog->frameGeometry().size());
        action->trigger();
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->frameGeometry().topLeft(), want);
        dialog->close();
        EXPECT_TRUE(f.isVisible()) << "closing the dialog brings the main window back";
    }
    Form2CfgInterface = nullptr;
    Form3CfgFunnymu = nullptr;
    EXPECT_TRUE(messages_.empty());
}

TEST_F(MainWindowTest, AboutDisablesTheMainWindowUntilItCloses)
{
    TForm1& f = Open();
    TFormAbout about(&f, QPixmap());
    FormAbout = &about;
    // Opens the same dialog twice from different places, so a position remembered from the first
    // time would fail the second.
    for (const QPoint& at : {QPoint(100, 50), QPoint(300, 20)}) {
        f.move(at);
        const QPoint want = OverMain(f, about.frameGeometry().size());
        f.MainM3About->trigger();
        EXPECT_FALSE(f.isEnabled());
        EXPECT_TRUE(f.isVisible()) << "disabled, not hidden";
        EXPECT_TRUE(about.isVisible());
        EXPECT_EQ(about.frameGeometry().topLeft(), want);
        // Disabled, the window takes no keys: Escape does not end the program.
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_EQ(exits_, 0);
        about.close();
        // Needed for the next round as well, since a window that stayed disabled would not be back
        // in use.
        EXPECT_TRUE(f.isEnabled());
    }
    FormAbout = nullptr;
}

// ---- The launch ---------------------------------------------------------

TEST_F(MainWindowTest, LaunchPassesTheNameWholeInTheEmulatorFolder)
{
    test::WriteFile(RomDir() + "Tank Attack.bin", "x");
    InstallEmulator(EmuDir());
    TForm1& f = Open();
    ClickRow(0);
    f.MainM1Emulation->trigger();
    // The space in the name must not split it: argc=1 shows that it arrived as one argument.
    EXPECT_EQ(Recorded(EmuDir()), "argc=1\narg=Tank Attack.bin\ncwd=" + Canonical(EmuDir()) + "\n");
    EXPECT_EQ(QDir::currentPath(), ToQ(dir_.file("start"))) << "our working directory stays";
    EXPECT_TRUE(messages_.empty());
}

TEST_F(MainWindowTest, RelativeFoldersMeanTheSamePlacesAfterEveryLaunch)
{
    // No FunnyMu.exe beside the front-end; the emulator and the ROM folder
    // are both relative to the folder the program was started in.
    const std::string start = dir_.file("start/");
    fs::create_directories(start + "emu");
    fs::create_directories(start + "ROMS");
    test::WriteFileWithCRC(start + "ROMS/soccer.bin", 4096, kSoccerCRC);
    test::WriteFile(start + "ROMS/other.bin", "other");
    InstallEmulator(start + "emu/");
    WriteIni("ROMS/", "emu/");
    TForm1& f = Open();
    ASSERT_EQ(Filenames(), (std::vector<std::string>{"other.bin", "soccer.bin"}));
    ClickRow(1);
    // If the first launch changed our working directory to emu, the second would look for the
    // emulator in emu/emu and fail. Two rounds are therefore the least that can show the rule
    // holds.
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        Press(Qt::Key_Return);
        EXPECT_EQ(Recorded(start + "emu/"), "argc=1\narg=soccer.bin\ncwd=" + Canonical(start + "emu") + "\n");
        // Removed so that the next round has to produce its own record.
        fs::remove(start + "emu/launch.txt");
        EXPECT_EQ(QDir::currentPath(), ToQ(dir_.file("start")));
    }
    EXPECT_TRUE(messages_.empty());
    // The ROM folder is relative too, so finding the same two files again shows that it is still
    // looked up from the start folder.
    f.ScanRomFolder();
    EXPECT_EQ(Filenames(), (std::vector<std::string>{"other.bin", "soccer.bin"}));
}

TEST_F(MainWindowTest, LaunchBeforeAnySelectionPassesNoFileName)
{
    test::WriteFile(RomDir() + "a.bin", "a");
    InstallEmulator(EmuDir());
    // The emulator folder "./" means the working directory, so that is moved to the emulator's
    // folder before the window opens.
    WriteIni(RomDir(), "./");
    ASSERT_TRUE(QDir::setCurrent(ToQ(EmuDir())));
    Open();
    Press(Qt::Key_Return);
    // With nothing selected there must be no argument at all. Passing an empty name would give
    // argc=1 and an empty arg line.
    EXPECT_EQ(Recorded(EmuDir()), "argc=0\ncwd=" + Canonical(EmuDir()) + "\n");
}

TEST_F(MainWindowTest, LaunchFailuresAreToldToTheUser)
{
    test::WriteFile(RomDir() + "a.bin", "a");
    TForm1& f = Open();
    ClickRow(0);

    // No FunnyMu.exe in the emulator folder (one beside the front-end does
    // not count): the notice and nothing else.
    InstallEmulator(dir_.file("start/"));
    // Calls the double-click handler directly, so the result does not depend on mouse delivery.
    // The folder exists but lacks the program, which is a notice; the missing folder further down
    // is an error with another text.
    f.StringGrid1DblClick();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].kind, "notice");
    EXPECT_EQ(messages_[0].title, QStringLiteral("Zelvani User Interface"));
    EXPECT_EQ(messages_[0].text, QString::fromLatin1(kMissingText));
    EXPECT_EQ(QDir::currentPath(), ToQ(dir_.file("start")));

    // The emulator folder does not exist.
    FunnyMuPath = dir_.file("missing/");
    // The handler reads the global folder at each launch, so the new value takes effect without
    // reopening the window.
    f.StringGrid1DblClick();
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[1].kind, "error");
    EXPECT_EQ(messages_[1].title, QStringLiteral("Zelvani User Interface"));
    EXPECT_EQ(messages_[1].text, QStringLiteral("File not found."));
    // The script in the start folder would have left this record had it been run in place of the
    // one not found.
    EXPECT_FALSE(test::FileExists(dir_.file("start/launch.txt")));
    // The window goes on working.
    Press(Qt::Key_Escape);
    EXPECT_EQ(exits_, 1);
}

// ---- Start-up -------------------------------------------------------------

TEST_F(MainWindowTest, UnwritableSettingsAreReportedAndStartUpGoesOn)
{
    // The settings file's folder does not exist: the defaults cannot be written.
    const std::string ini = dir_.file("no folder/Zelvani.ini");
    // The default ROM folder is "ROMS/", relative to the working directory, so the file is placed
    // under start for the defaults to find.
    fs::create_directories(dir_.file("start/ROMS"));
    test::WriteFileWithCRC(dir_.file("start/ROMS/soccer.bin"), 4096, kSoccerCRC);
    TForm1& f = Open(ini);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].kind, "error");
    EXPECT_EQ(messages_[0].text, ToQ("Unable to write to " + ini + "."));
    // The name is kept although writing failed, and the folders checked next hold the defaults, so
    // the window has usable settings.
    EXPECT_EQ(IniFileName, ini);
    EXPECT_EQ(RomPath, "ROMS/");
    EXPECT_EQ(FunnyMuPath, "./");
    // The catalogue is filled and the default folder scanned.
    ASSERT_EQ(Filenames(), std::vector<std::string>{"soccer.bin"});
    EXPECT_EQ(f.RomModel->Cell(0, 0), "Soccer");
    EXPECT_TRUE(f.StringGrid1->isEnabled());
}

}  // namespace
}  // namespace zel

#include "MainWindowTest.moc"
