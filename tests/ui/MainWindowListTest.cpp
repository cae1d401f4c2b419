// The main window's list: what it shows, its highlight across rescans, the
// selection and the details panel it fills; and start-up.
#include "MainWindowFixture.h"
#include "core/ErrorText.h"

namespace zel {
namespace {

// ---- The list and its highlight ------------------------------------------

TEST_F(MainWindowTest, StartUpListsTheFolderWithNothingHighlightedOrShown)
{
    test::WriteFileWithCRC(RomDir() + "zz soccer.bin", 4096, kSoccerCrc);
    test::WriteFile(RomDir() + "b.bin", "unknown b");
    test::WriteFile(RomDir() + "A.bin", "unknown A");
    Open();

    RomListModel& m = *Model();
    QStringList heads;
    for (int c = 0; c < 5; ++c)
        heads << m.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(heads, (QStringList{"Name", "Size", "Players", "Filename", ""}));
    EXPECT_EQ(Filenames(), (std::vector<std::string>{"A.bin", "b.bin", "zz soccer.bin"}));
    EXPECT_EQ(m.Cell(2, 0), "Soccer");
    EXPECT_EQ(m.Cell(2, 1), Entry(17).romSize);
    EXPECT_EQ(m.Cell(2, 2), Entry(17).players);
    EXPECT_EQ(m.data(m.index(2, 3)).toString(), QStringLiteral("zz soccer.bin"));
    EXPECT_FALSE(m.data(m.index(2, 4)).isValid()) << "fifth column stays empty";
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(Table()->isEnabled());

    EXPECT_FALSE(Table()->currentIndex().isValid());
    EXPECT_EQ(HighlightedRow(), -1);
    EXPECT_TRUE(session_->SelectedRomFile().empty());
    EXPECT_TRUE(PanelEmpty());

    // Giving the grid the focus by activation or keyboard does not pick a row either.
    Table()->setFocus(Qt::ActiveWindowFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(Table()->currentIndex().isValid());
    EXPECT_TRUE(session_->SelectedRomFile().empty());
}

TEST_F(MainWindowTest, EmptyOrMissingFolderGivesOneBlankDisabledRow)
{
    for (const std::string& romPath : {RomDir(), dir_.file("no such folder/")}) {
        SCOPED_TRACE(romPath);
        WriteIni(romPath, EmuDir());
        Open();
        ASSERT_EQ(Model()->rowCount(), 1);
        for (int c = 0; c < 5; ++c)
            EXPECT_FALSE(Model()->data(Model()->index(0, c)).isValid());
        EXPECT_FALSE(Table()->isEnabled());
    }
}

TEST_F(MainWindowTest, RescanKeepsTheWindowWhereItWas)
{
    test::WriteFile(RomDir() + "a.bin", "a");
    MainWindow& f = Open();
    f.move(120, 80);
    const QPoint before = f.pos();
    session_->Rescan();
    EXPECT_EQ(f.pos(), before);
    TakeFolders(dir_.file("gone/"), EmuDir());
    session_->Rescan();
    EXPECT_EQ(f.pos(), before);
}

TEST_F(MainWindowTest, HighlightFollowsTheSelectedFileAcrossRescans)
{
    test::WriteFile(RomDir() + "m.bin", "unknown m");
    test::WriteFileWithCRC(RomDir() + "soccer.bin", 4096, kSoccerCrc);
    Open();
    ASSERT_EQ(Filenames(), (std::vector<std::string>{"m.bin", "soccer.bin"}));
    ClickRow(1);
    ASSERT_EQ(session_->SelectedRomFile(), "soccer.bin");
    ExpectPanelShows(17);

    // New files sort in before it: the highlight moves with the file.
    test::WriteFile(RomDir() + "a.bin", "unknown a");
    test::WriteFile(RomDir() + "b.bin", "unknown b");
    session_->Rescan();
    EXPECT_EQ(HighlightedRow(), 3);
    EXPECT_EQ(Table()->currentIndex().row(), 3);
    EXPECT_EQ(session_->SelectedRomFile(), "soccer.bin");
    ExpectPanelShows(17);

    // Same name, other content: the panel is refreshed from the row.
    test::WriteFile(RomDir() + "soccer.bin", "not soccer any more");
    session_->Rescan();
    ASSERT_EQ(Filenames(), (std::vector<std::string>{"a.bin", "b.bin", "m.bin", "soccer.bin"}));
    EXPECT_EQ(HighlightedRow(), 3);
    ExpectPanelUnknown();

    // The file is gone: nothing highlighted, nothing selected, empty panel.
    fs::remove(RomDir() + "soccer.bin");
    session_->Rescan();
    EXPECT_EQ(HighlightedRow(), -1);
    EXPECT_FALSE(Table()->currentIndex().isValid());
    EXPECT_TRUE(session_->SelectedRomFile().empty());
    EXPECT_TRUE(PanelEmpty());

    // A later focus-in does not make a row current behind the user's back.
    Table()->setFocus(Qt::ActiveWindowFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(Table()->currentIndex().isValid());
}

TEST_F(MainWindowTest, RescanFindingNothingForgetsTheSelection)
{
    test::WriteFile(RomDir() + "a.bin", "a");
    test::WriteFile(RomDir() + "b.bin", "b");
    Open();
    ClickRow(0);
    ASSERT_EQ(session_->SelectedRomFile(), "a.bin");
    fs::remove(RomDir() + "a.bin");
    fs::remove(RomDir() + "b.bin");
    session_->Rescan();
    EXPECT_FALSE(Table()->isEnabled());
    EXPECT_EQ(HighlightedRow(), -1);
    EXPECT_TRUE(session_->SelectedRomFile().empty());
    EXPECT_TRUE(PanelEmpty());
    // Files back: still nothing chosen until the user picks.
    test::WriteFile(RomDir() + "a.bin", "a");
    session_->Rescan();
    EXPECT_TRUE(Table()->isEnabled());
    EXPECT_EQ(HighlightedRow(), -1);
    EXPECT_TRUE(session_->SelectedRomFile().empty());
}

TEST_F(MainWindowTest, TheListNeverScrollsSideways)
{
    for (const char* name : {"a.bin", "b.bin", "c.bin"})
        test::WriteFile(RomDir() + name, std::string("unknown ") + name);
    Open();
    QTableView* grid = Table();
    ASSERT_EQ(Filenames(), (std::vector<std::string>{"a.bin", "b.bin", "c.bin"}));
    // The Filename column runs past the grid's right edge; a click lands on its visible part.
    const auto filenameCell = [&](int row) {
        const QRect cell = grid->visualRect(Model()->index(row, RomListModel::kFilenameColumn));
        return QPoint(cell.left() + 20, cell.center().y());
    };
    ASSERT_LT(filenameCell(0).x(), grid->viewport()->width());
    const auto wheel = [&](QPoint delta, Qt::KeyboardModifiers mods) {
        const QPointF at = RowCentre(1);
        QWheelEvent event(at, grid->viewport()->mapToGlobal(at), QPoint(), delta, Qt::NoButton, mods,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &event);
    };
    struct Case {
        const char* input;
        std::function<void()> act;
        int row;  // highlighted afterwards
    };
    const Case cases[] = {
        {"click on Filename", [&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, filenameCell(1)); }, 1},
        // A row-selecting grid's Home and End go to the first and the last row.
        {"End", [&] { Press(Qt::Key_End); }, 2},
        {"Home after End", [&] {
             Press(Qt::Key_End);
             Press(Qt::Key_Home);
         }, 0},
        {"Ctrl+End", [&] { Press(Qt::Key_End, Qt::ControlModifier); }, 2},
        {"Ctrl+Home", [&] { Press(Qt::Key_Home, Qt::ControlModifier); }, 0},
        {"Right x4", [&] {
             for (int i = 0; i < 4; ++i)
                 Press(Qt::Key_Right);
         }, 1},
        {"Right x4, Left", [&] {
             for (int i = 0; i < 4; ++i)
                 Press(Qt::Key_Right);
             Press(Qt::Key_Left);
         }, 1},
        {"typing in the Filename column", [&] {
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, filenameCell(0));
             QTest::keyClicks(grid, QStringLiteral("c"));
         }, 2},
        {"sideways wheel", [&] { wheel(QPoint(-240, 0), Qt::NoModifier); }, 1},
        {"Alt+wheel", [&] { wheel(QPoint(0, -240), Qt::AltModifier); }, 1},
    };
    // A click scrolls its cell into view only after the double-click interval.
    const int clickScrollDelay = QApplication::doubleClickInterval() + 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        grid->horizontalScrollBar()->setValue(0);
        ClickRow(1);
        c.act();
        // Waits for a scroll that must not come; the checks below tell.
        (void)QTest::qWaitFor([&] { return grid->horizontalScrollBar()->value() != 0; }, clickScrollDelay);
        EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(grid->horizontalHeader()->offset(), 0) << "the headings stay with the columns";
        EXPECT_EQ(grid->columnViewportPosition(0), 0) << "the Name column in view";
        EXPECT_EQ(HighlightedRow(), c.row);
        EXPECT_EQ(session_->SelectedRomFile(), Filenames()[static_cast<std::size_t>(c.row)]);
    }
}

TEST_F(MainWindowTest, APressBelowTheLastRowChangesNothing)
{
    test::WriteFile(RomDir() + "m.bin", "unknown m");
    test::WriteFileWithCRC(RomDir() + "soccer.bin", 4096, kSoccerCrc);
    Open();
    ASSERT_EQ(Filenames(), (std::vector<std::string>{"m.bin", "soccer.bin"}));
    QWidget* viewport = Table()->viewport();
    const QPoint below(RowCentre(1).x(), RowCentre(1).y() + 3 * 16);
    ASSERT_LT(below.y(), viewport->height());
    ASSERT_FALSE(Table()->indexAt(below).isValid());

    // Before any choice, and after one: each kind of press leaves everything as it was.
    const std::pair<const char*, std::function<void()>> presses[] = {
        {"click", [&] { QTest::mouseClick(viewport, Qt::LeftButton, {}, below); }},
        {"Ctrl+click", [&] { QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, below); }},
        {"Shift+click", [&] { QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, below); }},
        {"right click", [&] { QTest::mouseClick(viewport, Qt::RightButton, {}, below); }},
    };
    for (const auto& [how, press] : presses) {
        SCOPED_TRACE(how);
        press();
        EXPECT_EQ(HighlightedRow(), -1);
        EXPECT_TRUE(session_->SelectedRomFile().empty());
        EXPECT_TRUE(PanelEmpty());
    }
    ClickRow(1);
    ASSERT_EQ(session_->SelectedRomFile(), "soccer.bin");
    for (const auto& [how, press] : presses) {
        SCOPED_TRACE(how);
        press();
        EXPECT_EQ(HighlightedRow(), 1);
        EXPECT_EQ(Table()->currentIndex().row(), 1);
        EXPECT_EQ(session_->SelectedRomFile(), "soccer.bin");
        ExpectPanelShows(17);
    }
}

// ---- Selection and the details panel --------------------------------------

TEST_F(MainWindowTest, ClicksAndArrowKeysReportTheRow)
{
    test::WriteFile(RomDir() + "Tank Attack.bin", "unknown");
    test::WriteFileWithCRC(RomDir() + "music.bin", 12288, kMusicMakerCrc);
    test::WriteFileWithCRC(RomDir() + "soccer.bin", 4096, kSoccerCrc);
    MainWindow& f = Open();
    ASSERT_EQ(Filenames(), (std::vector<std::string>{"Tank Attack.bin", "music.bin", "soccer.bin"}));

    ClickRow(1);
    EXPECT_EQ(session_->SelectedRomFile(), "music.bin");
    ExpectPanelShows(14);
    for (const char* line : {"modeLine1", "modeLine2", "modeLine3", "modeLine4", "modeLine5", "modeLine6"})
        EXPECT_FALSE(Label(line)->text().isEmpty()) << "Music Maker fills all six note lines";
    EXPECT_EQ(Label("gameName")->text(), QStringLiteral("Music Maker"));
    EXPECT_EQ(Label("screenshot")->pixmap().size(), QSize(256, 192));

    // An unknown file clears the picture and every note line of the game before.
    ClickRow(0);
    EXPECT_EQ(session_->SelectedRomFile(), "Tank Attack.bin");
    ExpectPanelUnknown();

    // Keyboard moves report as well (the grid has the focus after a click).
    QTest::keyClick(Table(), Qt::Key_Down);
    QTest::keyClick(Table(), Qt::Key_Down);
    EXPECT_EQ(session_->SelectedRomFile(), "soccer.bin");
    ExpectPanelShows(17);
    EXPECT_EQ(HighlightedRow(), 2);

    // A click on the row already highlighted is reported too.
    session_->SelectRow(0);
    ASSERT_EQ(session_->SelectedRomFile(), "Tank Attack.bin");
    f.Details()->Clear();
    ClickRow(2);
    EXPECT_EQ(session_->SelectedRomFile(), "soccer.bin");
    ExpectPanelShows(17);

    // Ctrl+click cannot take the highlight away.
    QTest::mouseClick(Table()->viewport(), Qt::LeftButton, Qt::ControlModifier, RowCentre(2));
    EXPECT_EQ(HighlightedRow(), 2);
}

// Without a mouse: the list has the focus once the window is active, and the
// arrow keys, Home, End, Page Up and Page Down choose rows, reported as a
// click is. Before any row is chosen, End goes to the last row and the
// other keys to the first.
TEST_F(MainWindowTest, TheListsKeysChooseRowsAndReportThem)
{
    for (int i = 0; i < 30; ++i)
        test::WriteFile(RomDir() + "b" + std::to_string(100 + i) + ".bin", "unknown " + std::to_string(i));
    test::WriteFileWithCRC(RomDir() + "soccer.bin", 4096, kSoccerCrc);
    MainWindow& f = Open();
    ActivateMain();
    ASSERT_EQ(f.focusWidget(), Table());
    ASSERT_EQ(HighlightedRow(), -1) << "the focus alone chooses no row";
    const int last = Model()->rowCount() - 1;
    ASSERT_EQ(last, 30);
    ASSERT_EQ(Filenames()[30], "soccer.bin");

    const auto isRow = [](int want) { return [want](int row) { return row == want; }; };
    const struct {
        Qt::Key key;
        std::function<bool(int)> expected;
        const char* rows;
        bool clearFirst;  // the highlight and current row taken away first, as a rescan does
    } steps[] = {
        {Qt::Key_End, isRow(last), "the last", true},
        {Qt::Key_Home, isRow(0), "the first", false},
        {Qt::Key_Down, isRow(1), "the second", false},
        {Qt::Key_PageDown, [](int row) { return row > 2 && row < 30; }, "a page further", false},
        {Qt::Key_PageUp, [](int row) { return row < 3; }, "a page back", false},
        {Qt::Key_End, isRow(last), "the last", false},
        {Qt::Key_Up, isRow(last - 1), "the one before the last", false},
        {Qt::Key_Down, isRow(0), "the first", true},
        {Qt::Key_PageDown, isRow(0), "the first", true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString() + " to " + step.rows + " row");
        if (step.clearFirst)
            Table()->HighlightRow(-1);
        session_->SelectRow(-1);
        Press(step.key);
        const int row = HighlightedRow();
        EXPECT_TRUE(step.expected(row)) << "row " << row;
        ASSERT_GE(row, 0);
        EXPECT_EQ(session_->SelectedRomFile(), Filenames()[static_cast<std::size_t>(row)]);
        if (row == last)
            ExpectPanelShows(17);
        else
            ExpectPanelUnknown();
        EXPECT_EQ(f.focusWidget(), Table());
    }
}

// Each row shows the entry its file was identified as, also where one game's
// name is the start of another's ("Werben ++++ Informieren (English)").
TEST_F(MainWindowTest, EveryIdentifiedRowShowsItsOwnEntry)
{
    const int count = static_cast<int>(catalogue_.size());
    for (const CatalogueEntry& e : catalogue_)
        test::WriteFileWithCRC(RomDir() + "e" + std::to_string(e.number) + ".bin", 4096, e.crc);
    Open();
    ASSERT_EQ(Model()->rowCount(), count);
    ClickRow(0);
    for (int row = 0; row < count; ++row) {
        if (row > 0)
            QTest::keyClick(Table(), Qt::Key_Down);
        ASSERT_EQ(HighlightedRow(), row);
        const std::string file(Model()->Cell(row, RomListModel::kFilenameColumn));
        ASSERT_EQ(session_->SelectedRomFile(), file);
        const int entry = std::stoi(file.substr(1));
        EXPECT_EQ(Model()->Cell(row, 0), Entry(entry).name);
        ExpectPanelShows(entry);
    }
}

TEST_F(MainWindowTest, EveryEntryFillsThePanelAndSharedPicturesMatch)
{
    Open();
    const int count = static_cast<int>(catalogue_.size());
    for (int i = 1; i <= count; ++i) {
        ShowEntry(i);
        ExpectPanelShows(i);
    }
    // Entries that name one picture show the same one.
    bool foundPair = false;
    for (int i = 1; i <= count && !foundPair; ++i)
        for (int j = i + 1; j <= count && !foundPair; ++j)
            if (Entry(i).screenshot == Entry(j).screenshot) {
                ShowEntry(i);
                const QImage first = Label("screenshot")->pixmap().toImage();
                ShowEntry(j);
                EXPECT_EQ(Label("screenshot")->pixmap().toImage(), first) << i << " and " << j;
                foundPair = true;
            }
    EXPECT_TRUE(foundPair);
    ShowEntry(0);
    ExpectPanelUnknown();
}


// ---- Start-up -------------------------------------------------------------

TEST_F(MainWindowTest, UnwritableSettingsAreReportedAndStartUpGoesOn)
{
    // The settings file's folder does not exist: the defaults cannot be written.
    const std::string ini = dir_.file("no folder/Zelvani.ini");
    fs::create_directories(dir_.file("start/ROMS"));
    test::WriteFileWithCRC(dir_.file("start/ROMS/soccer.bin"), 4096, kSoccerCrc);
    Open(ini);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].kind, "error");
    EXPECT_EQ(messages_[0].text, ToQ(WithFullStop(test::UnableToWriteMessage(ini, test::WriteFailure::NoFolder))));
    EXPECT_EQ(session_->SettingsFile(), ini);
    EXPECT_EQ(session_->Settings().romFolder, "ROMS/");
    EXPECT_EQ(session_->Settings().emulatorFolder, "./");
    // The catalogue is filled and the default folder scanned.
    ASSERT_EQ(Filenames(), std::vector<std::string>{"soccer.bin"});
    EXPECT_EQ(Model()->Cell(0, 0), "Soccer");
    EXPECT_TRUE(Table()->isEnabled());
}

}  // namespace
}  // namespace zel
