// MAME as the emulator that starts the games: the session's launch through
// a stand-in that records how it was started, the errors a user can act on,
// and the "Configure MAME" dialog. Tests named RealMame run Debian's MAME
// itself, where $ZELVANI_REAL_MAME names it.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "MameStandIn.h"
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
                                  + "\nfirstrun=0\nemulator=" + choice + "\n[MAME]\nprogram=" + program_ + "\n"
                                  + mameKeys);
        session_ = std::make_unique<Session>(ini_, log_.MakeDesktop());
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

TEST_F(MameLaunchTest, NamesArriveWhole)
{
    std::vector<std::string> names = {"blank and blank.bin", "quote\"d.bin", "-leading dash.bin",
                                      "it's;$(echo no)&`x`.bin", "back\\slash.bin"};
#ifndef _WIN32
    names.push_back("not utf-8 \xff\xfe.bin");
#endif
    for (const std::string& name : names)
        test::WriteFile(dir_.file("ROMS/" + name), "cart");
    Begin("");
    for (const std::string& name : names) {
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
        if (c.code == 2)
            EXPECT_NE(text.find(dir_.file("bios/") + "crvision/crvision.u20 or " + dir_.file("bios/") + "crvision.zip"),
                      std::string::npos)
                << text;
        ASSERT_TRUE(AwaitEnd());
    }
}

TEST_F(MameLaunchTest, AMissingProgramIsNamedWithHowToGetIt)
{
    test::WriteFile(dir_.file("ROMS/game.bin"), "cart");
    for (const std::string program : {dir_.file("nowhere/mame"), std::string("zelvani-no-such-mame")}) {
        SCOPED_TRACE(program);
        log_.messages.clear();
        Begin("");
        IniWriteString(ini_, "MAME", "program", program);
        // The dialog's OK is the way settings change during a run; a new run reads them.
        session_ = std::make_unique<Session>(ini_, log_.MakeDesktop());
        session_->Start();
        session_->SelectRow(0);
        session_->LaunchSelectedRom();
        ASSERT_EQ(log_.messages.size(), 1u);
        EXPECT_EQ(log_.messages[0].kind, "error");
        EXPECT_EQ(log_.messages[0].text, ToQ(WithFullStop(MameMissingText(program))));
    }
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

}  // namespace
}  // namespace zel
