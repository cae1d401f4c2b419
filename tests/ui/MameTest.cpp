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
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <QToolButton>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <filesystem>
#include <gtest/gtest.h>
#include <tuple>

#include "MameStandIn.h"
#include "SettingsDialogTestKit.h"
#include "TestDesktop.h"
#include "core/Ini.h"
#include "core/ErrorText.h"
#include "core/CRC.h"
#include "core/MameAnswers.h"
#include "core/MameBios.h"
#include "core/MameCommand.h"
#include "core/MamePlay.h"
#include "launch/FunnyMuLaunch.h"
#include "launch/MameLaunch.h"
#include "launch/ProgramRun.h"
#include "helpers/Fixtures.h"
#include "helpers/Guards.h"
#include "helpers/TestFiles.h"
#include "ui/FrontEndSettingsDialog.h"
#include "ui/MainWindow.h"
#include "ui/MameSettingsDialog.h"
#include "launch/QtText.h"
#include "ui/RomListModel.h"
#include "ui/RomTable.h"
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
        // The folder is given with its closing slash, as the helper appends the program's name
        // directly to it.
        program_ = test::WriteMameStandIn(dir_.file("mame/"));
    }

    // Writes Zelvani.ini and starts a session on it. The [MAME] section stands last in the file,
    // so every line of `mameKeys` falls into it; each line must end with a line break. `choice` is
    // the emulator key under [Interface]. The reference returned is good until session_ is
    // replaced or reset.
    Session& Begin(const std::string& mameKeys, const std::string& choice = "MAME")
    {
        ini_ = dir_.file("Zelvani.ini");
        test::WriteFile(ini_, "[Interface]\nrompath=" + dir_.file("ROMS/") + "\nfunnymupath=" + dir_.file("mame/")
                                  + "\nfirstrun=0\nemulator=" + choice + "\n[MAME]\n"
                                  + (mameKeys.find("program=") == std::string::npos ? "program=" + program_ + "\n" : "")
                                  + mameKeys);
        // When a test calls Begin again, the new session is built before the assignment destroys
        // the old one, so for a moment two of them exist.
        session_ = std::make_unique<Session>(ini_, MakeDesktop());
        session_->Start();
        return *session_;
    }

    // The test desktop, whose file picker and questions answer from picks_
    // and answers_ (each asked for once; one more fails the test).
    Desktop MakeDesktop()
    {
        // Starts from the log's desktop and replaces its picker and its questions. The callbacks
        // hold `this` and work on the fixture's queues, so the fixture's members must outlive the
        // session.
        Desktop desktop = log_.MakeDesktop();
        desktop.pickFile = [this](QWidget*, const QString& caption, const std::string& start,
                                  const QString&) -> std::optional<std::string> {
            // Noted before the queue is looked at, so an unexpected picker leaves its caption and
            // start folder here too.
            picked_.push_back({FromQ(caption), start});
            // With no file queued the test fails, but the dialog gets the answer of a cancelled
            // picker and the test can still run to its end.
            if (picks_.empty()) {
                ADD_FAILURE() << "unexpected file picker: " << caption.toStdString();
                return std::nullopt;
            }
            std::string file = picks_.front();
            picks_.erase(picks_.begin());
            return file;
        };
        // A picker of the test's own replaces the queue altogether. It is read here once, so a
        // test must set pickFile_ before it calls Begin.
        if (pickFile_)
            desktop.pickFile = pickFile_;
        // Plain boxes go to the log's sink and questions to this callback, which is why tests can
        // expect log_.messages to stay empty while questions_ grows.
        desktop.messages = Messages(log_.Sink(), [this](const QString& question) {
            questions_.push_back(question);
            // A question nobody planned for is answered No besides failing the test, so it does
            // not end a game or replace a file.
            if (answers_.empty()) {
                ADD_FAILURE() << "unexpected question: " << question.toStdString();
                return false;
            }
            const bool yes = answers_.front();
            answers_.erase(answers_.begin());
            return yes;
        });
        return desktop;
    }

    // Looks the row up by the name the listing holds, since the order of the list is not the order
    // in which files were written. A name that is not listed fails the test and gives -1, which
    // the callers pass on to SelectRow.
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
        // Files left by an earlier game would satisfy the waits at once: the old record would be
        // read as this game's, and AwaitEnd would take the old mame-done for this game's end.
        for (const char* old : {"mame/mame-record.txt", "mame/mame-done"})
            fs::remove(dir_.file(old));
        session_->SelectRow(Row(file));
        session_->LaunchSelectedRom();
        // The shell script writes mame-record.part and renames it, so once mame-record.txt exists
        // it is complete and can be read without a second wait. A game that does not start ends in
        // nothing after the time limit.
        if (!QTest::qWaitFor([this] { return test::FileExists(dir_.file("mame/mame-record.txt")); }, kWaitMs))
            return std::nullopt;
        return test::ReadMameRecord(dir_.file("mame/"));
    }

    // MAME's launch, found where a user's session keeps it: on the main window.
    GameLaunch* Launch() const
    {
        // Found by its object name among the main window's children, so the launch must keep both
        // that name and that place.
        GameLaunch* launch = session_->Main()->findChild<GameLaunch*>("mameLaunch");
        EXPECT_TRUE(launch);
        return launch;
    }

    // The programs MAME's launch has run and still holds.
    qsizetype Runs() const { return Launch()->findChildren<ProgramRun*>().size(); }

    // The stand-in has ended by itself and the session has heard of it.
    bool AwaitEnd()
    {
        return QTest::qWaitFor([this] { return test::FileExists(dir_.file("mame/mame-done")); }, kWaitMs)
            && QTest::qWaitFor([this] { return !Launch()->Running(); }, kWaitMs);
    }

    // Waits for the first box.
    bool AwaitBox()
    {
        // Any box already in the log satisfies this, so a test that loops must clear log_.messages
        // before each start.
        return QTest::qWaitFor([this] { return !log_.messages.empty(); }, kWaitMs);
    }

    // FunnyMu's own notice, then the line that names the MAME found.
    QString MissingFunnyMuWithMame() const
    {
        return QString::fromLatin1(kEmulatorMissingText) + QLatin1Char('\n')
             + ToQ(MameFoundText(FromQ(QDir::toNativeSeparators(ToQ(program_)))));
    }

    void StandInSays(const std::string& output, int exitCode)
    {
        test::WriteFile(dir_.file("mame/mame-output.txt"), output);
        test::WriteFile(dir_.file("mame/mame-exit.txt"), std::to_string(exitCode));
    }

    // Declared first and so destroyed last, after the session that works in this folder.
    test::TempDir dir_;
    std::string program_;
    std::string ini_;
    test::MessageLog log_;
    std::vector<std::string> picks_;  // what the file picker returns, in turn
    std::vector<std::pair<std::string, std::string>> picked_;  // its caption and start, each time
    std::vector<bool> answers_;  // the Yes (true) or No of each question, in turn
    std::vector<QString> questions_;
    PickFile pickFile_;  // the session's file picker, when a test gives one
    // Declared last in this class, so it is destroyed before the log and the queues its desktop's
    // callbacks use.
    std::unique_ptr<Session> session_;
};

TEST_F(MameLaunchTest, EnterStartsMameOnTheSelectedFileInItsFolderAndTheFrontEndGoesOn)
{
    test::WriteFileWithCRC(dir_.file("ROMS/soccer.bin"), 4096, test::kSoccerCrc);
    // The quotes matter: -snapname "my snaps" must reach MAME as the two words -snapname and my
    // snaps. No window key is given, so the -window expected below is the default.
    Begin("system=fnvision\nbiospath=" + dir_.file("bios/") + "\nsound=0\noptions=-speed 2 -snapname \"my snaps\"\n");
    // The game runs until the test lets it end.
    test::WriteFile(dir_.file("mame/mame-wait"), "");
    const std::optional<MameRecord> record = Play("soccer.bin");
    ASSERT_TRUE(record);
    // How the settings turn into words: the system first, then the cartridge, the BIOS folder as
    // -rompath, sound=0 as "-sound none", and the user's own options last, split into four words.
    EXPECT_EQ(record->args, (Args{"fnvision", "-cart", CartridgePath(dir_.file("ROMS/"), "soccer.bin"), "-rompath",
                                  dir_.file("bios/"), "-window", "-sound", "none", "-skip_gameinfo", "-ui_active",
                                  "-speed", "2", "-snapname", "my snaps"}));
    // Compared in canonical form because the script reports its folder with links resolved (pwd
    // -P), while the temporary folder's name may contain a link.
    EXPECT_EQ(test::SameFolder(record->cwd), test::SameFolder(dir_.file("mame")));
#ifdef _WIN32
    EXPECT_EQ(record->show, "normal");
#endif

    // The launch did not wait: the window works while the game runs, and a
    // second start asks whether to end it; No keeps it and starts nothing.
    EXPECT_TRUE(session_->Main()->isEnabled());
    fs::remove(dir_.file("mame/mame-record.txt"));
    // Exactly one answer is queued, so a second question would fail the test.
    answers_ = {false};
    session_->LaunchSelectedRom();
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0], QString::fromLatin1(kMameStillRunningText));
    EXPECT_TRUE(log_.messages.empty());
    EXPECT_TRUE(Launch()->Running());
    // Counts the runs held by the launch, which shows at once whether another was started. A
    // missing record would prove little here, as a new process needs time to write one.
    EXPECT_EQ(Runs(), 1) << "a second MAME was started";

    // An end with status 0 is no error, and the next start runs again.
    fs::remove(dir_.file("mame/mame-wait"));
    ASSERT_TRUE(AwaitEnd());
    EXPECT_TRUE(log_.messages.empty());
    ASSERT_TRUE(Play("soccer.bin"));
    ASSERT_TRUE(AwaitEnd());
    EXPECT_TRUE(log_.messages.empty());
    // Still the one question from before: once the game has ended, a start does not ask.
    EXPECT_EQ(questions_.size(), 1u);
}

TEST_F(MameLaunchTest, AGameGoesOnWhenTheProgramEnds)
{
    test::WriteFile(dir_.file("ROMS/game.bin"), "cart");
    Begin("");
    test::WriteFile(dir_.file("mame/mame-wait"), "");
    const std::optional<MameRecord> record = Play("game.bin");
    ASSERT_TRUE(record);
#ifndef _WIN32
    // Not a pipe, whose end with ours would kill the game at its next write.
    EXPECT_EQ(record->output, "not a pipe");
#endif
    // Stands for the user closing the front end. From here on Launch() cannot be used, as it goes
    // through session_, so the test watches the files instead.
    session_.reset();
    EXPECT_FALSE(test::FileExists(dir_.file("mame/mame-done"))) << "ending the program ended the game";
    // Killed, the stand-in would never get to its end.
    fs::remove(dir_.file("mame/mame-wait"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return test::FileExists(dir_.file("mame/mame-done")); }, kWaitMs));
}

TEST_F(MameLaunchTest, ASecondStartCanEndTheRunningGameForTheNewOne)
{
    test::WriteFile(dir_.file("ROMS/game.bin"), "cart");
    Begin("");
    // In the first round the game ends at the polite request. In the second the script ignores the
    // TERM signal, so the launch has to use force. Windows has no such trap, and there both rounds
    // run the same way.
    for (const bool ignoresTheAsk : {false, true}) {
        SCOPED_TRACE(ignoresTheAsk ? "a game that ignores being asked to end" : "a game that ends when asked");
        log_.messages.clear();
        // Written before Play, so the first game is still running when the second start comes.
        test::WriteFile(dir_.file("mame/mame-wait"), "");
        if (ignoresTheAsk)
            test::WriteFile(dir_.file("mame/mame-stubborn"), "");
        ASSERT_TRUE(Play("game.bin"));
        // With the first game's record gone, a record that appears after the Yes must come from
        // the second.
        fs::remove(dir_.file("mame/mame-record.txt"));
        questions_.clear();
        answers_ = {true};
        session_->LaunchSelectedRom();
        ASSERT_EQ(questions_.size(), 1u);
        EXPECT_EQ(questions_[0], QString::fromLatin1(kMameStillRunningText));
        // The running game is ended (so never reaches its own end) and the new one starts.
        ASSERT_TRUE(QTest::qWaitFor([this] { return test::FileExists(dir_.file("mame/mame-record.txt")); }, kWaitMs));
        // Neither game may have reached its end: the first was stopped inside its waiting loop,
        // and the second is still held by mame-wait.
        EXPECT_FALSE(test::FileExists(dir_.file("mame/mame-done")));
        EXPECT_TRUE(Launch()->Running());
        EXPECT_TRUE(log_.messages.empty()) << "a game ended on purpose is no error";
        fs::remove(dir_.file("mame/mame-stubborn"));
        // Lets the second game end by itself, so that the next round does not begin with a running
        // game and an extra question.
        fs::remove(dir_.file("mame/mame-wait"));
        ASSERT_TRUE(AwaitEnd());
    }
}

// Two rules in one start: the cartridge's path comes from the folder that was scanned, not from
// what the ini says by now, and a relative BIOS folder is taken from our working folder although
// MAME runs in its own.
TEST_F(MameLaunchTest, MameGetsTheRowsFileAsListedAndRelativeFoldersMeanTheStartFolder)
{
    test::WriteFile(dir_.file("ROMS/game.bin"), "cart");
    fs::create_directories(dir_.file("OTHER"));
    // Must come before Begin: "biospath=bios" then means the bios folder SetUp made in the
    // temporary folder.
    test::WorkingFolder here(dir_.path());
    ASSERT_TRUE(here.ok());
    Begin("biospath=bios\n");
    // The ROM folder changed by hand (or by a second copy), then the front-end
    // dialog shown and cancelled: the list is still the one scanned.
    IniWriteString(ini_, "Interface", "rompath", dir_.file("OTHER/"));
    session_->ShowMainWindow();
    session_->ConfigureFrontEnd();
    ASSERT_TRUE(session_->FrontEndDialog()->isVisible());
    session_->FrontEndDialog()->close();
    const std::optional<MameRecord> record = Play("game.bin");
    ASSERT_TRUE(record);
    // The words used below are 0 the system, 1 -cart, 2 the cartridge, 3 -rompath and 4 the BIOS
    // folder.
    ASSERT_GE(record->args.size(), 5u);
    // ROMS, not OTHER: closing the front-end dialog without OK must not bring in the changed
    // rompath for a list scanned from the old one.
    EXPECT_EQ(record->args[2], CartridgePath(dir_.file("ROMS/"), "game.bin"));
    // MAME runs in its own folder: "bios" is the one where we were started.
    EXPECT_EQ(record->args[3], "-rompath");
    EXPECT_EQ(test::SameFolder(record->args[4]), test::SameFolder(dir_.file("bios")));
    ASSERT_TRUE(AwaitEnd());
}

TEST_F(MameLaunchTest, NamesArriveWhole)
{
    // Each name would break under a different mistake: blanks split a command line, a leading dash
    // looks like an option, quotes, $( ), backquotes and %PATH% are expanded by a shell, and
    // accented letters suffer in a wrong character set.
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
    // One row for each file written; were a name dropped by the scan, the loop below would pass
    // without having tried it.
    ASSERT_EQ(session_->List().rows.size(), names.size());
    // Each file by the name the listing gives it.
    std::vector<std::string> listed;
    for (const auto& row : session_->List().rows)
        listed.push_back(row.filename);
    for (const std::string& name : listed) {
        SCOPED_TRACE(name);
        const std::optional<MameRecord> record = Play(name);
        ASSERT_TRUE(record);
        // Six words: system, -cart, the path, -window, -skip_gameinfo and -ui_active. A name split
        // at its blanks would show here: "blank and blank.bin" would make eight.
        ASSERT_EQ(record->args.size(), 6u);
        // The system used when the ini names none.
        EXPECT_EQ(record->args[0], "crvision");
        EXPECT_EQ(record->args[2], CartridgePath(dir_.file("ROMS/"), name));
        // The game must be over before the next start, or that start would ask whether to end it.
        ASSERT_TRUE(AwaitEnd());
    }
    EXPECT_TRUE(log_.messages.empty());
}

// For each exit code the box must open with the meaning, keep MAME's own reason and drop the lines
// that have nothing to do with the failure.
TEST_F(MameLaunchTest, EveryExitCodeEndsInAnErrorBoxThatSaysWhatItMeans)
{
    test::WriteFile(dir_.file("ROMS/game.bin"), "cart");
    // Put before the real reason in every case. These lines come from the desktop and the sound
    // system, and the checks below demand that neither is shown to the user.
    const std::string noise = "error: XDG_RUNTIME_DIR is invalid or not set in the environment.\n"
                              "ALSA lib seq_hw.c:466:(snd_seq_hw_open) open /dev/snd/seq failed\n";
    struct Case {
        int code;
        std::string said;
        std::string meaning;
    };
    // Exit code, the line MAME prints, and the start of the text expected. Code 9 has no meaning
    // of its own and falls back to naming the number; its printed line is empty, and searching for
    // an empty text succeeds at position 0, so that check passes by itself.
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
        // AwaitBox takes any box in the log, so the last round's must go first.
        log_.messages.clear();
        StandInSays(noise + c.said + "\n", c.code);
        ASSERT_TRUE(Play("game.bin"));
        ASSERT_TRUE(AwaitBox());
        ASSERT_EQ(log_.messages.size(), 1u);
        const test::Message& box = log_.messages[0];
        EXPECT_EQ(box.kind, "error");
        const std::string text = FromQ(box.text);
        // rfind with position 0 tests for a prefix: the result is 0 when the text begins with it.
        // The box goes on with MAME's output, so the whole text is not compared.
        EXPECT_EQ(text.rfind("MAME could not run the game: " + c.meaning, 0), 0u) << text;
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
        EXPECT_EQ(text.find("ALSA"), std::string::npos) << text;
        EXPECT_EQ(text.find("XDG_RUNTIME_DIR"), std::string::npos) << text;
        // With a BIOS folder set, missing files are told with the two places that would do: for
        // crvision.u20 in bios/ these are bios/crvision/crvision.u20 and bios/crvision.zip.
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
    // A full path into a folder that does not exist, and a bare name that has to be looked up on
    // the search path.
    for (const std::string& program : {dir_.file("nowhere/mame"), std::string("zelvani-no-such-mame")}) {
        SCOPED_TRACE(program);
        log_.messages.clear();
        Begin("");
        // Changes the file behind the running session, which is why a second session is built
        // below to read it.
        IniWriteString(ini_, "MAME", "program", program);
        // The dialog's OK is the way settings change during a run; a new run reads them.
        Desktop desktop = log_.MakeDesktop();
        if (pickFile_)
            desktop.pickFile = pickFile_;
        session_ = std::make_unique<Session>(ini_, desktop);
        session_->Start();
        session_->SelectRow(0);
        session_->LaunchSelectedRom();
        // Checked without waiting: a program that cannot be found is reported before
        // LaunchSelectedRom returns.
        ASSERT_EQ(log_.messages.size(), 1u);
        EXPECT_EQ(log_.messages[0].kind, "error");
        EXPECT_EQ(log_.messages[0].text, ToQ(WithFullStop(MameMissingText(program))));
    }
}

TEST_F(MameLaunchTest, BeforeAnyRowIsChosenThereIsNoGameToStart)
{
    test::WriteFile(dir_.file("ROMS/game.bin"), "cart");
    Begin("");
    // Called without SelectRow. It gives a notice rather than an error, since nothing went wrong.
    session_->LaunchSelectedRom();
    ASSERT_EQ(log_.messages.size(), 1u);
    EXPECT_EQ(log_.messages[0].kind, "notice");
    EXPECT_EQ(log_.messages[0].text, "Choose a game in the list first.");
    EXPECT_EQ(Runs(), 0) << "MAME was started";
}

TEST_F(MameLaunchTest, FunnyMuStaysTheEmulatorUnlessMameIsChosen)
{
    test::WriteFile(dir_.file("ROMS/game.bin"), "cart");
    // The name itself, an empty value and a near miss. "mame2" shows that a value which merely
    // resembles MAME's name does not choose it.
    for (const std::string choice : {"FunnyMu", "", "mame2"}) {
        SCOPED_TRACE(choice);
        log_.messages.clear();
        Begin("", choice);
        session_->SelectRow(0);
        session_->LaunchSelectedRom();
        // The emulator folder holds MAME's stand-in only: FunnyMu's path
        // answers, and says where MAME is.
        ASSERT_EQ(log_.messages.size(), 1u);
        EXPECT_EQ(log_.messages[0].text, MissingFunnyMuWithMame());
        EXPECT_EQ(Runs(), 0) << "MAME was started";
    }
}

using test::Child;

// The Configure MAME window, found as a user finds it: among the top-level windows.
QWidget* MameDialog()
{
    // topLevelWidgets also holds hidden windows, so finding the dialog does not mean it is shown;
    // tests check isVisible separately. If there is none, the test fails and null is returned.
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
    // Must be in place before the boxes change, since the new question may be asked at any time
    // after the pause.
    StandInSays("romset \"crvisioj\" not found!\n", 2);
    // System and folder are both changed before the event loop runs again, so the pause ends in a
    // question about the new pair, and the line is not first filled for crvisioj in the old
    // folder.
    Child<QComboBox>(dialog, "systemBox")->setCurrentIndex(1);
    Child<QLineEdit>(dialog, "biosFolderEdit")->setText(ToQ(dir_.file("other/")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().startsWith("MAME does not find"); }, kWaitMs))
        << status->text().toStdString();
    EXPECT_EQ(status->text(), ToQ("MAME does not find the BIOS for crvisioj in \"" + dir_.file("other/") + "\"."));

    // Item 0 is FunnyMu and item 1 is MAME, as the stored values before and after OK show.
    Child<QRadioButton>(dialog, "emulatorGroupItem0")->setChecked(true);
    Child<QCheckBox>(dialog, "windowBox")->setChecked(true);
    Child<QCheckBox>(dialog, "soundBox")->setChecked(false);
    Child<QLineEdit>(dialog, "optionsEdit")->setText("-nothrottle");
    // A name that is not in the list is accepted and stored as typed; the box is editable so that
    // it can hold such a system.
    Child<QComboBox>(dialog, "systemBox")->setEditText("crvision_typed");
    QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(session_->Main()->isVisible());
    // Read with an empty default, so a key that was not written fails the comparison.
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
    // The cartridge was written after the session's scan, so it needs a new one to get a row.
    session_->Rescan();
    session_->SelectRow(0);
    session_->LaunchSelectedRom();
    ASSERT_EQ(log_.messages.size(), 1u);
    EXPECT_EQ(log_.messages[0].text, MissingFunnyMuWithMame());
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
    // Records each call and returns whatever `answer` holds at that moment; while it is empty, the
    // picker counts as cancelled. Set before Begin, which copies it into the desktop.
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
        // Asks whether both names lead to the same file, so a different spelling of the path does
        // not matter.
        if (c.opensAtTheStandIn)
            EXPECT_TRUE(fs::equivalent(fs::u8path(calls[0].start), fs::u8path(program_))) << calls[0].start;
        else
            EXPECT_EQ(calls[0].start, c.typed);
        EXPECT_EQ(box->text(), ToQ(c.typed)) << "a cancelled pick changes nothing";
    }
    answer = picked;
    Child<QToolButton>(dialog, "programBrowse")->click();
    // On Windows the slashes of Qt's name become backslashes in the box; elsewhere the text stays
    // as picked.
    EXPECT_EQ(box->text(), ToQ(shown));
    QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(IniReadString(ini_, "MAME", "program", ""), shown);
    EXPECT_TRUE(log_.messages.empty());
}

// Each way out of the dialog is tried after changing two settings, and the ini must stay the same
// byte for byte.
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
            // Escape is sent to an edit field with the focus, as it would be when the user is in
            // the middle of typing, and must still close the dialog.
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
    // The game was added after the scan at the start.
    session_->Rescan();
    const std::optional<MameRecord> record = Play("game.bin");
    ASSERT_TRUE(record);
    // The user's options come last on the command line, so -ui_active at the end shows that
    // neither "-changed" nor anything else was added.
    EXPECT_EQ(record->args.back(), "-ui_active");
    ASSERT_TRUE(AwaitEnd());
}

TEST_F(MameLaunchTest, OkRefusesWhatMameCouldNotTake)
{
    Begin("system=crvision\n");
    const std::string before = test::ReadFile(ini_);
    session_->ShowMainWindow();
    session_->ConfigureMame();
    // The same window is used throughout: a refusal leaves it open, so the pointer stays good for
    // all the cases.
    QWidget* dialog = MameDialog();
    struct Case {
        const char* box;
        QString text;
        QString error;
    };
    // MAME separates folders with ";" and would read /one;/two as a list of two, so the dialog
    // refuses it. An empty program is refused as well.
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
    // A system made of blanks counts as none chosen.
    Child<QComboBox>(dialog, "systemBox")->setEditText("  ");
    QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    ASSERT_EQ(log_.messages.size(), 1u);
    EXPECT_EQ(log_.messages[0].text, "Please choose the system MAME runs the games on.");
    EXPECT_EQ(test::ReadFile(ini_), before);
}

// A value Zelvani.ini cannot hold (a folder pasted with a line break) is
// refused by its box before anything is written, the choice of MAME too.
TEST_F(MameLaunchTest, AValueTheFileCannotHoldIsRefusedAndNothingIsWritten)
{
    // FunnyMu is stored here so that choosing MAME in the dialog is itself a change. If OK wrote
    // the emulator before checking the other boxes, the comparison with `before` would show it.
    Begin("system=crvision\n", "FunnyMu");
    const std::string before = test::ReadFile(ini_);
    session_->ShowMainWindow();
    const QString reason = QStringLiteral(": a settings file cannot hold a line break.");
    // The box, a text with a line break in it, and the message, which names the box by its label.
    // The options case ends in \r\n, the others in \n.
    const std::tuple<const char*, std::string, QString> cases[] = {
        {"biosFolderEdit", dir_.file("bios/") + "\n", "\"Folder where the BIOS is stored\"" + reason},
        {"programEdit", program_ + "\n", "\"MAME program\"" + reason},
        {"optionsEdit", "-speed 2\r\n", "\"More options\"" + reason},
    };
    for (const auto& [box, text, message] : cases) {
        SCOPED_TRACE(box);
        log_.messages.clear();
        // Shown again for each case, which puts the stored settings back into the boxes. So the
        // bad program text of the second round is gone by the last OK, although the test does not
        // mend that box itself.
        session_->ConfigureMame();
        QWidget* dialog = MameDialog();
        Child<QRadioButton>(dialog, "emulatorGroupItem1")->setChecked(true);
        Child<QLineEdit>(dialog, box)->setText(ToQ(text));
        QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        test::ExpectRefusedBox(log_, dialog, box, message);
        EXPECT_EQ(test::ReadFile(ini_), before);
    }
    // Mended, the same OK stores the choice and the folder.
    log_.messages.clear();
    QWidget* dialog = MameDialog();
    Child<QLineEdit>(dialog, "biosFolderEdit")->setText(ToQ(dir_.file("bios/")));
    Child<QLineEdit>(dialog, "optionsEdit")->setText(QString());
    QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(log_.messages.empty());
    EXPECT_EQ(IniReadString(ini_, "Interface", "emulator", ""), "MAME");
    EXPECT_EQ(IniReadString(ini_, "MAME", "biospath", ""), dir_.file("bios/"));
}

// A program file that is no program: the system's own word, the program
// named where Windows' text keeps a place for it ("Bad EXE format for %1."),
// in the box of a start and in the dialog's BIOS line.
TEST_F(MameLaunchTest, AFileThatIsNoProgramIsToldWithNoPlaceholder)
{
    test::WriteFile(dir_.file("ROMS/game.bin"), "cart");
    fs::create_directories(dir_.file("bad"));
#ifdef _WIN32
    const std::string program = dir_.file("bad/mame.exe");
#else
    const std::string program = dir_.file("bad/mame");
#endif
    test::WriteFile(program, "this is no program\n");
    // Made executable, so the start fails over what the file contains and not over its
    // permissions.
    fs::permissions(program, fs::perms::owner_all, fs::perm_options::add);
    // Built up step by step: GCC 12 warns falsely (-Wrestrict) on a literal + a temporary.
    std::string named = "\"";
    named += FromQ(QDir::toNativeSeparators(ToQ(program)));
    named += '"';
    Begin("program=" + program + "\n");
    session_->SelectRow(0);
    session_->LaunchSelectedRom();
    ASSERT_TRUE(AwaitBox());
    ASSERT_EQ(log_.messages.size(), 1u);
    EXPECT_EQ(log_.messages[0].kind, "error");
    const std::string text = FromQ(log_.messages[0].text);
    // The fixed start of the message names the program as it stands in the settings; the system's
    // own reason follows it.
    EXPECT_EQ(text.rfind("MAME (\"" + program + "\") could not be started: ", 0), 0u) << text;
    // A left-over "%1" from the system's text would show up as a percent sign.
    EXPECT_EQ(text.find('%'), std::string::npos) << text;
#ifdef _WIN32
    EXPECT_NE(text.find(named), std::string::npos) << text;
#endif

    session_->ShowMainWindow();
    session_->ConfigureMame();
    // The same file is now met by the dialog's BIOS question, whose failure is told in the status
    // line instead of a box.
    QLabel* status = Child<QLabel>(MameDialog(), "biosStatus");
    const QString asked = QStringLiteral("MAME could not be asked about the BIOS: ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().startsWith(asked); }, kWaitMs)) << FromQ(status->text());
    EXPECT_FALSE(status->text().contains(QLatin1Char('%'))) << FromQ(status->text());
#ifdef _WIN32
    EXPECT_TRUE(status->text().contains(ToQ(named))) << FromQ(status->text());
#endif
}

TEST_F(MameLaunchTest, TheBiosLineSaysWhenMameCannotBeAsked)
{
    Begin("program=" + dir_.file("nowhere/mame") + "\n");
    session_->ShowMainWindow();
    session_->ConfigureMame();
    QLabel* status = Child<QLabel>(MameDialog(), "biosStatus");
    // Checked without waiting: a program that is not found needs no process to say so.
    EXPECT_EQ(status->text(), "MAME was not found, so it cannot say whether it finds the BIOS.");
}

// What MAME 0.251's -listxml says of the machines these tests choose, trimmed.
constexpr const char* kMachinesXml = R"xml(<?xml version="1.0"?>
<mame build="0.251 (unknown)" debug="no" mameconfig="10">
	<machine name="crvision" sourcefile="vtech/crvision.cpp">
		<description>CreatiVision</description>
		<rom name="crvision.u20" size="2048" crc="c3c590c6" sha1="5ac620c529e4965efb5560fe824854a44c983757" region="u2" offset="0"/>
		<softwarelist tag="cart_list" name="crvision" status="original"/>
	</machine>
	<machine name="wizzard" sourcefile="vtech/crvision.cpp" cloneof="crvision" romof="crvision">
		<description>Wizzard (Oceania)</description>
		<rom name="crvision.u20" merge="crvision.u20" size="2048" crc="c3c590c6" sha1="5ac620c529e4965efb5560fe824854a44c983757" region="u2" offset="0"/>
		<softwarelist tag="cart_list" name="crvision" status="original"/>
	</machine>
	<machine name="lasr2001" sourcefile="vtech/crvision.cpp">
		<description>Laser 2001</description>
		<rom name="laser2001.rom" size="16384" crc="4dc35c39" sha1="c12e098c14ac0724869053df2b63277a3e413802" region="u2" offset="0"/>
		<softwarelist tag="cart_list" name="crvision" status="original"/>
	</machine>
</mame>
)xml";

// MAME's stand-in knows the machines above, and files of these contents as
// MAME would know them.
class MameBiosTest : public MameLaunchTest {
protected:
    void SetUp() override
    {
        MameLaunchTest::SetUp();
        mame_ = dir_.file("mame/");
        test::AnswerMame(mame_, "listxml", kMachinesXml);
        test::AnswerRomIdent(mame_, {{"cv-bios", "crvision.u20", "crvision", "CreatiVision"},
                                     {"cv-bios", "crvision.u20", "wizzard", "Wizzard (Oceania)"},
                                     {"cv-bios-alt", "crvision.u20", "crvision", "CreatiVision"},
                                     {"cv-bios-alt", "crvision.u20", "wizzard", "Wizzard (Oceania)"},
                                     {"fun-bios", "funboot.rom", "fnvision", "FunVision"},
                                     {"fun-bios", "funboot.rom", "rameses", "Rameses HVC6502 (Oceania)"}});
    }

    QWidget* OpenDialog()
    {
        session_->ShowMainWindow();
        session_->ConfigureMame();
        return MameDialog();
    }

    // Looks the label up afresh at each call, so it can be asked repeatedly while waiting.
    QString Status() { return Child<QLabel>(MameDialog(), "biosStatus")->text(); }

    // Waits for the complete text, so whatever the line shows on the way is passed over. On a
    // timeout both texts are printed, and the result lets the caller stop there.
    bool AwaitStatus(const QString& text)
    {
        const bool came = QTest::qWaitFor([&] { return Status() == text; }, kWaitMs);
        EXPECT_TRUE(came) << "the BIOS line says: " << Status().toStdString() << "\nnot: " << text.toStdString();
        return came;
    }

    // Install BIOS... pressed with `file` picked; waits until it is done.
    void Install(const std::string& file)
    {
        // Queued before the click because the picker is asked during it. A Yes or No the install
        // will need must be in answers_ by then too.
        picks_.push_back(file);
        QPushButton* button = Child<QPushButton>(MameDialog(), "installBiosButton");
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(picks_.empty()) << "the picker was not asked";
        // The button is disabled while MAME is asked and the file copied, so its coming back marks
        // the end of the install.
        EXPECT_TRUE(QTest::qWaitFor([&] { return button->isEnabled(); }, kWaitMs)) << "the install never ended";
    }

    static std::string Native(const std::string& path)
    {
        return FromQ(QDir::toNativeSeparators(ToQ(path)));
    }

    std::string mame_;  // the stand-in's folder
};

// One BIOS file goes through all outcomes: copied to an empty place, kept after a No, replaced
// after a Yes, and left alone when the bytes are the same already.
TEST_F(MameBiosTest, InstallBiosCopiesTheMachinesBiosWhereMameLooksAndReplacesOnlyAfterAYes)
{
    Begin("system=wizzard\nbiospath=" + dir_.file("bios/") + "\n");
    // A clone that shares its parent's BIOS: MAME's check of it says "not found" whatever is there.
    test::AnswerMame(mame_, "verifyroms-wizzard", "romset \"wizzard\" not found!\n", 2);
    // The parent is answered as well, because for a clone without ROMs of its own the dialog
    // relies on the parent's check.
    test::AnswerMame(mame_, "verifyroms-crvision", "romset \"crvision\" not found!\n", 2);
    // FunnyMu's own BIOS file where its defaults put it, in the emulator folder.
    const std::string funnyMuBios = mame_ + "BIOS/BIOSCV.ROM";
    fs::create_directories(mame_ + "BIOS");
    test::WriteFile(funnyMuBios, "cv-bios");
    OpenDialog();
    const std::string notFound = "MAME does not find the BIOS for wizzard in \"" + dir_.file("bios/") + "\".";
    ASSERT_TRUE(AwaitStatus(ToQ(notFound + "\nFunnyMu's \"" + funnyMuBios + "\" is this BIOS: Install BIOS... offers it.")));

    // Once copied, MAME finds the parent's set, and the line says it runs the clone.
    test::AnswerMame(mame_, "verifyroms-crvision", "romset crvision is good\n1 romsets found, 1 were OK.\n", 0);
    Install(funnyMuBios);
    ASSERT_EQ(picked_.size(), 1u);
    // The picker opens at FunnyMu's file, as the status line promised.
    EXPECT_EQ(picked_[0], (std::pair<std::string, std::string>{"Choose a BIOS file", funnyMuBios}));
    // Although wizzard is chosen, the file goes into the folder of its parent crvision, under the
    // name MAME knows the ROM by and not the name of the file picked.
    const std::string placed = dir_.file("bios/crvision/crvision.u20");
    ASSERT_EQ(log_.messages.size(), 1u);
    EXPECT_EQ(log_.messages[0].kind, "notice");
    EXPECT_EQ(log_.messages[0].text, ToQ(BiosCopiedText("crvision.u20", Native(placed))));
    EXPECT_EQ(test::ReadFile(placed), "cv-bios");
    EXPECT_NE(test::ReadFile(mame_ + "mame-queries.txt").find("-romident " + funnyMuBios + "\n"), std::string::npos);
    AwaitStatus(ToQ(CloneBiosCheckText("romset crvision is good\n", ReadMameSettings(ini_), "crvision")));

    // Another dump of the same BIOS: replaced only after a Yes.
    const std::string other = dir_.file("other.rom");
    test::WriteFile(other, "cv-bios-alt");
    answers_ = {false};
    Install(other);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0], ToQ(BiosReplaceQuestion(Native(placed))));
    // After a No the old bytes are still there, and no further box appears.
    EXPECT_EQ(test::ReadFile(placed), "cv-bios");
    EXPECT_EQ(log_.messages.size(), 1u);
    answers_ = {true};
    Install(other);
    EXPECT_EQ(questions_.size(), 2u);
    EXPECT_EQ(test::ReadFile(placed), "cv-bios-alt");
    ASSERT_EQ(log_.messages.size(), 2u);
    EXPECT_EQ(log_.messages[1].text, ToQ(BiosCopiedText("crvision.u20", Native(placed))));
    // The very same bytes: nothing to ask.
    Install(other);
    // No answer is queued for this third install, so a needless question would also have failed
    // the test in the callback.
    EXPECT_EQ(questions_.size(), 2u);
    ASSERT_EQ(log_.messages.size(), 3u);
    EXPECT_EQ(log_.messages[2].text, ToQ(BiosInPlaceText(Native(placed))));
}

TEST_F(MameBiosTest, AFileThatIsNotTheMachinesBiosIsRefusedWithWhatMameKnowsItAs)
{
    Begin("system=crvision\nbiospath=" + dir_.file("bios/") + "\n");
    test::AnswerMame(mame_, "verifyroms-crvision", "romset \"crvision\" not found!\n", 2);
    OpenDialog();
    ASSERT_TRUE(AwaitStatus(ToQ("MAME does not find the BIOS for crvision in \"" + dir_.file("bios/") + "\".")));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"fun-bios", "MAME knows \"BIOS.ROM\" as funboot.rom of fnvision (FunVision) and funboot.rom of rameses "
                     "(Rameses HVC6502 (Oceania)), not as the BIOS of crvision (CreatiVision). Nothing was copied.\n"
                     "To install another machine's BIOS, choose that system first."},
        {"hello", "MAME does not know \"BIOS.ROM\": it is no BIOS or other ROM of any machine MAME emulates. "
                  "Nothing was copied."},
    };
    for (const auto& [content, refusal] : cases) {
        SCOPED_TRACE(content);
        log_.messages.clear();
        // Both cases use the same file name, so the different refusals can come from the content
        // alone.
        test::WriteFile(dir_.file("BIOS.ROM"), content);
        Install(dir_.file("BIOS.ROM"));
        ASSERT_EQ(log_.messages.size(), 1u);
        EXPECT_EQ(log_.messages[0].kind, "notice");
        EXPECT_EQ(log_.messages[0].text, ToQ(refusal));
        // Empty means that not even a crvision folder was made before the refusal.
        EXPECT_TRUE(fs::is_empty(dir_.file("bios"))) << "something was copied";
    }
    EXPECT_TRUE(questions_.empty());
}

TEST_F(MameBiosTest, WithoutABiosFolderTheBiosGoesToMamesOwnFirstRomFolder)
{
    // There is no biospath, so the place for the BIOS must come from MAME's own rompath setting.
    Begin("system=crvision\n");
    test::AnswerMame(mame_, "verifyroms-crvision", "romset \"crvision\" not found!\n", 2);
    // Relative to MAME's own folder, where it runs.
    test::AnswerMame(mame_, "showconfig", "rompath                   roms;" + dir_.file("second") + "\n");
    OpenDialog();
    ASSERT_TRUE(AwaitStatus("MAME does not find the BIOS for crvision in MAME's own ROM folders."));
    test::WriteFile(dir_.file("cv.bin"), "cv-bios");
    Install(dir_.file("cv.bin"));
    // The first entry of "roms;..." is relative and is taken from MAME's folder, giving mame/roms.
    // That folder did not exist before; the install makes it.
    EXPECT_EQ(test::ReadFile(mame_ + "roms/crvision/crvision.u20"), "cv-bios");
    // A zip goes whole, as the set's.
    const std::string zip = dir_.file("Mine.zip");
    test::WriteFile(zip, "inner.rom=cv-bios\nnotes.txt=hello\n");
    Install(zip);
    // Copied byte for byte, with notes.txt in it, but renamed from Mine.zip to the name of the
    // set, under which MAME looks.
    EXPECT_EQ(test::ReadFile(mame_ + "roms/crvision.zip"), test::ReadFile(zip));
    ASSERT_EQ(log_.messages.size(), 2u);
    EXPECT_EQ(log_.messages[1].text, ToQ(BiosCopiedText("crvision.u20", Native(mame_ + "roms/crvision.zip"))));
    // The second entry of the rompath must be left untouched.
    EXPECT_FALSE(fs::exists(dir_.file("second")));
}

TEST_F(MameBiosTest, TheDialogSaysHowToStartPlayOnTheChosenSystem)
{
    Begin("system=lasr2001\nhowtoplay=0\n");
    QWidget* dialog = OpenDialog();
    QLabel* note = Child<QLabel>(dialog, "howToPlayNote");
    // The keys depend on the system: Ctrl and Alt for lasr2001, while the clone chosen below gets
    // Shift and Ctrl.
    EXPECT_NE(note->text().indexOf("with the action keys, Ctrl and Alt, then press R"), -1) << note->text().toStdString();
    EXPECT_NE(note->text().indexOf("Scroll Lock gives MAME its keys back"), -1) << note->text().toStdString();
    EXPECT_FALSE(Child<QCheckBox>(dialog, "howToPlayBox")->isChecked());
    // A clone is known by its parent, which MAME names.
    Child<QComboBox>(dialog, "systemBox")->setCurrentIndex(3);
    // Waited for, since the clone's parent is learned from MAME's answer and that comes after the
    // choice.
    EXPECT_TRUE(QTest::qWaitFor([&] { return note->text().contains("Shift and Ctrl"); }, kWaitMs));
    Child<QCheckBox>(dialog, "howToPlayBox")->setChecked(true);
    QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    EXPECT_EQ(IniReadString(ini_, "MAME", "howtoplay", ""), "1");
}

TEST_F(MameBiosTest, SwitchingTheEmulatorRescansForItsFiles)
{
    // The two extensions tell the emulators apart: FunnyMu's list takes the .bin file, MAME's
    // takes both.
    test::WriteFile(dir_.file("ROMS/a.bin"), "a");
    test::WriteFile(dir_.file("ROMS/b.rom"), "b");
    Begin("");
    const auto listed = [this] {
        std::vector<std::string> names;
        for (const RomRow& row : session_->List().rows)
            names.push_back(row.filename);
        return names;
    };
    EXPECT_EQ(listed(), (std::vector<std::string>{"a.bin", "b.rom"}));
    // Each radio button with the list expected after OK. It starts from MAME, goes to FunnyMu and
    // comes back, so b.rom has to vanish and then return.
    for (const auto& [item, names] : std::vector<std::pair<const char*, std::vector<std::string>>>{
             {"emulatorGroupItem0", {"a.bin"}}, {"emulatorGroupItem1", {"a.bin", "b.rom"}}}) {
        SCOPED_TRACE(item);
        QWidget* dialog = OpenDialog();
        Child<QRadioButton>(dialog, item)->setChecked(true);
        QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        EXPECT_EQ(listed(), names);
        // The visible table must follow the session's list, not just the list itself change.
        EXPECT_EQ(session_->Main()->Table()->Model()->rowCount(), static_cast<int>(names.size()));
        EXPECT_TRUE(session_->Main()->isVisible());
    }
    EXPECT_TRUE(log_.messages.empty());
}

// The how-to-play note as a game starts: over the main window, after the start.
QWidget* PlayNoteWindow()
{
    // Gives null without failing the test, unlike MameDialog, because some tests want there to be
    // no note.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "playNote")
            return window;
    return nullptr;
}

bool NoteShown()
{
    // A closed note may still exist as a hidden window, so being there is not enough.
    return PlayNoteWindow() && PlayNoteWindow()->isVisible();
}

// Builds on the BIOS fixture because the note needs MAME's list of machines, and adds a hash file
// from which MAME's own hint for a game is read.
class MamePlayNoteTest : public MameBiosTest {
protected:
    // MAME's hash file for the cartridge, its 12 KB as two chips, 4 KB then 8 KB.
    void HashFileFor(const std::string& cartridge, const std::string& usage)
    {
        const std::string bytes = test::ReadFile(cartridge);
        // CalcCRC32 works on the raw register, so it is started with all bits set and the result
        // is inverted, which gives the usual CRC-32. Eight hex digits with leading zeros, as hash
        // files write it.
        const auto crc = [&](std::size_t at, std::size_t size) {
            char text[16];
            std::snprintf(text, sizeof text, "%08x", CalcCRC32(0xFFFFFFFFu, bytes.data() + at, size) ^ 0xFFFFFFFFu);
            return std::string(text);
        };
        fs::create_directories(mame_ + "hash");
        // The 8 KB chip is listed first although it lies at offset 0x1000, behind the 4 KB one:
        // 4096 + 8192 = 12288 bytes. A reader that joined the chips in the order listed, ignoring
        // the offsets, would not recognise the cartridge.
        test::WriteFile(mame_ + "hash/crvision.xml",
                        "<?xml version=\"1.0\"?>\n<softwarelist name=\"crvision\">\n<software name=\"soccer\">\n"
                        "<description>Soccer</description>\n<info name=\"usage\" value=\"" + usage + "\" />\n"
                        "<part name=\"cart\" interface=\"crvision_cart\">\n<dataarea name=\"rom\" size=\"12288\">\n"
                        "<rom name=\"s2.bin\" size=\"8192\" crc=\"" + crc(4096, 8192) + "\" offset=\"0x1000\" />\n"
                        "<rom name=\"s1.bin\" size=\"4096\" crc=\"" + crc(0, 4096) + "\" offset=\"0x0000\" />\n"
                        "</dataarea>\n</part>\n</software>\n</softwarelist>\n");
        // The hash folder is relative and so means the one in MAME's folder. This replaces any
        // earlier showconfig answer.
        test::AnswerMame(mame_, "showconfig", "rompath                   roms\nhashpath                  hash\n");
    }

    // Call it after NoteShown has been true, since it needs the window to exist.
    QString NoteText() { return Child<QLabel>(PlayNoteWindow(), "playNoteText")->text(); }
};

TEST_F(MamePlayNoteTest, AGameStartsAndTheNoteComesBesideItUntilTheUserStopsIt)
{
    test::WriteFileWithCRC(dir_.file("ROMS/soccer.bin"), 12288, test::kSoccerCrc);
    HashFileFor(dir_.file("ROMS/soccer.bin"), "Press F10 then R. If the ball goes out-of-bounds, press Right-Shift.");
    Begin("");
    session_->ShowMainWindow();
    // Keeps the game running, so the note has to appear beside it and not after its end.
    test::WriteFile(mame_ + "mame-wait", "");
    const std::optional<MameRecord> record = Play("soccer.bin");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->args.back(), "-ui_active");
    ASSERT_TRUE(QTest::qWaitFor(NoteShown, kWaitMs));
    EXPECT_FALSE(PlayNoteWindow()->isModal());
    EXPECT_TRUE(session_->Main()->isEnabled());
    // The general instructions for the system come first, then the hint from the hash file under
    // the description "Soccer" given there.
    EXPECT_EQ(NoteText(), "Cartridges start in attract mode. To play: press F10, set the options (level, players) "
                          "with the action keys, Shift and Ctrl, then press R. Escape ends the game.\n"
                          "MAME's note for Soccer: Press F10 then R. If the ball goes out-of-bounds, press "
                          "Right-Shift.");
    EXPECT_FALSE(test::FileExists(mame_ + "mame-done")) << "the game ended before the note came";

    // "Do not show this again" is kept at once, and holds for the next game.
    Child<QCheckBox>(PlayNoteWindow(), "playNoteNever")->setChecked(true);
    // Stored as soon as the box is ticked, before the note is closed.
    EXPECT_EQ(IniReadString(ini_, "MAME", "howtoplay", ""), "0");
    QTest::mouseClick(Child<QPushButton>(PlayNoteWindow(), "playNoteClose"), Qt::LeftButton);
    EXPECT_FALSE(NoteShown());
    fs::remove(mame_ + "mame-wait");
    ASSERT_TRUE(AwaitEnd());
    // The questions noted up to the first game's end. If the text is the same after the second
    // game, MAME was not asked anything more for a note that is switched off.
    const std::string asked = test::ReadFile(mame_ + "mame-queries.txt");
    ASSERT_TRUE(Play("soccer.bin"));
    ASSERT_TRUE(AwaitEnd());
    EXPECT_FALSE(NoteShown());
    EXPECT_EQ(test::ReadFile(mame_ + "mame-queries.txt"), asked) << "MAME was asked for a note nobody wants";
    EXPECT_TRUE(log_.messages.empty());
}

TEST_F(MamePlayNoteTest, AKeyboardCartridgeGetsEveryKeyAndItsNoteSaysHowToGetMamesBack)
{
    test::WriteFileWithCRC(dir_.file("ROMS/music.bin"), 12288, test::kMusicMakerCrc);
    // The key MAME's settings give for its own keys back (Debian's mame.ini names Insert).
    test::AnswerMame(mame_, "showconfig", "uimodekey                 INSERT\n");
    Begin("system=lasr2001\n");
    const std::optional<MameRecord> record = Play("music.bin");
    ASSERT_TRUE(record);
    // There is no -ui_active here, in contrast to the Soccer start above: this cartridge needs the
    // whole keyboard, so MAME's own keys must not take any of it.
    EXPECT_EQ(record->args, (Args{"lasr2001", "-cart", CartridgePath(dir_.file("ROMS/"), "music.bin"), "-window",
                                  "-skip_gameinfo"}));
    ASSERT_TRUE(QTest::qWaitFor(NoteShown, kWaitMs));
    // The setting's INSERT is shown as "Insert". This showconfig answer has no hashpath, and the
    // text accordingly has no part with MAME's hint.
    EXPECT_EQ(NoteText(), "Music Maker gets every key typed, as the console's keyboard does: Insert gives MAME its "
                          "keys back, and Escape then ends the game.");
    ASSERT_TRUE(AwaitEnd());
}

TEST_F(MamePlayNoteTest, AGameThatFailsLeavesNoNote)
{
    test::WriteFile(dir_.file("ROMS/game.bin"), "cart");
    Begin("");
    StandInSays("crvision.u20 NOT FOUND (tried in crvision)\n", 2);
    ASSERT_TRUE(Play("game.bin"));
    // The failure is heard before its box, and the note given up then.
    ASSERT_TRUE(AwaitBox());
    // No further wait is needed: by the time the box is there, the note has been given up.
    EXPECT_FALSE(NoteShown());
}

#ifndef _WIN32
// Debian's MAME, with no BIOS, a BIOS of zeros, and a cartridge too large.
class RealMameTest : public MameLaunchTest {
protected:
    // Unlike in the other fixtures the session is started here, so the tests below do not call
    // Begin. Without the environment variable the test is skipped before any of that happens.
    void SetUp() override
    {
        MameLaunchTest::SetUp();
        const char* mame = std::getenv("ZELVANI_REAL_MAME");
        if (!mame || !*mame)
            GTEST_SKIP() << "ZELVANI_REAL_MAME names no MAME";
        mame_ = mame;
        // A path that leads nowhere stops the test here and does not count as skipped.
        ASSERT_TRUE(fs::exists(mame_)) << mame_;
        // MAME keeps its own files under $HOME: a home of the test's own.
        fs::create_directories(dir_.file("home"));
        // Set before a MAME is started, since child processes inherit it. It is optional because
        // the folder it names has to be made first.
        home_.emplace("HOME", dir_.file("home"));
        test::WriteFile(dir_.file("ROMS/game.bin"), std::string(4096, '\0'));
        test::WriteFile(dir_.file("ROMS/toolarge.bin"), std::string(20000, '\0'));
        // As fast as it goes, for a second, without a window or sound.
        Begin("program=" + mame_ + "\nbiospath=" + dir_.file("bios/")
              + "\nsound=0\noptions=-video none -nothrottle -seconds_to_run 1\n");
    }

    void ZeroBios()
    {
        // The right name and size (2048 bytes, as in the machine list above) with the wrong
        // content: MAME runs with it, but its check reports a bad dump.
        fs::create_directories(dir_.file("bios/crvision"));
        test::WriteFile(dir_.file("bios/crvision/crvision.u20"), std::string(2048, '\0'));
    }

    // Starts the row and waits for MAME's end, which any box comes with.
    void Run(const std::string& file)
    {
        // For MAME runs of about a second; it returns after MAME has ended, so a test can look at
        // the log straight away.
        session_->SelectRow(Row(file));
        session_->LaunchSelectedRom();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Launch()->Running(); }, 30000)) << "MAME did not end";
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
    // These two lines are MAME's own and must reach the user unchanged.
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
    // A clean run (of a second) ends without a box.
    Run("game.bin");
    EXPECT_TRUE(log_.messages.empty()) << FromQ(log_.messages.empty() ? QString() : log_.messages[0].text);

    // Cleared so that the single box counted below belongs to the second run.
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
    // The file alone does not change the line: the dialog asks again when a box changes, which the
    // next step brings about.
    ZeroBios();
    // Asked again for the same folder once the text changes and comes back.
    QLineEdit* folder = Child<QLineEdit>(MameDialog(), "biosFolderEdit");
    // Leaves out the slash at the end of the stored text, so the text differs while the folder is
    // the same. The message expected below shows the folder as typed here.
    folder->setText(ToQ(dir_.file("bios")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().startsWith("MAME finds a BIOS"); }, 30000))
        << status->text().toStdString();
    EXPECT_EQ(status->text(), ToQ("MAME finds a BIOS for crvision in \"" + dir_.file("bios") + "\", but not the right one."));
    // A clone that shares it: MAME's own check of it says "not found".
    Child<QComboBox>(MameDialog(), "systemBox")->setCurrentIndex(3);
    // Waits for "crvision's", because the text from the check before already begins with "MAME
    // finds a BIOS" and would end a wait for that at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().contains("crvision's"); }, 30000))
        << status->text().toStdString();
    EXPECT_EQ(status->text(),
              ToQ("MAME finds a BIOS for wizzard in \"" + dir_.file("bios") + "\" (as crvision's), but not the right one."));
}
// What Debian's MAME says of one of its settings, asked here directly.
std::string MameSetting(const std::string& key)
{
    // Blocks until MAME has answered, or for 30 seconds. A setting MAME does not list gives an
    // empty text. The tests that call it run only with ZELVANI_REAL_MAME set.
    QProcess mame;
    mame.start(QString::fromLocal8Bit(std::getenv("ZELVANI_REAL_MAME")), {QStringLiteral("-showconfig")});
    mame.waitForFinished(30000);
    const QByteArray output = mame.readAllStandardOutput();
    return ShowConfigValue(std::string(output.constData(), static_cast<std::size_t>(output.size())), key)
        .value_or(std::string());
}

// The words of the running MAME child of ours that plays `cart`, from
// /proc; empty while there is none.
std::vector<std::string> RunningGameWords(const std::string& cart)
{
    const std::string self = std::to_string(QCoreApplication::applicationPid());
    // With an error code, a system without /proc gives an empty loop instead of an exception.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().string();
        // Processes are the entries whose names are all digits; the others in /proc are skipped.
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // A process may end while it is read: the stream then fails (and may throw).
        try {
            std::ifstream statFile(entry.path() / "stat");
            std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
            // The program's name stands in brackets and may itself contain blanks or brackets, so
            // the fields are counted from the last ")". From "1234 (my mame) S 77 ..." this leaves
            // " S 77 ...", that is, the state and then the parent.
            const std::size_t close = stat.rfind(')');
            if (close == std::string::npos)
                continue;
            std::istringstream fields(stat.substr(close + 1));
            std::string state, parent;
            fields >> state >> parent;
            // Keeps out any MAME on the machine that this test program did not start itself.
            if (parent != self)
                continue;
            std::ifstream cmdline(entry.path() / "cmdline");
            std::vector<std::string> words;
            // In cmdline each word ends with a zero byte, so words with blanks in them stay whole.
            for (std::string word; std::getline(cmdline, word, '\0');)
                words.push_back(word);
            // The cartridge must be a word of its own. This tells the game from a MAME that was
            // started to answer a question, such as -showconfig.
            if (std::find(words.begin(), words.end(), cart) != words.end())
                return words;
        } catch (const std::ios_base::failure&) {
        }
    }
    return {};
}

TEST_F(RealMameTest, AKeyboardCartridgeRunsWithoutUiActiveAndAGameWithIt)
{
    ZeroBios();
    test::WriteFileWithCRC(dir_.file("ROMS/basic.bin"), 12288, 0x10409A1Du);  // entry 5, Basic CreatiVision 1983
    test::WriteFileWithCRC(dir_.file("ROMS/soccer.bin"), 12288, test::kSoccerCrc);
    // Throttled, so the game runs long enough to be looked at.
    IniWriteString(ini_, "MAME", "options", "-video none -seconds_to_run 3");
    // The file, and whether it is a cartridge that uses the whole keyboard.
    for (const auto& [file, keyboard] : {std::pair{"basic.bin", true}, std::pair{"soccer.bin", false}}) {
        SCOPED_TRACE(file);
        // A session of its own for each: the one before need not have heard its game end.
        session_ = std::make_unique<Session>(ini_, MakeDesktop());
        session_->Start();
        session_->ShowMainWindow();
        const std::string cart = CartridgePath(dir_.file("ROMS/"), file);
        session_->SelectRow(Row(file));
        session_->LaunchSelectedRom();
        std::vector<std::string> words;
        // The words are kept from the very look that found the game, since it may be gone by the
        // next one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !(words = RunningGameWords(cart)).empty(); }, 30000));
        // Two yes-or-no values compared: -ui_active has to be there exactly when the cartridge is
        // no keyboard one.
        EXPECT_EQ(std::find(words.begin(), words.end(), "-ui_active") != words.end(), !keyboard);
        EXPECT_EQ(words[1], "crvision");
        // MAME's hash file says how to play the game (its 12 KB are two chips
        // there); the keyboard's note names the key MAME's settings give.
        ASSERT_TRUE(QTest::qWaitFor(NoteShown, 30000));
        const QString note = Child<QLabel>(PlayNoteWindow(), "playNoteText")->text();
        // The key is asked of MAME here rather than written down, because its default differs
        // between installations.
        const std::string expected =
            keyboard ? UiModeKeyName(MameSetting("uimodekey")) + " gives MAME its keys back, and Escape then ends the game."
                     : "MAME's note for Soccer: Press F10 then R. If the ball goes out-of-bounds, press Right-Shift.";
        EXPECT_NE(note.indexOf(ToQ(expected)), -1) << note.toStdString();
        // The game must be gone before the next round replaces the session and starts another.
        ASSERT_TRUE(QTest::qWaitFor([&] { return RunningGameWords(cart).empty(); }, 30000));
    }
}

TEST_F(RealMameTest, AFileMameKnowsAsNoCreatiVisionBiosIsRefusedAndNothingIsCopied)
{
    session_->ShowMainWindow();
    session_->ConfigureMame();
    QWidget* dialog = MameDialog();
    // As large as the real BIOS ROM, so its size alone would not give it away.
    test::WriteFile(dir_.file("zeros.rom"), std::string(2048, '\0'));
    test::WriteFile(dir_.file("hello.rom"), "hello\n");
    QPushButton* button = Child<QPushButton>(dialog, "installBiosButton");
    // The BIOS folder set, then MAME's own ROM folders (under the test's home).
    for (const std::string& folder : {dir_.file("bios/"), std::string()}) {
        SCOPED_TRACE(folder);
        // The empty text in the second round means no BIOS folder, so the target would be MAME's
        // own ROM folder.
        Child<QLineEdit>(dialog, "biosFolderEdit")->setText(ToQ(folder));
        // Zeros are known as arcade ROMs, never as a CreatiVision BIOS.
        for (const auto& [file, start, end] :
             {std::tuple{"zeros.rom", "MAME knows \"zeros.rom\" as ",
                         " more, not as the BIOS of crvision (CreatiVision). Nothing was copied."},
              std::tuple{"hello.rom", "MAME does not know \"hello.rom\": it is no BIOS",
                         "any machine MAME emulates. Nothing was copied."}}) {
            log_.messages.clear();
            // Set anew for each click; the picker takes it out of the queue.
            picks_ = {dir_.file(file)};
            QTest::mouseClick(button, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !log_.messages.empty(); }, 30000)) << file;
            const std::string text = FromQ(log_.messages[0].text);
            EXPECT_EQ(log_.messages[0].kind, "notice");
            EXPECT_EQ(text.rfind(start, 0), 0u) << text;
            // Compares the end of the text. The part between start and end depends on which ROMs
            // this MAME lists for the file, so it is left open.
            EXPECT_EQ(text.substr(text.size() - std::string(end).size()), end) << text;
        }
    }
    EXPECT_TRUE(fs::is_empty(dir_.file("bios")));
    // Where MAME's own ROM folder would be under the test's home; a refused install must not even
    // make it.
    EXPECT_FALSE(fs::exists(dir_.file("home/mame/roms")));
    EXPECT_TRUE(questions_.empty());
}

#endif

}  // namespace
}  // namespace zel
