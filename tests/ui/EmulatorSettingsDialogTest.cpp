// "Configure FunnyMu" in its session, which loads FunnyMu.ini at each
// showing (completing the file) and stores what OK reports: the file it
// completes when shown, what OK writes, the file name, values the file
// cannot hold, write failures and the browse buttons (its fixed layout is in
// SettingsDialogLayoutTest.cpp).
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "SettingsDialogTestKit.h"
#include "SystemForms.h"
#include "core/ErrorText.h"
#include "core/Ini.h"
#include "helpers/Fixtures.h"
#include "launch/QtText.h"
#include "ui/EmulatorSettingsDialog.h"
#include "ui/FrontEndSettingsDialog.h"
#include "ui/MainWindow.h"
#include "ui/Session.h"

namespace fs = std::filesystem;
using namespace zel;
using namespace zel::test;

namespace {

class EmulatorSettingsDialogTest : public ::testing::Test {
protected:
    EmulatorSettingsDialogTest()
    {
        FunnyMuPath = emu.path();
        WriteFile(zelvaniIni, "[Interface]\nrompath=" + home.file("ROMS/") + "\nfunnymupath=" + FunnyMuPath
                                  + "\nfirstrun=0\n");
        session = std::make_unique<Session>(zelvaniIni, DialogDesktop(log));
        session->Start();
        dialog = session->EmulatorDialog();
        main = session->Main();
    }

    // What the main window's command does: the main window hidden, the
    // dialog shown on the FunnyMu.ini of the emulator folder in use; the
    // dialog's end brings the main window back.
    void Open()
    {
        if (session->Settings().emulatorFolder != FunnyMuPath)
            TakeFunnyMuPath();
        main->show();
        session->ConfigureEmulator();
        ASSERT_TRUE(dialog->isVisible());
    }
    // The session takes FunnyMuPath as a user makes it: the settings file
    // edited, Configure Zelvani-UI shown (which reads it) and cancelled.
    void TakeFunnyMuPath()
    {
        IniWriteString(zelvaniIni, "Interface", "funnymupath", FunnyMuPath);
        session->ConfigureFrontEnd();
        session->FrontEndDialog()->reject();
        ASSERT_EQ(session->Settings().emulatorFolder, FunnyMuPath);
    }
    std::string File() const { return ReadFile(file); }
    std::string Box(QLineEdit* box) const { return FromQ(box->text()); }
    std::pair<int, int> Items() const { return {dialog->BiosItemIndex(), dialog->ScreenModeItemIndex()}; }

    std::string FunnyMuPath;  // the emulator folder for the next showing
    TempDir home, emu;
    const std::string zelvaniIni = home.file("Zelvani.ini");
    const std::string file = emu.file("FunnyMu.ini");
    MessageLog log;
    std::unique_ptr<Session> session;
    EmulatorSettingsDialog* dialog = nullptr;
    MainWindow* main = nullptr;
};

const std::string kNewFile =
    "[BIOS]\npath=BIOS/\nbios_cv=BIOSCV.ROM\nbios_fv=BIOS.ROM\nusebios=bios_cv\n"
    "[ROMs]\npath=ROMS/\n"
    "[Video]\nmode=windowed\n";

}  // namespace

TEST_F(EmulatorSettingsDialogTest, ShowingCreatesAMissingFileWithTheDefaultsInOrder)
{
    ASSERT_FALSE(FileExists(file));
    Open();
    // The emulator folder's FunnyMu.ini, made with every default: BIOS names, choices and folders.
    EXPECT_EQ(File(), NewFileText(kNewFile));
    EXPECT_EQ(Box(Child<QLineEdit>(dialog, "biosFolderEdit")), "BIOS/");
    EXPECT_EQ(Box(Child<QLineEdit>(dialog, "romFolderEdit")), "ROMS/");
    EXPECT_EQ(Child<FolderPicker>(dialog, "biosFolderPicker")->Folder(), "BIOS/");
    EXPECT_EQ(Child<FolderPicker>(dialog, "romFolderPicker")->Folder(), "ROMS/");
    EXPECT_EQ(Items(), std::make_pair(0, 0));

    // The defaults stay when the user cancels.
    Child<QPushButton>(dialog, "cancelButton")->click();
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(File(), NewFileText(kNewFile));
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(EmulatorSettingsDialogTest, ALowerCaseSectionIsFoundAndCompletedInPlace)
{
    WriteFile(file,
              "; FunnyMu settings\r\n[bios]\r\nPATH=bios files/\r\nbios_cv=MY.ROM\r\n\r\n"
              "[Input]\r\nkey=A\r\n[roms]\r\npath=carts/\r\n");
    Open();
    EXPECT_EQ(File(),
              "; FunnyMu settings\r\n[bios]\r\nPATH=bios files/\r\nbios_cv=MY.ROM\r\nbios_fv=BIOS.ROM\r\n"
              "usebios=bios_cv\r\n\r\n[Input]\r\nkey=A\r\n[roms]\r\npath=carts/\r\n[Video]\r\nmode=windowed\r\n");
    EXPECT_EQ(Box(Child<QLineEdit>(dialog, "biosFolderEdit")), "bios files/");
    EXPECT_EQ(Box(Child<QLineEdit>(dialog, "romFolderEdit")), "carts/");
}

TEST_F(EmulatorSettingsDialogTest, UseBiosAndModeAreRecognisedOnlyAsSpelled)
{
    struct Case {
        std::string usebios, mode;
        std::pair<int, int> items;
        std::string usebiosAfter, modeAfter;
    };
    const Case cases[] = {
        {"bios_fv", "fullscreen", {1, 1}, "bios_fv", "fullscreen"},
        {"BIOS_FV", "Fullscreen", {0, 0}, "bios_cv", "windowed"},
        {"bios_fv", "full screen", {1, 0}, "bios_fv", "windowed"},
        {"", "windowed", {0, 0}, "bios_cv", "windowed"},
        {"bios_cv", "fullscreen", {0, 1}, "bios_cv", "fullscreen"},
    };
    const auto content = [](const std::string& usebios, const std::string& mode) {
        return "[Bios]\npath=B/\nbios_cv=CV\nbios_fv=FV\nusebios=" + usebios + "\n[ROMs]\npath=R/\n[Video]\nmode=" + mode
            + "\n";
    };
    for (const Case& c : cases) {
        const std::string what = c.usebios + " / " + c.mode;
        WriteFile(file, content(c.usebios, c.mode));
        Open();
        EXPECT_EQ(Items(), c.items) << what;
        // A value not spelled as recognised is written back as its default.
        EXPECT_EQ(File(), content(c.usebiosAfter, c.modeAfter)) << what;
        dialog->hide();
    }
}

TEST_F(EmulatorSettingsDialogTest, OkWritesTheSixKeysAndLeavesEverythingElse)
{
    const std::string before =
        "# comment\n[Bios]\npath=B/\nbios_cv=OTHER.ROM\nbios_fv=OTHERFV.ROM\nusebios=bios_cv\nextra=keep me\n\n"
        "[ROMs]\npath=R/\n[Video]\nmode=windowed\nscale=2\n[Sound]\nvolume = 7 ; loud\n";
    WriteFile(file, before);

    // Cancel, Escape and the close box write nothing: other BIOS names stay.
    const std::pair<const char*, std::function<void()>> cancels[] = {
        {"Cancel", [&] { Child<QPushButton>(dialog, "cancelButton")->click(); }},
        {"Escape", [&] {
             Child<QLineEdit>(dialog, "biosFolderEdit")->setFocus();
             PressKey(Child<QLineEdit>(dialog, "biosFolderEdit"), Qt::Key_Escape);
         }},
        {"close box", [&] { dialog->close(); }},
    };
    for (const auto& [how, cancel] : cancels) {
        Open();
        EXPECT_EQ(File(), before) << how << ": the showing found every key, other BIOS names too";
        Child<QLineEdit>(dialog, "romFolderEdit")->setText(QStringLiteral("changed/"));
        Child<QRadioButton>(dialog, "biosGroupItem1")->setChecked(true);
        cancel();
        EXPECT_TRUE(dialog->isHidden()) << how;
        EXPECT_TRUE(main->isVisible()) << how;
        EXPECT_EQ(File(), before) << how;
    }

    Open();
    Child<QLineEdit>(dialog, "romFolderEdit")->setText(QStringLiteral("C:/Carts"));
    Child<QLineEdit>(dialog, "biosFolderEdit")->setText(QStringLiteral("D:\\bios"));
    Child<QRadioButton>(dialog, "biosGroupItem1")->setChecked(true);
    Child<QRadioButton>(dialog, "screenModeGroupItem1")->setChecked(true);
    Child<QPushButton>(dialog, "okButton")->click();
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(File(),
              "# comment\n[Bios]\npath=D:\\bios\nbios_cv=BIOSCV.ROM\nbios_fv=BIOS.ROM\nusebios=bios_fv\nextra=keep me\n\n"
              "[ROMs]\npath=C:/Carts\n[Video]\nmode=fullscreen\nscale=2\n[Sound]\nvolume = 7 ; loud\n");
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_TRUE(main->isVisible());

    // And back to item 0 of both.
    Open();
    Child<QRadioButton>(dialog, "biosGroupItem0")->setChecked(true);
    Child<QRadioButton>(dialog, "screenModeGroupItem0")->setChecked(true);
    Child<QPushButton>(dialog, "okButton")->click();
    EXPECT_EQ(IniReadString(file, "Bios", "usebios", ""), "bios_cv");
    EXPECT_EQ(IniReadString(file, "Video", "mode", ""), "windowed");
}

// Notepad's "Unicode" and PowerShell 5.1's '>' save UTF-16 LE with its
// mark, which FunnyMu reads as Windows' profile functions do: the showing
// finds the file's values and writes nothing; OK stores the new ones in
// UTF-16, in place.
TEST_F(EmulatorSettingsDialogTest, AFileInUtf16ShowsItsValuesAndOkStoresInUtf16)
{
    const auto content = [](std::u16string_view roms, std::u16string_view mode) {
        return Utf16LeFile(u"; FunnyMu\r\n[Bios]\r\npath=BIOS \u00C9t\u00E9/\r\nbios_cv=BIOSCV.ROM\r\nbios_fv=BIOS.ROM\r\n"
                           u"usebios=bios_fv\r\n[ROMs]\r\npath=" + std::u16string(roms) + u"\r\n[Video]\r\nmode="
                           + std::u16string(mode) + u"\r\n");
    };
    const std::string before = content(u"\u03A9mega/", u"windowed");
    WriteFile(file, before);
    Open();
    EXPECT_EQ(Box(Child<QLineEdit>(dialog, "biosFolderEdit")), "BIOS \xC3\x89t\xC3\xA9/");
    EXPECT_EQ(Box(Child<QLineEdit>(dialog, "romFolderEdit")), "\xCE\xA9mega/");
    EXPECT_EQ(Items(), std::make_pair(1, 0));
    EXPECT_EQ(File(), before);

    Child<QLineEdit>(dialog, "romFolderEdit")->setText(QStringLiteral(u"Cr\u00E8me/"));
    Child<QRadioButton>(dialog, "screenModeGroupItem1")->setChecked(true);
    Child<QPushButton>(dialog, "okButton")->click();
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(File(), content(u"Cr\u00E8me/", u"fullscreen"));
}

TEST_F(EmulatorSettingsDialogTest, OkChecksTheRomFolderThenTheBiosFolder)
{
    struct Case {
        QString rom, bios, message;
    };
    const QString noRoms = QStringLiteral("Please set folder where ROMs are stored.");
    const QString noBios = QStringLiteral("Please set folder where BIOSes are stored.");
    const Case cases[] = {{"", "", noRoms}, {"", "B/", noRoms}, {"R/", "", noBios}};
    Open();
    const std::string before = File();
    for (const Case& c : cases) {
        log.messages.clear();
        Child<QLineEdit>(dialog, "romFolderEdit")->setText(c.rom);
        Child<QLineEdit>(dialog, "biosFolderEdit")->setText(c.bios);
        Child<QPushButton>(dialog, "okButton")->click();
        ASSERT_EQ(log.messages.size(), 1u) << c.message.toStdString();
        EXPECT_EQ(log.messages[0].kind, "validation");
        EXPECT_EQ(log.messages[0].title, QStringLiteral("Error"));
        EXPECT_EQ(log.messages[0].text, c.message);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(main->isVisible());
        EXPECT_EQ(File(), before);
    }
}

TEST_F(EmulatorSettingsDialogTest, TheFileNameIsFunnyMuPathFollowedDirectlyByFunnyMuIni)
{
    TempDir cwdDir;
    fs::create_directory(cwdDir.file("emu"));
    WorkingFolder cwd(cwdDir.path());
    ASSERT_TRUE(cwd.ok());
    struct Case {
        std::string funnyMuPath, name, onDisk;
    };
    const Case cases[] = {
        {"", "FunnyMu.ini", cwdDir.file("FunnyMu.ini")},  // no folder part: the working directory
        {"emu/", "emu/FunnyMu.ini", cwdDir.file("emu/FunnyMu.ini")},
        {cwdDir.file("emu"), cwdDir.file("emuFunnyMu.ini"), cwdDir.file("emuFunnyMu.ini")},
    };
    for (const Case& c : cases) {
        FunnyMuPath = c.funnyMuPath;
        Open();
        EXPECT_EQ(ReadFile(c.onDisk), NewFileText(kNewFile)) << c.onDisk;
        // OK writes to the file of this showing, even after FunnyMuPath changed.
        FunnyMuPath = emu.path();
        TakeFunnyMuPath();
        Child<QLineEdit>(dialog, "romFolderEdit")->setText(QStringLiteral("mine/"));
        Child<QPushButton>(dialog, "okButton")->click();
        EXPECT_EQ(IniReadString(c.onDisk, "ROMs", "path", ""), "mine/") << c.onDisk;
    }
    EXPECT_FALSE(FileExists(file));
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(EmulatorSettingsDialogTest, AMissingEmulatorFolderGivesTheWriteError)
{
    FunnyMuPath = emu.file("missing/");
    const QString error =
        ToQ(WithFullStop(UnableToWriteMessage(emu.file("missing/FunnyMu.ini"), WriteFailure::NoFolder)));
    Child<QLineEdit>(dialog, "romFolderEdit")->setText(QStringLiteral("old roms/"));
    Child<QLineEdit>(dialog, "biosFolderEdit")->setText(QStringLiteral("old bios/"));
    Open();
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].kind, "error");
    EXPECT_EQ(log.messages[0].title, QStringLiteral("Zelvani User Interface"));
    EXPECT_EQ(log.messages[0].text, error);
    // The show stopped at its first write: the boxes keep what they showed.
    EXPECT_EQ(Box(Child<QLineEdit>(dialog, "biosFolderEdit")), "old bios/");
    EXPECT_EQ(Box(Child<QLineEdit>(dialog, "romFolderEdit")), "old roms/");
    EXPECT_TRUE(dialog->isVisible());

    Child<QPushButton>(dialog, "okButton")->click();
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[1].text, error);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(fs::exists(emu.file("missing")));

    // Once the folder is there, OK writes the boxes as they stood.
    fs::create_directory(emu.file("missing"));
    Child<QPushButton>(dialog, "okButton")->click();
    EXPECT_EQ(log.messages.size(), 2u);
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_EQ(IniReadString(emu.file("missing/FunnyMu.ini"), "ROMs", "path", ""), "old roms/");
    EXPECT_EQ(IniReadString(emu.file("missing/FunnyMu.ini"), "Bios", "path", ""), "old bios/");
}

TEST_F(EmulatorSettingsDialogTest, AGroupLeftWithNoChoiceKeepsItsKeyAsItIs)
{
    // The show fails at its first write: neither radio group ever got an item.
    FunnyMuPath = emu.file("later/");
    Open();
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(Items(), std::make_pair(-1, -1));

    // The folder appears before OK; the user never chose a BIOS or a mode.
    fs::create_directory(emu.file("later"));
    const std::string later = emu.file("later/FunnyMu.ini");
    WriteFile(later, "[Bios]\nusebios=bios_cv\n[Video]\nmode=windowed\n");
    Child<QLineEdit>(dialog, "romFolderEdit")->setText(QStringLiteral("R/"));
    Child<QLineEdit>(dialog, "biosFolderEdit")->setText(QStringLiteral("B/"));
    Child<QPushButton>(dialog, "okButton")->click();
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_EQ(ReadFile(later),
              "[Bios]\nusebios=bios_cv\npath=B/\nbios_cv=BIOSCV.ROM\nbios_fv=BIOS.ROM\n[Video]\nmode=windowed\n"
              "[ROMs]\npath=R/\n");
}

TEST_F(EmulatorSettingsDialogTest, LongValuesAreShownAndStoredWhole)
{
    // Longer than a line edit's default limit of 32,767 characters.
    const std::string bios(40000, 'b'), roms(33000, 'r');
    WriteFile(file, "[Bios]\npath=" + bios + "\nbios_cv=BIOSCV.ROM\nbios_fv=BIOS.ROM\nusebios=bios_cv\n[ROMs]\npath=" + roms
                        + "\n[Video]\nmode=windowed\n");
    const std::string before = File();
    Open();
    EXPECT_EQ(Box(Child<QLineEdit>(dialog, "biosFolderEdit")), bios);
    EXPECT_EQ(Box(Child<QLineEdit>(dialog, "romFolderEdit")), roms);
    Child<QPushButton>(dialog, "okButton")->click();
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(File(), before);

    // Typed text is not cut either.
    const std::string typed(50000, 't');
    Open();
    Child<QLineEdit>(dialog, "romFolderEdit")->setText(ToQ(typed));
    Child<QPushButton>(dialog, "okButton")->click();
    EXPECT_EQ(IniReadString(file, "ROMs", "path", ""), typed);
}

TEST_F(EmulatorSettingsDialogTest, AWriteFailingMidShowLeavesTheLaterControlsAsTheyWere)
{
    if (!CanMakeImmutable(emu.path()))
        GTEST_SKIP() << "cannot make a file read-only for root here (no chattr +i)";
    WriteFile(file, "[Bios]\npath=B1/\nbios_cv=CV\nbios_fv=FV\nusebios=bios_cv\n[ROMs]\npath=R1/\n[Video]\nmode=fullscreen\n");
    Open();
    dialog->hide();
    // No ROM folder now: step 7 has to write its default, and cannot.
    const std::string second = "[Bios]\npath=B2/\nbios_cv=CV\nbios_fv=FV\nusebios=bios_fv\n[Video]\nmode=windowed\n";
    WriteFile(file, second);
    ImmutableGuard readOnly(file);
    ASSERT_TRUE(readOnly.on());
    Open();
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].text, ToQ(WithFullStop(UnableToWriteMessage(file, WriteFailure::Immutable))));
    EXPECT_EQ(Box(Child<QLineEdit>(dialog, "biosFolderEdit")), "B2/");  // steps before the failure ran
    EXPECT_EQ(dialog->BiosItemIndex(), 1);
    EXPECT_EQ(Box(Child<QLineEdit>(dialog, "romFolderEdit")), "R1/");  // the later ones did not
    EXPECT_EQ(dialog->ScreenModeItemIndex(), 1);
    EXPECT_EQ(File(), second);
}

TEST_F(EmulatorSettingsDialogTest, BrowseFillsTheBoxesFromTheirOwnPickers)
{
    WriteFile(file, "[Bios]\npath=D:\\bios\nbios_cv=CV\nbios_fv=FV\nusebios=bios_cv\n[ROMs]\npath=R/\n[Video]\nmode=windowed\n");
    const std::string before = File();
    Open();
    PickerScript picker;
    Child<QLineEdit>(dialog, "biosFolderEdit")->setText(QStringLiteral("typed"));
    picker.Cancel();
    Child<QToolButton>(dialog, "biosFolderBrowse")->click();
    EXPECT_EQ(Box(Child<QLineEdit>(dialog, "biosFolderEdit")), StoredFormOfBackslashFolder("D", "bios"));
    picker.Accept(emu.file("carts"));
    Child<QToolButton>(dialog, "romFolderBrowse")->click();
    EXPECT_EQ(Box(Child<QLineEdit>(dialog, "romFolderEdit")), emu.file("carts/"));
    ASSERT_EQ(picker.calls.size(), 2u);
    EXPECT_EQ(picker.calls[0].headline, QStringLiteral("Please locate the folder where the BIOS images are stored"));
    EXPECT_EQ(picker.calls[0].openedOn, "D:\\bios");
    EXPECT_EQ(picker.calls[1].headline, QStringLiteral("Please locate ROMs folder"));
    EXPECT_EQ(picker.calls[1].openedOn, "R/");
    EXPECT_EQ(File(), before);
}

// A folder FunnyMu.ini cannot hold (one pasted with a line break) is refused
// by its box before anything is written: the file keeps every byte.
TEST_F(EmulatorSettingsDialogTest, AFolderTheFileCannotHoldIsRefusedAndNothingIsWritten)
{
    struct Case {
        std::string rom, bios;
        const char* box;
        QString message;
    };
    const QString reason = QStringLiteral(": a settings file cannot hold a line break.");
    const Case cases[] = {
        {"C:/Carts/\n", "B/", "romFolderEdit", "\"Folder where ROMs are stored\"" + reason},
        {"C:/Carts/", "D:\\bios\r\n", "biosFolderEdit", "\"Folder where BIOSes are stored\"" + reason},
        {"R/\r", "B/\n", "romFolderEdit", "\"Folder where ROMs are stored\"" + reason},  // the boxes' order
    };
    WriteFile(file, "[Bios]\npath=B/\nbios_cv=BIOSCV.ROM\nbios_fv=BIOS.ROM\nusebios=bios_cv\n[ROMs]\npath=R/\n"
                    "[Video]\nmode=windowed\n");
    const std::string before = File();
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        log.messages.clear();
        Child<QLineEdit>(dialog, "romFolderEdit")->setText(ToQ(c.rom));
        Child<QLineEdit>(dialog, "biosFolderEdit")->setText(ToQ(c.bios));
        Child<QRadioButton>(dialog, "biosGroupItem1")->setChecked(true);
        Child<QRadioButton>(dialog, "screenModeGroupItem1")->setChecked(true);
        Child<QPushButton>(dialog, "okButton")->click();
        ExpectRefusedBox(log, dialog, c.box, c.message);
        EXPECT_FALSE(main->isVisible());
        EXPECT_EQ(File(), before);
    }
    // Mended, the same OK stores everything.
    log.messages.clear();
    Child<QLineEdit>(dialog, "romFolderEdit")->setText(QStringLiteral("C:/Carts/"));
    Child<QLineEdit>(dialog, "biosFolderEdit")->setText(QStringLiteral("B/"));
    Child<QPushButton>(dialog, "okButton")->click();
    EXPECT_TRUE(log.messages.empty());
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_EQ(File(), "[Bios]\npath=B/\nbios_cv=BIOSCV.ROM\nbios_fv=BIOS.ROM\nusebios=bios_fv\n[ROMs]\npath=C:/Carts/\n"
                      "[Video]\nmode=fullscreen\n");
}

// A write the system refuses is told as "Unable to write to" the file, with
// the system's reason on a line of its own, and changes nothing.
TEST_F(EmulatorSettingsDialogTest, AWriteTheSystemRefusesIsToldWithItsReason)
{
    // A folder where the file should be: the showing's first write fails.
    fs::create_directories(emu.file("folder/FunnyMu.ini"));
    FunnyMuPath = emu.file("folder/");
    Open();
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].kind, "error");
    EXPECT_EQ(log.messages[0].text,
              ToQ(WithFullStop(UnableToWriteMessage(emu.file("folder/FunnyMu.ini"), WriteFailure::FolderInPlace))));
    EXPECT_TRUE(fs::is_directory(emu.file("folder/FunnyMu.ini")));
    dialog->hide();

    // A disk that fills up, then one mounted read-only: OK's first write fails.
    fs::create_directory(emu.file("disk"));
    ScratchMount disk(emu.file("disk"), 64 * 1024);
    if (!disk.on())
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    FunnyMuPath = emu.file("disk/");
    log.messages.clear();
    Open();  // the showing completes the file while there is room
    ASSERT_TRUE(log.messages.empty());
    const std::string ini = emu.file("disk/FunnyMu.ini");
    const std::string before = ReadFile(ini);
    ASSERT_TRUE(disk.Fill("filler"));
    const std::pair<const char*, std::function<bool()>> disks[] = {
        {"No space left on device", [] { return true; }},
        {"Read-only file system", [&] { return disk.MakeReadOnly(); }},
    };
    for (const auto& [reason, make] : disks) {
        SCOPED_TRACE(reason);
        ASSERT_TRUE(make());
        log.messages.clear();
        Child<QLineEdit>(dialog, "romFolderEdit")->setText(QStringLiteral("C:/Carts/"));
        Child<QPushButton>(dialog, "okButton")->click();
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0].kind, "error");
        EXPECT_EQ(log.messages[0].title, QStringLiteral("Zelvani User Interface"));
        EXPECT_EQ(log.messages[0].text, ToQ("Unable to write to " + ini + "\n" + reason + "."));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(ReadFile(ini), before);
    }
}
