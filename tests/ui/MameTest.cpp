// MAME as the emulator that starts the games: the session's launch through
// a stand-in that records how it was started, the errors a user can act on,
// and the "Configure MAME" dialog. Tests named RealMame run Debian's MAME
// itself, where $ZELVANI_REAL_MAME names it.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "MameStandIn.h"
#include "SettingsDialogTestKit.h"
#include "TestDesktop.h"
#include "core/Ini.h"
#include "core/ErrorText.h"
#include "core/Launcher.h"
#include "core/MameCommand.h"
#include "helpers/Fixtures.h"
#include "helpers/Guards.h"
#include "helpers/TestFiles.h"
#include "ui/MainWindow.h"
#include "ui/MameSettingsDialog.h"
#include "ui/QtText.h"
#include "ui/Session.h"

namespace fs = std::filesystem;

namespace zel {
namespace {

using test::MameRecord;
using Args = std::vector<std::string>;

constexpr int kWaitMs = 20000;

// A ROM folder with one Soccer cartridge, MAME's stand-in in a folder of its
// own, and a Zelvani.ini that chooses MAME with `mameKeys` added.
class MameLaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir_.file("ROMS"));
        fs::create_directories(dir_.file("mame"));
        fs::create_directories(dir_.file("bios"));
        program_ = test::WriteMameStandIn(dir_.file("mame/"));
    }

    Session& Begin(const std::string& mameKeys, const std::string& choice = "MAME")
    {
        ini_ = dir_.file("Zelvani.ini");
        test::WriteFile(ini_, "[Interface]\nrompath=" + dir_.file("ROMS/") + "\nfunnymupath=" + dir_.file("mame/")
                                  + "\nfirstrun=0\nemulator=" + choice + "\n[MAME]\n"
                                  + (mameKeys.find("program=") == std::string::npos ? "program=" + program_ + "\n" : "")
                                  + mameKeys);
        Desktop desktop = log_.MakeDesktop();
        if (pickFile_)
            desktop.pickFile = pickFile_;
        session_ = std::make_unique<Session>(ini_, desktop);
        session_->Start();
        return *session_;
    }

    int Row(const std::string& file) const
    {
        const auto& rows = session_->List().rows;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].filename == file)
                return static_cast<int>(i);
        ADD_FAILURE() << "no row for " << file;
        return -1;
    }

    // Starts the game on the row of `file` and waits for the stand-in's record.
    std::optional<MameRecord> Play(const std::string& file)
    {
        for (const char* old : {"mame/mame-record.txt", "mame/mame-done"})
            fs::remove(dir_.file(old));
        session_->SelectRow(Row(file));
        session_->LaunchSelectedRom();
        if (!QTest::qWaitFor([this] { return test::FileExists(dir_.file("mame/mame-record.txt")); }, kWaitMs))
            return std::nullopt;
        return test::ReadMameRecord(dir_.file("mame/"));
    }

    // The stand-in has ended and the event loop has had time to hear of it.
    bool AwaitEnd()
    {
        if (!QTest::qWaitFor([this] { return test::FileExists(dir_.file("mame/mame-done")); }, kWaitMs))
            return false;
        QTest::qWait(300);
        return true;
    }

    // Waits for the first box.
    bool AwaitBox()
    {
        return QTest::qWaitFor([this] { return !log_.messages.empty(); }, kWaitMs);
    }

    void StandInSays(const std::string& output, int exitCode)
    {
        test::WriteFile(dir_.file("mame/mame-output.txt"), output);
        test::WriteFile(dir_.file("mame/mame-exit.txt"), std::to_string(exitCode));
    }

    test::TempDir dir_;
    std::string program_;
    std::string ini_;
    test::MessageLog log_;
    PickFile pickFile_;  // the session's file picker, when a test gives one
    std::unique_ptr<Session> session_;
};

TEST_F(MameLaunchTest, EnterStartsMameOnTheSelectedFileInItsFolderAndTheFrontEndGoesOn)
{
    test::WriteFileWithCRC(dir_.file("ROMS/soccer.bin"), 4096, test::kSoccerCrc);
    Begin("system=fnvision\nbiospath=" + dir_.file("bios/") + "\nsound=0\noptions=-speed 2 -snapname \"my snaps\"\n");
    // The game runs until the test lets it end.
    test::WriteFile(dir_.file("mame/mame-wait"), "");
    const std::optional<MameRecord> record = Play("soccer.bin");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->args, (Args{"fnvision", "-cart", CartridgePath(dir_.file("ROMS/"), "soccer.bin"), "-rompath",
                                  dir_.file("bios/"), "-window", "-sound", "none", "-skip_gameinfo", "-ui_active",
                                  "-speed", "2", "-snapname", "my snaps"}));
    EXPECT_EQ(test::SameFolder(record->cwd), test::SameFolder(dir_.file("mame")));
#ifdef _WIN32
    EXPECT_EQ(record->show, "normal");
#endif

    // The launch did not wait: the window works while the game runs, and a
    // second start only says that MAME still runs.
    EXPECT_TRUE(session_->Main()->isEnabled());
    fs::remove(dir_.file("mame/mame-record.txt"));
    session_->LaunchSelectedRom();
    ASSERT_EQ(log_.messages.size(), 1u);
    EXPECT_EQ(log_.messages[0].kind, "notice");
    EXPECT_EQ(log_.messages[0].text, QString::fromLatin1(kMameStillRunningText));
    QTest::qWait(300);
    EXPECT_FALSE(test::FileExists(dir_.file("mame/mame-record.txt"))) << "a second MAME was started";

    // An end with status 0 is no error, and the next start runs again.
    fs::remove(dir_.file("mame/mame-wait"));
    ASSERT_TRUE(AwaitEnd());
    EXPECT_EQ(log_.messages.size(), 1u);
    ASSERT_TRUE(Play("soccer.bin"));
    ASSERT_TRUE(AwaitEnd());
    EXPECT_EQ(log_.messages.size(), 1u);
}

TEST_F(MameLaunchTest, AGameGoesOnWhenTheProgramEnds)
{
    test::WriteFile(dir_.file("ROMS/game.bin"), "cart");
    Begin("");
    test::WriteFile(dir_.file("mame/mame-wait"), "");
    ASSERT_TRUE(Play("game.bin"));
    session_.reset();
    QTest::qWait(300);
    EXPECT_FALSE(test::FileExists(dir_.file("mame/mame-done"))) << "ending the program ended the game";
    fs::remove(dir_.file("mame/mame-wait"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return test::FileExists(dir_.file("mame/mame-done")); }, kWaitMs));
}

TEST_F(MameLaunchTest, NamesArriveWhole)
{
    std::vector<std::string> names = {"blank and blank.bin", "-leading dash.bin", "it's;$(echo no)&`x` %PATH%.bin",
                                      "\xc3\x89mul\xc3\xa9.bin"};
#ifndef _WIN32
    // Names Windows does not allow (or the tests' file helper cannot make there).
    for (const char* name :
         {"quote\"d.bin", "back\\slash.bin", "not utf-8 \xff\xfe.bin", "\xce\xb5\xce\xbb\xce\xbb\xce\xb7\xce\xbd.bin"})
        names.push_back(name);
#endif
    for (const std::string& name : names)
        test::WriteFile(dir_.file("ROMS/" + name), "cart");
    Begin("");
    ASSERT_EQ(session_->List().rows.size(), names.size());
    // Each file by the name the listing gives it.
    std::vector<std::string> listed;
    for (const auto& row : session_->List().rows)
        listed.push_back(row.filename);
    for (const std::string& name : listed) {
        SCOPED_TRACE(name);
        const std::optional<MameRecord> record = Play(name);
        ASSERT_TRUE(record);
        ASSERT_EQ(record->args.size(), 6u);
        EXPECT_EQ(record->args[0], "crvision");
        EXPECT_EQ(record->args[2], CartridgePath(dir_.file("ROMS/"), name));
        ASSERT_TRUE(AwaitEnd());
    }
    EXPECT_TRUE(log_.messages.empty());
}

TEST_F(MameLaunchTest, EveryExitCodeEndsInAnErrorBoxThatSaysWhatItMeans)
{
    test::WriteFile(dir_.file("ROMS/game.bin"), "cart");
    const std::string noise = "error: XDG_RUNTIME_DIR is invalid or not set in the environment.\n"
                              "ALSA lib seq_hw.c:466:(snd_seq_hw_open) open /dev/snd/seq failed\n";
    struct Case {
        int code;
        std::string said;
        std::string meaning;
    };
    const std::vector<Case> cases = {
        {1, "validity check failed", "it failed its own validity checks"},
        {2, "crvision.u20 NOT FOUND (tried in crvision)", "files the machine needs are missing"},
        {3, "Fatal error: something", "it met a fatal error"},
        {4, "Fatal error: Image extends beyond the expected size", "the cartridge or another device could not be loaded"},
        {5, "Unknown system 'crvision'", "it does not know the system \"crvision\""},
        {6, "Error: unknown option: -bogus", "it did not accept an option"},
        {9, "", "it ended with exit code 9"},
    };
    Begin("biospath=" + dir_.file("bios/") + "\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        log_.messages.clear();
        StandInSays(noise + c.said + "\n", c.code);
        ASSERT_TRUE(Play("game.bin"));
        ASSERT_TRUE(AwaitBox());
        ASSERT_EQ(log_.messages.size(), 1u);
        const test::Message& box = log_.messages[0];
        EXPECT_EQ(box.kind, "error");
        const std::string text = FromQ(box.text);
        EXPECT_EQ(text.rfind("MAME could not run the game: " + c.meaning, 0), 0u) << text;
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
        EXPECT_EQ(text.find("ALSA"), std::string::npos) << text;
        EXPECT_EQ(text.find("XDG_RUNTIME_DIR"), std::string::npos) << text;
        if (c.code == 2) {
            EXPECT_NE(text.find(dir_.file("bios/") + "crvision/crvision.u20 or " + dir_.file("bios/") + "crvision.zip"),
                      std::string::npos)
                << text;
        }
        ASSERT_TRUE(AwaitEnd());
    }
}

TEST_F(MameLaunchTest, AMissingProgramIsNamedWithHowToGetIt)
{
    test::WriteFile(dir_.file("ROMS/game.bin"), "cart");
    for (const std::string& program : {dir_.file("nowhere/mame"), std::string("zelvani-no-such-mame")}) {
        SCOPED_TRACE(program);
        log_.messages.clear();
        Begin("");
        IniWriteString(ini_, "MAME", "program", program);
        // The dialog's OK is the way settings change during a run; a new run reads them.
        Desktop desktop = log_.MakeDesktop();
        if (pickFile_)
            desktop.pickFile = pickFile_;
        session_ = std::make_unique<Session>(ini_, desktop);
        session_->Start();
        session_->SelectRow(0);
        session_->LaunchSelectedRom();
        ASSERT_EQ(log_.messages.size(), 1u);
        EXPECT_EQ(log_.messages[0].kind, "error");
        EXPECT_EQ(log_.messages[0].text, ToQ(WithFullStop(MameMissingText(program))));
    }
}

TEST_F(MameLaunchTest, BeforeAnyRowIsChosenThereIsNoGameToStart)
{
    test::WriteFile(dir_.file("ROMS/game.bin"), "cart");
    Begin("");
    session_->LaunchSelectedRom();
    ASSERT_EQ(log_.messages.size(), 1u);
    EXPECT_EQ(log_.messages[0].kind, "notice");
    EXPECT_EQ(log_.messages[0].text, "Choose a game in the list first.");
    QTest::qWait(200);
    EXPECT_FALSE(test::FileExists(dir_.file("mame/mame-record.txt")));
}

TEST_F(MameLaunchTest, FunnyMuStaysTheEmulatorUnlessMameIsChosen)
{
    test::WriteFile(dir_.file("ROMS/game.bin"), "cart");
    for (const std::string choice : {"FunnyMu", "", "mame2"}) {
        SCOPED_TRACE(choice);
        log_.messages.clear();
        Begin("", choice);
        session_->SelectRow(0);
        session_->LaunchSelectedRom();
        // The emulator folder holds MAME's stand-in only: FunnyMu's path answers.
        ASSERT_EQ(log_.messages.size(), 1u);
        EXPECT_EQ(log_.messages[0].text, QString::fromLatin1(kEmulatorMissingText));
        QTest::qWait(100);
        EXPECT_FALSE(test::FileExists(dir_.file("mame/mame-record.txt")));
    }
}

using test::Child;

// The Configure MAME window, found as a user finds it: among the top-level windows.
QWidget* MameDialog()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "mameSettingsDialog")
            return window;
    ADD_FAILURE() << "no Configure MAME window";
    return nullptr;
}

TEST_F(MameLaunchTest, TheDialogShowsTheStoredSettingsAndOkStoresWhatWasChosen)
{
    Begin("system=wizzard\nbiospath=" + dir_.file("bios/") + "\nwindow=0\nsound=1\noptions=-speed 2\n");
    StandInSays("romset wizzard is good\n", 0);
    session_->ShowMainWindow();
    session_->ConfigureMame();
    QWidget* dialog = MameDialog();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Configure MAME");
    EXPECT_FALSE(session_->Main()->isVisible()) << "the main window is hidden while a settings dialog shows";
    EXPECT_TRUE(Child<QRadioButton>(dialog, "emulatorGroupItem1")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(dialog, "programEdit")->text(), ToQ(program_));
    EXPECT_EQ(Child<QComboBox>(dialog, "systemBox")->currentText(), "Wizzard (Oceania) (wizzard)");
    EXPECT_EQ(Child<QLineEdit>(dialog, "biosFolderEdit")->text(), ToQ(dir_.file("bios/")));
    EXPECT_FALSE(Child<QCheckBox>(dialog, "windowBox")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(dialog, "soundBox")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(dialog, "optionsEdit")->text(), "-speed 2");

    // MAME itself was asked about the BIOS of the system shown.
    QLabel* status = Child<QLabel>(dialog, "biosStatus");
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().startsWith("MAME finds"); }, kWaitMs))
        << status->text().toStdString();
    EXPECT_EQ(status->text(), ToQ("MAME finds the BIOS for wizzard in \"" + dir_.file("bios/") + "\"."));
    std::optional<MameRecord> asked = test::ReadMameRecord(dir_.file("mame/"));
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->args, (Args{"-verifyroms", "wizzard", "-rompath", dir_.file("bios/")}));

    // Another folder is asked about once the typing pauses.
    fs::create_directories(dir_.file("other"));
    StandInSays("romset \"crvisioj\" not found!\n", 2);
    Child<QComboBox>(dialog, "systemBox")->setCurrentIndex(1);
    Child<QLineEdit>(dialog, "biosFolderEdit")->setText(ToQ(dir_.file("other/")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().startsWith("MAME does not find"); }, kWaitMs))
        << status->text().toStdString();
    EXPECT_EQ(status->text(), ToQ("MAME does not find the BIOS for crvisioj in \"" + dir_.file("other/") + "\"."));

    Child<QRadioButton>(dialog, "emulatorGroupItem0")->setChecked(true);
    Child<QCheckBox>(dialog, "windowBox")->setChecked(true);
    Child<QCheckBox>(dialog, "soundBox")->setChecked(false);
    Child<QLineEdit>(dialog, "optionsEdit")->setText("-nothrottle");
    Child<QComboBox>(dialog, "systemBox")->setEditText("crvision_typed");
    QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(session_->Main()->isVisible());
    EXPECT_EQ(IniReadString(ini_, "Interface", "emulator", ""), "FunnyMu");
    EXPECT_EQ(IniReadString(ini_, "MAME", "program", ""), program_);
    EXPECT_EQ(IniReadString(ini_, "MAME", "system", ""), "crvision_typed");
    EXPECT_EQ(IniReadString(ini_, "MAME", "biospath", ""), dir_.file("other/"));
    EXPECT_EQ(IniReadString(ini_, "MAME", "window", ""), "1");
    EXPECT_EQ(IniReadString(ini_, "MAME", "sound", ""), "0");
    EXPECT_EQ(IniReadString(ini_, "MAME", "options", ""), "-nothrottle");
    EXPECT_TRUE(log_.messages.empty());
    // In use at once: the next start goes to FunnyMu, which the emulator folder lacks.
    test::WriteFile(dir_.file("ROMS/game.bin"), "cart");
    session_->Rescan();
    session_->SelectRow(0);
    session_->LaunchSelectedRom();
    ASSERT_EQ(log_.messages.size(), 1u);
    EXPECT_EQ(log_.messages[0].text, QString::fromLatin1(kEmulatorMissingText));
}

// Browse opens where the program in the box is, a bare name found on the
// search path as the launch finds it, and offers Windows its programs; the
// program chosen is shown and stored in the system's own form.
TEST_F(MameLaunchTest, BrowseOpensWhereTheProgramIsAndKeepsTheSystemsForm)
{
#ifdef _WIN32
    const QString filter = QStringLiteral("Programs (*.exe)");
    const std::string picked = "C:/Program Files/MAME/mame.exe";  // as Qt's file dialog names it
    const std::string shown = "C:\\Program Files\\MAME\\mame.exe";
#else
    const QString filter;
    const std::string picked = "/opt/mame/bin/mame";
    const std::string shown = picked;
#endif
    struct Call {
        std::string start;
        QString filter;
    };
    std::vector<Call> calls;
    std::optional<std::string> answer;
    pickFile_ = [&](QWidget*, const QString&, const std::string& start, const QString& offered) {
        calls.push_back({start, offered});
        return answer;
    };
    const std::string name = FromQ(QFileInfo(ToQ(program_)).fileName());
    const test::ScopedEnv path(
        "PATH", FromQ(QDir::toNativeSeparators(ToQ(dir_.file("mame"))) + QDir::listSeparator() + qEnvironmentVariable("PATH")));
    Begin("system=crvision\n");
    session_->ShowMainWindow();
    session_->ConfigureMame();
    QWidget* dialog = MameDialog();
    QLineEdit* box = Child<QLineEdit>(dialog, "programEdit");
    const std::string missing = dir_.file("nowhere/") + name;
    const struct {
        std::string typed;
        bool opensAtTheStandIn;  // else where the text says
    } cases[] = {{program_, true}, {name, true}, {missing, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        box->setText(ToQ(c.typed));
        calls.clear();
        Child<QToolButton>(dialog, "programBrowse")->click();  // cancelled
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].filter, filter);
        if (c.opensAtTheStandIn)
            EXPECT_TRUE(fs::equivalent(fs::u8path(calls[0].start), fs::u8path(program_))) << calls[0].start;
        else
            EXPECT_EQ(calls[0].start, c.typed);
        EXPECT_EQ(box->text(), ToQ(c.typed)) << "a cancelled pick changes nothing";
    }
    answer = picked;
    Child<QToolButton>(dialog, "programBrowse")->click();
    EXPECT_EQ(box->text(), ToQ(shown));
    QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(IniReadString(ini_, "MAME", "program", ""), shown);
    EXPECT_TRUE(log_.messages.empty());
}

TEST_F(MameLaunchTest, CancelEscapeAndTheCloseBoxStoreNothing)
{
    Begin("system=crvision\n");
    const std::string before = test::ReadFile(ini_);
    session_->ShowMainWindow();
    for (const char* how : {"cancel", "escape", "close"}) {
        SCOPED_TRACE(how);
        session_->ConfigureMame();
        QWidget* dialog = MameDialog();
        ASSERT_TRUE(dialog->isVisible());
        Child<QRadioButton>(dialog, "emulatorGroupItem0")->setChecked(true);
        Child<QLineEdit>(dialog, "optionsEdit")->setText("-changed");
        if (std::string(how) == "cancel")
            QTest::mouseClick(Child<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
        else if (std::string(how) == "escape") {
            QLineEdit* options = Child<QLineEdit>(dialog, "optionsEdit");
            options->setFocus();
            test::PressKey(options, Qt::Key_Escape);
        }
        else
            dialog->close();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(session_->Main()->isVisible());
        EXPECT_EQ(test::ReadFile(ini_), before);
    }
    EXPECT_TRUE(log_.messages.empty());
    // MAME is still the one that starts the games, with the stored options.
    test::WriteFile(dir_.file("ROMS/game.bin"), "cart");
    session_->Rescan();
    const std::optional<MameRecord> record = Play("game.bin");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->args.back(), "-ui_active");
    ASSERT_TRUE(AwaitEnd());
}

TEST_F(MameLaunchTest, OkRefusesWhatMameCouldNotTake)
{
    Begin("system=crvision\n");
    const std::string before = test::ReadFile(ini_);
    session_->ShowMainWindow();
    session_->ConfigureMame();
    QWidget* dialog = MameDialog();
    struct Case {
        const char* box;
        QString text;
        QString error;
    };
    const std::vector<Case> cases = {
        {"biosFolderEdit", "/one;/two", "The BIOS folder cannot contain \";\": MAME would take it for two folders."},
        {"programEdit", "", "Please set the MAME program."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        log_.messages.clear();
        session_->ConfigureMame();
        Child<QLineEdit>(dialog, c.box)->setText(c.text);
        QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        ASSERT_EQ(log_.messages.size(), 1u);
        EXPECT_EQ(log_.messages[0].kind, "validation");
        EXPECT_EQ(log_.messages[0].title, "Error");
        EXPECT_EQ(log_.messages[0].text, c.error);
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays for the user to mend it";
        EXPECT_EQ(test::ReadFile(ini_), before);
    }
    log_.messages.clear();
    session_->ConfigureMame();
    Child<QComboBox>(dialog, "systemBox")->setEditText("  ");
    QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    ASSERT_EQ(log_.messages.size(), 1u);
    EXPECT_EQ(log_.messages[0].text, "Please choose the system MAME runs the games on.");
    EXPECT_EQ(test::ReadFile(ini_), before);
}

TEST_F(MameLaunchTest, TheBiosLineSaysWhenMameCannotBeAsked)
{
    Begin("program=" + dir_.file("nowhere/mame") + "\n");
    session_->ShowMainWindow();
    session_->ConfigureMame();
    QLabel* status = Child<QLabel>(MameDialog(), "biosStatus");
    EXPECT_EQ(status->text(), "MAME was not found, so it cannot say whether it finds the BIOS.");
}

#ifndef _WIN32
// Debian's MAME, with no BIOS, a BIOS of zeros, and a cartridge too large.
class RealMameTest : public MameLaunchTest {
protected:
    void SetUp() override
    {
        MameLaunchTest::SetUp();
        const char* mame = std::getenv("ZELVANI_REAL_MAME");
        if (!mame || !*mame)
            GTEST_SKIP() << "ZELVANI_REAL_MAME names no MAME";
        mame_ = mame;
        ASSERT_TRUE(fs::exists(mame_)) << mame_;
        // MAME keeps its own files under $HOME: a home of the test's own.
        fs::create_directories(dir_.file("home"));
        home_.emplace("HOME", dir_.file("home"));
        test::WriteFile(dir_.file("ROMS/game.bin"), std::string(4096, '\0'));
        test::WriteFile(dir_.file("ROMS/toolarge.bin"), std::string(20000, '\0'));
        // As fast as it goes, for a second, without a window or sound.
        Begin("program=" + mame_ + "\nbiospath=" + dir_.file("bios/")
              + "\nsound=0\noptions=-video none -nothrottle -seconds_to_run 1\n");
    }

    void ZeroBios()
    {
        fs::create_directories(dir_.file("bios/crvision"));
        test::WriteFile(dir_.file("bios/crvision/crvision.u20"), std::string(2048, '\0'));
    }

    // Starts the row and waits for the box, or for MAME's end without one.
    void Run(const std::string& file, int waitMs = 30000)
    {
        session_->SelectRow(Row(file));
        session_->LaunchSelectedRom();
        // The callers check what came, a box or none.
        (void)QTest::qWaitFor([this] { return !log_.messages.empty(); }, waitMs);
    }

    std::string mame_;
    std::optional<test::ScopedEnv> home_;
};

TEST_F(RealMameTest, WithoutTheBiosItSaysWhereMameLooked)
{
    Run("game.bin");
    ASSERT_EQ(log_.messages.size(), 1u);
    const std::string text = FromQ(log_.messages[0].text);
    EXPECT_EQ(text.rfind("MAME could not run the game: files the machine needs are missing.", 0), 0u) << text;
    EXPECT_NE(text.find("crvision.u20 NOT FOUND (tried in crvision)"), std::string::npos) << text;
    EXPECT_NE(text.find("Fatal error: Required files are missing, the machine cannot be run."), std::string::npos)
        << text;
    EXPECT_NE(text.find(dir_.file("bios/") + "crvision/crvision.u20 or " + dir_.file("bios/") + "crvision.zip"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("ALSA"), std::string::npos) << text;
}

TEST_F(RealMameTest, WithABiosOfZerosACartridgeRunsAndOneTooLargeIsRefused)
{
    ZeroBios();
    // A clean run leaves no box: wait for MAME to end (it runs a second). The
    // next start proves it ended: a game still running would be told instead.
    Run("game.bin", 8000);
    EXPECT_TRUE(log_.messages.empty()) << FromQ(log_.messages.empty() ? QString() : log_.messages[0].text);

    log_.messages.clear();
    Run("toolarge.bin");
    ASSERT_EQ(log_.messages.size(), 1u);
    const std::string text = FromQ(log_.messages[0].text);
    EXPECT_EQ(text.rfind("MAME could not run the game: the cartridge or another device could not be loaded.", 0), 0u)
        << text;
    EXPECT_NE(text.find("Image extends beyond the expected size"), std::string::npos) << text;
}

TEST_F(RealMameTest, TheDialogAsksMameAboutTheBios)
{
    session_->ConfigureMame();
    QLabel* status = Child<QLabel>(MameDialog(), "biosStatus");
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().startsWith("MAME does not find"); }, 30000))
        << status->text().toStdString();
    ZeroBios();
    // Asked again for the same folder once the text changes and comes back.
    QLineEdit* folder = Child<QLineEdit>(MameDialog(), "biosFolderEdit");
    folder->setText(ToQ(dir_.file("bios")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().startsWith("MAME finds a BIOS"); }, 30000))
        << status->text().toStdString();
    EXPECT_EQ(status->text(), ToQ("MAME finds a BIOS for crvision in \"" + dir_.file("bios") + "\", but not the right one."));
}
#endif

}  // namespace
}  // namespace zel
