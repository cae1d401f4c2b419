// The main window's commands: keys, double-click, the menu items, and the
// launch of FunnyMu.
#include "MainWindowFixture.h"
#include "launch/GameLaunch.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cstdlib>

namespace zel {

namespace {

// ---- Keys, double-click, menu commands -----------------------------------

TEST_F(MainWindowTest, EnterLaunchesOnceWhateverTheModifiersEscapeExits)
{
    test::WriteFile(RomDir() + "a.bin", "a");
    MainWindow& f = Open();  // no FunnyMu.exe in the working directory: each launch says so
    const std::pair<Qt::Key, Qt::KeyboardModifiers> presses[] = {
        {Qt::Key_Return, {}},
        {Qt::Key_Return, Qt::ShiftModifier},
        {Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier},
    };
    int expected = 0;
    for (bool gridFocused : {false, true}) {
        if (!gridFocused) {
            Table()->clearFocus();
            ASSERT_EQ(f.focusWidget(), nullptr);
        } else {
            // The grid ignores Enter, so the key travels on to its parents:
            // still one launch per press.
            ClickRow(0);
            ASSERT_EQ(f.focusWidget(), Table());
        }
        for (const auto& [key, mods] : presses) {
            Press(key, mods);
            EXPECT_EQ(Notices(), ++expected) << "key " << key << " mods " << mods << " grid focused " << gridFocused;
        }
    }
    for (const auto& m : messages_)
        EXPECT_EQ(m.title, QStringLiteral("Zelvani User Interface"));

    EXPECT_EQ(exits_, 0);
    Press(Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(exits_, 1);
    Table()->clearFocus();
    ASSERT_EQ(f.focusWidget(), nullptr);
    Press(Qt::Key_Escape);
    EXPECT_EQ(exits_, 2);
    EXPECT_EQ(Notices(), expected) << "Escape launches nothing";
}

TEST_F(MainWindowTest, DisabledListIgnoresEnterAndDoubleClickButNotTheMenu)
{
    // No ROM file is written first, and an empty ROM folder is what leaves the list disabled.
    Open();
    ASSERT_FALSE(Table()->isEnabled());
    Press(Qt::Key_Return);
    DoubleClick(Table()->viewport(), RowCentre(0));
    EXPECT_EQ(Notices(), 0);
    // trigger() goes straight to the action, past the list and its disabled state, so the same
    // launch that Enter was refused now gives its one notice.
    Act("startEmulationAction")->trigger();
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
    Open();
    // No row is clicked beforehand: the double-click itself has to select row 1, b.bin, before the
    // launch reads the selection. A launch of a.bin or one without a name would show in the
    // record.
    DoubleClick(Table()->viewport(), RowCentre(1));
    EXPECT_EQ(Recorded(EmuDir()), "argc=1\narg=b.bin\ncwd=" + Canonical(EmuDir()) + "\n");

    // Recorded() returns as soon as launch.txt exists, and outside Windows it leaves the file in
    // place. The first launch's record would otherwise pass for the second's. Removing a file
    // already gone is no error.
    fs::remove(EmuDir() + "launch.txt");
    QHeaderView* heads = Table()->horizontalHeader();
    // The point lies in the first column's heading, halfway down. A heading belongs to no row, so
    // the selection stays on row 1 and b.bin is launched again.
    DoubleClick(heads->viewport(), QPoint(20, heads->height() / 2));
    EXPECT_EQ(Recorded(EmuDir()), "argc=1\narg=b.bin\ncwd=" + Canonical(EmuDir()) + "\n");
}

TEST_F(MainWindowTest, ExitAndClosingTheWindowEndTheProgram)
{
    MainWindow& f = Open();
    Act("exitAction")->trigger();
    // Exactly 1: the exit command must reach the hook once and not a second time by way of closing
    // the window. The hook ends nothing here, so the window is still there for close() to add the
    // second count.
    EXPECT_EQ(exits_, 1);
    f.close();
    EXPECT_EQ(exits_, 2);
}

TEST_F(MainWindowTest, UserGuideOpensZelvaniTxtInTheCurrentWorkingDirectory)
{
    MainWindow& f = Open();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_F1);  // the menu item's shortcut
    Act("userGuideAction")->trigger();
    ASSERT_TRUE(QDir::setCurrent(ToQ(EmuDir())));
    Act("userGuideAction")->trigger();

    const QString start = QDir(ToQ(dir_.file("start"))).absoluteFilePath("zelvani.txt");
    const QString emu = QDir(ToQ(EmuDir())).absoluteFilePath("zelvani.txt");
    ASSERT_EQ(urls_.size(), 3u);
    EXPECT_EQ(urls_[0], QUrl::fromLocalFile(start));
    EXPECT_EQ(urls_[1], QUrl::fromLocalFile(start));
    EXPECT_EQ(urls_[2], QUrl::fromLocalFile(emu));
    EXPECT_TRUE(messages_.empty()) << "a missing user guide is not reported";
}

TEST_F(MainWindowTest, UserGuideFallsBackToTheProgramsFolderThenTheInstalledGuide)
{
    // The program in <prefix>/bin: its settings file there names its folder.
    const std::string bin = dir_.file("prefix/bin/");
    const std::string installed = bin + ZELVANI_DOC_FROM_BIN + "/zelvani.txt";
    fs::create_directories(fs::path(installed).parent_path());
    test::WriteFile(installed, "installed guide");
    test::WriteFile(bin + "Zelvani.ini", "[Interface]\nrompath=" + RomDir() + "\nfunnymupath=" + EmuDir() + "\n");
    Open(bin + "Zelvani.ini");
    Act("userGuideAction")->trigger();  // only the installed guide exists
    test::WriteFile(bin + "zelvani.txt", "beside the program");
    Act("userGuideAction")->trigger();
    test::WriteFile(dir_.file("start/zelvani.txt"), "in the working folder");
    Act("userGuideAction")->trigger();

    ASSERT_EQ(urls_.size(), 3u);
    EXPECT_EQ(urls_[0], QUrl::fromLocalFile(QDir::cleanPath(ToQ(installed))));
    EXPECT_FALSE(urls_[0].path().contains(QStringLiteral("/../"))) << "folded to a clean path";
    EXPECT_EQ(urls_[1], QUrl::fromLocalFile(ToQ(bin + "zelvani.txt")));
    EXPECT_EQ(urls_[2], QUrl::fromLocalFile(QDir(ToQ(dir_.file("start"))).absoluteFilePath("zelvani.txt")));
}

TEST(CentreOver, HalfTheDifferenceOfTheOuterSizesTruncatedTowardZero)
{
    // Plain arithmetic on rectangles, so the test uses no fixture and opens no window.
    struct Case {
        QRect mainOuter;
        QSize windowOuter;
        QPoint expected;
    };
    // The offset is the main window's corner plus half the difference in size. First case: 100 +
    // (706 - 276) / 2 = 315 and 50 + (420 - 196) / 2 = 162. Third case: -5 / 2 gives -2, hence 98
    // and 48; rounding down would give 97 and 47. In the last, -30 + (100 - 300) / 2 = -130 stays
    // negative.
    const Case cases[] = {
        {{100, 50, 706, 420}, {276, 196}, {315, 162}},
        {{100, 50, 707, 627}, {276, 196}, {315, 265}},  // differences of 431: 215
        {{100, 50, 706, 420}, {711, 425}, {98, 48}},    // differences of -5: -2
        {{-30, -20, 100, 100}, {300, 40}, {-130, 10}},  // not kept inside the screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentreOver(c.mainOuter, c.windowOuter), c.expected)
            << c.windowOuter.width() << "x" << c.windowOuter.height();
}

TEST_F(MainWindowTest, ConfigureCommandsPlaceTheirDialogHideTheMainWindowAndGetItBack)
{
    MainWindow& f = Open();
    // The dialogs belong to the session and are reused for every showing. These references hold
    // only until another Open(), which replaces the session.
    FrontEndSettingsDialog& interfaceDialog = *session_->FrontEndDialog();
    EmulatorSettingsDialog& funnyMuDialog = *session_->EmulatorDialog();
    const std::pair<QAction*, QDialog*> commands[] = {{Act("configureFrontEndAction"), &interfaceDialog},
                                                      {Act("configureEmulatorAction"), &funnyMuDialog}};
    // Each dialog's first showing (its frame not known yet) and a later one:
    // placed by its real outer size both times.
    for (const QPoint& at : {QPoint(100, 50), QPoint(300, 20)}) {
        for (const auto& [action, dialog] : commands) {
            SCOPED_TRACE(action->objectName().toStdString());
            f.move(at);
            // Taken before the command runs, because the command hides the window and the dialog
            // must be centred over the place where it stood.
            const QRect mainOuter = f.frameGeometry();
            action->trigger();
            // trigger() has returned with the dialog still open, so the command must show it
            // without waiting for it to close. If it waited, close() below would not be reached.
            EXPECT_FALSE(f.isVisible());
            EXPECT_TRUE(dialog->isVisible());
            // Without a frame the outer and inner sizes are equal, and the next check could not
            // tell a dialog centred by its outer size from one centred by its inner size.
            ASSERT_NE(dialog->frameGeometry().size(), dialog->size()) << "no frame to test with";
            EXPECT_EQ(dialog->frameGeometry().topLeft(), CentreOver(mainOuter, dialog->frameGeometry().size()));
            dialog->close();
            EXPECT_TRUE(f.isVisible()) << "closing the dialog brings the main window back";
        }
    }
    EXPECT_TRUE(messages_.empty());
}

// A menu opened from the keyboard leaves the focus on the menu bar; a
// settings dialog opened from it hides the window, and once it is back the
// menu bar must not keep Enter and Escape from it.
TEST_F(MainWindowTest, BackFromADialogOpenedByTheMenuBarTheWindowsKeysWork)
{
    test::WriteFile(RomDir() + "a.bin", "a");
    MainWindow& f = Open();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (const char* command : {"configureEmulatorAction", "configureFrontEndAction"}) {
        SCOPED_TRACE(command);
        // Stands for opening the menu from the keyboard, which leaves the menu bar as the window's
        // focus widget.
        f.menuBar()->setFocus(Qt::MenuBarFocusReason);
        ASSERT_EQ(f.focusWidget(), f.menuBar());
        Act(command)->trigger();
        ASSERT_FALSE(f.isVisible());
        // The comparison goes through std::string because two const char* would be compared by
        // address. The casts give both branches one type, as the two dialogs are of different
        // classes.
        QDialog* dialog = command == std::string("configureEmulatorAction")
                              ? static_cast<QDialog*>(session_->EmulatorDialog())
                              : static_cast<QDialog*>(session_->FrontEndDialog());
        // Cancelling has to bring the main window back as well, not only close(), which the test
        // above uses.
        dialog->reject();
        ASSERT_TRUE(f.isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        EXPECT_NE(f.focusWidget(), f.menuBar());
        // No emulator is installed, so each launch shows as one more missing-program notice.
        // Press() aims at the focus widget, so a menu bar that kept the focus would get the Enter
        // and the count would stand still.
        const int launches = Notices();
        Press(Qt::Key_Return);
        EXPECT_EQ(Notices(), launches + 1) << "Enter launches";
    }
    const int exits = exits_;
    Press(Qt::Key_Escape);
    EXPECT_EQ(exits_, exits + 1);
}

// Without a mouse the list must have the keyboard focus whenever the window
// is active: back from every dialog, the About window and a box.
TEST_F(MainWindowTest, TheListHasTheKeyboardFocusWheneverTheWindowIsActive)
{
    test::WriteFile(RomDir() + "a.bin", "a");
    test::WriteFile(RomDir() + "b.bin", "b");
    UseRealBoxes();
    MainWindow& f = Open();
    const auto closeMameDialog = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QStringLiteral("mameSettingsDialog") && window->isVisible())
                QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
    };
    const std::pair<const char*, std::function<void()>> after[] = {
        {"the window's first activation", [] {}},
        {"Configure Zelvani-UI", [&] {
             Act("configureFrontEndAction")->trigger();
             session_->FrontEndDialog()->reject();
         }},
        {"Configure FunnyMu", [&] {
             Act("configureEmulatorAction")->trigger();
             session_->EmulatorDialog()->close();
         }},
        {"Configure MAME", [&] {
             Act("configureMameAction")->trigger();
             closeMameDialog();
         }},
        {"About", [&] {
             Act("aboutAction")->trigger();
             session_->About()->close();
         }},
        {"a box", [&] { Act("startEmulationAction")->trigger(); }},  // no FunnyMu.exe: a notice
    };
    for (const auto& [what, run] : after) {
        SCOPED_TRACE(what);
        run();
        ASSERT_TRUE(f.isVisible());
        ActivateMain();
        EXPECT_EQ(QApplication::focusWidget(), Table());
        const std::string before = session_->SelectedRomFile();
        Press(Qt::Key_Down);
        EXPECT_NE(session_->SelectedRomFile(), before) << "Down chose another row";
        Press(Qt::Key_Up);
    }
    EXPECT_EQ(Notices(), 1);
}

// File > Start emulation by the keyboard (Alt+F, S) and OK on the box it
// brings leave the focus on the menu bar, which would take Escape from the
// window; with the list enabled or not, Escape ends the program.
TEST_F(MainWindowTest, EscapeEndsTheProgramAfterAMenuCommandChosenByTheKeyboard)
{
    UseRealBoxes();
    for (bool rows : {false, true}) {
        SCOPED_TRACE(rows ? "a listed file" : "an empty folder");
        if (rows)
            test::WriteFile(RomDir() + "a.bin", "a");
        MainWindow& f = Open();
        ASSERT_EQ(Table()->isEnabled(), rows);
        ActivateMain();
        messages_.clear();
        Press(Qt::Key_F, Qt::AltModifier);
        auto* file = f.findChild<QMenu*>(QStringLiteral("fileMenu"));
        ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }));
        QTest::keyClick(file, Qt::Key_S);
        EXPECT_EQ(Notices(), 1) << "the box came up and was answered";
        ActivateMain();
        const int exits = exits_;
        Press(Qt::Key_Escape);
        EXPECT_EQ(exits_, exits + 1);
    }
}

TEST_F(MainWindowTest, AboutDisablesTheMainWindowUntilItCloses)
{
    MainWindow& f = Open();
    AboutDialog& about = *session_->About();
    for (const QPoint& at : {QPoint(100, 50), QPoint(300, 20)}) {  // the first showing, then another
        f.move(at);
        const QRect mainOuter = f.frameGeometry();
        Act("aboutAction")->trigger();
        // As with the settings dialogs, the command returns while the box is open, which lets the
        // test look at the disabled window and then close the box itself.
        EXPECT_FALSE(f.isEnabled());
        EXPECT_TRUE(f.isVisible()) << "disabled, not hidden";
        EXPECT_TRUE(about.isVisible());
        ASSERT_NE(about.frameGeometry().size(), about.size()) << "no frame to test with";
        EXPECT_EQ(about.frameGeometry().topLeft(), CentreOver(mainOuter, about.frameGeometry().size()));
        // Disabled, the window takes no keys: Escape does not end the program.
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_EQ(exits_, 0);
        about.close();
        EXPECT_TRUE(f.isEnabled());
    }
}

// ---- The launch ---------------------------------------------------------

TEST_F(MainWindowTest, LaunchPassesTheNameWholeInTheEmulatorFolder)
{
    // The space matters: a command line split at blanks would be recorded as argc=2 with "Tank"
    // and "Attack.bin".
    test::WriteFile(RomDir() + "Tank Attack.bin", "x");
    InstallEmulator(EmuDir());
    Open();
    ClickRow(0);
    Act("startEmulationAction")->trigger();
    EXPECT_EQ(Recorded(EmuDir()), "argc=1\narg=Tank Attack.bin\ncwd=" + Canonical(EmuDir()) + "\n");
    // The emulator gets its folder as the child's own working directory. Changing ours for the
    // launch would alter what relative paths in the settings mean afterwards.
    EXPECT_EQ(QDir::currentPath(), ToQ(dir_.file("start"))) << "our working directory stays";
    EXPECT_TRUE(messages_.empty());
}

// The emulator takes the focus when it starts (on Windows it is started
// minimised and active); a click on the list brings the window back. Neither
// the activation nor the focus coming back may choose a row (Qt's table
// makes its first row current on a focus it did not get by the mouse):
// each launch starts the row last clicked, as a user under Wine once saw
// otherwise. Also before any row is chosen.
TEST_F(MainWindowTest, TheFocusGoingToTheEmulatorAndBackKeepsTheRowClicked)
{
    for (const char* name : {"a.bin", "b.bin", "c.bin", "d.bin", "e.bin"})
        test::WriteFile(RomDir() + name, std::string("unknown ") + name);
    InstallEmulator(EmuDir());
    Open();
    ActivateMain();
    QWidget emulator;  // the emulator's window, as far as the focus goes
    emulator.setWindowTitle(QStringLiteral("FunnyMu"));
    emulator.show();
    QSignalSpy reported(Table(), &RomTable::RowSelected);
    const auto launched = [&] {
        const std::string record = Recorded(EmuDir());
        fs::remove(fs::u8path(EmuDir() + "launch.txt"));
        return record;
    };
    const auto awayAndBack = [&] {
        emulator.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &emulator; }));
        ActivateMain();
    };
    awayAndBack();
    EXPECT_EQ(reported.count(), 0);
    EXPECT_EQ(HighlightedRow(), -1);
    EXPECT_FALSE(Table()->currentIndex().isValid());
    for (int row : {1, 3, 1, 4}) {
        SCOPED_TRACE(row);
        const std::string file = Filenames()[static_cast<std::size_t>(row)];
        ClickRow(row);
        Press(Qt::Key_Return);
        EXPECT_EQ(launched(), "argc=1\narg=" + file + "\ncwd=" + Canonical(EmuDir()) + "\n");
        reported.clear();
        awayAndBack();
        EXPECT_EQ(reported.count(), 0) << "nothing reported but the click";
        EXPECT_EQ(HighlightedRow(), row);
        EXPECT_EQ(Table()->currentIndex().row(), row);
        EXPECT_EQ(session_->SelectedRomFile(), file);
        Press(Qt::Key_Return);
        EXPECT_EQ(launched(), "argc=1\narg=" + file + "\ncwd=" + Canonical(EmuDir()) + "\n");
    }
    EXPECT_TRUE(messages_.empty());
}

TEST_F(MainWindowTest, RelativeFoldersMeanTheSamePlacesAfterEveryLaunch)
{
    // No FunnyMu.exe beside the front-end; the emulator and the ROM folder
    // are both relative to the folder the program was started in.
    const std::string start = dir_.file("start/");
    fs::create_directories(start + "emu");
    fs::create_directories(start + "ROMS");
    test::WriteFileWithCRC(start + "ROMS/soccer.bin", 4096, kSoccerCrc);
    test::WriteFile(start + "ROMS/other.bin", "other");
    InstallEmulator(start + "emu/");
    // Written before Open(), which keeps a settings file it finds and would otherwise write
    // absolute folders.
    WriteIni("ROMS/", "emu/");
    Open();
    ASSERT_EQ(Filenames(), (std::vector<std::string>{"other.bin", "soccer.bin"}));
    ClickRow(1);
    // The second launch is the telling one: had the first left us in start/emu, "emu/" would now
    // mean start/emu/emu and the emulator would not be found.
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        Press(Qt::Key_Return);
        EXPECT_EQ(Recorded(start + "emu/"), "argc=1\narg=soccer.bin\ncwd=" + Canonical(start + "emu") + "\n");
        fs::remove(start + "emu/launch.txt");
        EXPECT_EQ(QDir::currentPath(), ToQ(dir_.file("start")));
    }
    EXPECT_TRUE(messages_.empty());
    // Reads the relative ROM folder again after the launches, so the same two names show that
    // "ROMS/" still leads to the same place.
    session_->Rescan();
    EXPECT_EQ(Filenames(), (std::vector<std::string>{"other.bin", "soccer.bin"}));
}

TEST_F(MainWindowTest, NameThatIsNotUtf8ReachesTheEmulatorByteForByte)
{
    // The bytes ff and fe occur nowhere in UTF-8, and e9 needs two continuation bytes but gets
    // only 80. Decoding the name to a QString and back as UTF-8 would replace them, so it must
    // travel as raw bytes.
    const std::string name = "\xff\xfe latin1 \xe9\x80.bin";
    test::WriteFile(RomDir() + name, "x");
    InstallEmulator(EmuDir());
    Open();
    ClickRow(0);
    Press(Qt::Key_Return);
    EXPECT_EQ(Recorded(EmuDir()), "argc=1\narg=" + name + "\ncwd=" + Canonical(EmuDir()) + "\n");
    EXPECT_EQ(session_->SelectedRomFile(), name);
}

TEST_F(MainWindowTest, LaunchBeforeAnySelectionPassesNoFileName)
{
    test::WriteFile(RomDir() + "a.bin", "a");
    InstallEmulator(EmuDir());
    // "./" is the working directory, which the next line makes the emulator folder, so the program
    // is found through a relative path.
    WriteIni(RomDir(), "./");
    ASSERT_TRUE(QDir::setCurrent(ToQ(EmuDir())));
    Open();
    // The list has a row and is enabled, but nothing has been clicked. The launch still goes
    // ahead, with no argument at all rather than an empty one: argc=0, not argc=1.
    Press(Qt::Key_Return);
    EXPECT_EQ(Recorded(EmuDir()), "argc=0\ncwd=" + Canonical(EmuDir()) + "\n");
}

TEST_F(MainWindowTest, LaunchFailuresAreToldToTheUser)
{
    test::WriteFile(RomDir() + "a.bin", "a");
    Open();
    ClickRow(0);

    // No FunnyMu.exe in the emulator folder (one beside the front-end does
    // not count): the notice and nothing else.
    InstallEmulator(dir_.file("start/"));
    // The call is made on the session itself, with no key or menu between, and the folder exists
    // without the program in it. That case is a notice; the missing folder further down is an
    // error.
    session_->LaunchSelectedRom();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].kind, "notice");
    EXPECT_EQ(messages_[0].title, QStringLiteral("Zelvani User Interface"));
    EXPECT_EQ(messages_[0].text, QString::fromLatin1(kMissingText));
    EXPECT_EQ(QDir::currentPath(), ToQ(dir_.file("start")));

    // The emulator folder does not exist.
    TakeFolders(RomDir(), dir_.file("missing/"));
    session_->LaunchSelectedRom();
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[1].kind, "error");
    EXPECT_EQ(messages_[1].title, QStringLiteral("Zelvani User Interface"));
    EXPECT_EQ(messages_[1].text, QStringLiteral("File not found."));
    EXPECT_FALSE(test::FileExists(dir_.file("start/launch.txt")));
    // The window goes on working.
    Press(Qt::Key_Escape);
    EXPECT_EQ(exits_, 1);
}

// A Windows FunnyMu.exe goes through Wine, whose exit status is its only
// word on the start: the window waits for it without freezing, takes no
// second start meanwhile, and tells a failure with Wine's message.
TEST_F(MainWindowTest, AFailedStartThroughWineIsToldAndASecondEnterMeanwhileStartsNothing)
{
    test::WriteFile(RomDir() + "a.bin", "a");
    test::WriteFile(EmuDir() + "FunnyMu.exe", std::string("MZ\x90\x00", 4));
    const std::string bin = dir_.file("bin");
    fs::create_directories(bin);
    const std::string runs = dir_.file("runs.txt");
    const auto wine = [&](const std::string& body) {
        test::WriteFile(bin + "/wine", "#!/bin/sh\necho run >>'" + runs + "'\nsleep 0.5\n" + body);
        fs::permissions(bin + "/wine", fs::perms::owner_all);
    };
    const char* oldPath = std::getenv("PATH");
    test::ScopedEnv path("PATH", bin + ":" + (oldPath ? oldPath : "/usr/bin:/bin"));
    MainWindow& f = Open();
    GameLaunch* launch = f.findChild<GameLaunch*>("funnyMuLaunch");
    ASSERT_TRUE(launch);
    ClickRow(0);

    // Enter does not wait for Wine's word; a second Enter meanwhile starts nothing.
    wine("echo 'wine: could not load kernel32.dll, status c0000135' >&2\nexit 1\n");
    Press(Qt::Key_Return);
    EXPECT_TRUE(launch->Starting());
    EXPECT_TRUE(messages_.empty());
    Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages_.empty(); }, 20000));
    EXPECT_FALSE(launch->Starting());
    EXPECT_EQ(test::ReadFile(runs), "run\n") << "one Wine for the two Enters";
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].kind, "error");
    EXPECT_EQ(messages_[0].title, QStringLiteral("Zelvani User Interface"));
    EXPECT_EQ(messages_[0].text,
              QStringLiteral("Wine could not start \"FunnyMu.exe\":\nwine: could not load kernel32.dll, status c0000135."));

    wine("exit 0\n");
    Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !launch->Starting(); }, 20000));
    EXPECT_EQ(test::ReadFile(runs), "run\nrun\n");
    EXPECT_EQ(messages_.size(), 1u) << "a start that worked says nothing";

    // Escape while Wine answers ends the program at once.
    wine("sleep 30\nexit 0\n");
    Press(Qt::Key_Return);
    ASSERT_TRUE(launch->Starting());
    Press(Qt::Key_Escape);
    EXPECT_EQ(exits_, 1);
    EXPECT_EQ(messages_.size(), 1u);
}

}  // namespace
}  // namespace zel
