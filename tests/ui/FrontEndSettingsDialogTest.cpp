// "Configure Zelvani-UI" in its session, which reads the folders for each
// showing and stores what OK reports: showing, OK, the ways of cancelling,
// the browse buttons and a settings file that cannot be written (its fixed
// layout is in SettingsDialogLayoutTest.cpp).
#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <filesystem>
#include <iostream>
#include <gtest/gtest.h>
#ifdef _WIN32
#include "helpers/HeldFile.h"
#include "platform/WinText.h"
#endif

#include "SettingsDialogTestKit.h"
#include "SystemForms.h"
#include "core/ErrorText.h"
#include "core/Ini.h"
#include "helpers/Fixtures.h"
#include "launch/QtText.h"
#include "ui/FrontEndSettingsDialog.h"
#include "ui/MainWindow.h"
#include "ui/RomListModel.h"
#include "ui/RomTable.h"
#include "ui/Session.h"

using namespace zel;
using namespace zel::test;

namespace {

// Records the keys that reach a widget, and takes them away from it, as a
// control that handles a key itself would.
class KeySpy : public QObject {
public:
    std::vector<int> keys;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        keys.push_back(static_cast<QKeyEvent*>(event)->key());
        return true;
    }
};

class FrontEndSettingsDialogTest : public ::testing::Test {
protected:
    FrontEndSettingsDialogTest() { Restart(); }

    // A new session: start-up leaves "ROMS/" and "./" in use; its settings
    // file is then removed, and each test writes the one it needs.
    void Restart()
    {
        session = std::make_unique<Session>(IniFileName, DialogDesktop(log));
        session->Start();
        std::filesystem::remove(IniFileName);
        dialog = session->FrontEndDialog();
        main = session->Main();
        // Each rebuild of the list, and the ROM folder in use then.
        QObject::connect(main->Table()->Model(), &QAbstractItemModel::modelReset, main, [this] {
            ++scans;
            romPathAtScan = RomPath();
        });
    }

    // What the main window's command does: hide it, show the dialog.
    void Open()
    {
        main->show();
        session->ConfigureFrontEnd();
        ASSERT_TRUE(dialog->isVisible());
    }
    std::string Ini() const { return ReadFile(IniFileName); }
    // The folders in use.
    const std::string& RomPath() const { return session->Settings().romFolder; }
    const std::string& FunnyMuPath() const { return session->Settings().emulatorFolder; }
    void ExpectClosedAndMainBack(const char* how)
    {
        EXPECT_TRUE(dialog->isHidden()) << how;
        EXPECT_TRUE(main->isVisible()) << how;
    }

    TempDir dir;
    const std::string IniFileName = dir.file("Zelvani.ini");
    MessageLog log;
    std::unique_ptr<Session> session;
    FrontEndSettingsDialog* dialog = nullptr;
    MainWindow* main = nullptr;
    int scans = 0;
    std::string romPathAtScan;
};

}  // namespace

TEST_F(FrontEndSettingsDialogTest, ShowReadsBothKeysAfreshAsStoredWithNoDefault)
{
    struct Case {
        const char* file;  // nullptr: no settings file
        std::string rom, funnyMu;
    };
    const Case cases[] = {
        {nullptr, "", ""},
        {"[Interface]\nrompath=\nfunnymupath=./\n", "", "./"},
        {"[Other]\nrompath=X/\n", "", ""},
        {"[interface]\r\nROMPATH=D:\\emu\r\nfunnymupath=C:/Emu\r\n", "D:\\emu", "C:/Emu"},
    };
    for (const Case& c : cases) {
        const std::string what = c.file ? c.file : "no file";
        Restart();  // "ROMS/" and "./" in use, as start-up leaves them
        if (c.file)
            WriteFile(IniFileName, c.file);
        Open();
        EXPECT_EQ(RomPath(), c.rom) << what;
        EXPECT_EQ(FunnyMuPath(), c.funnyMu) << what;
        EXPECT_EQ(Child<FolderPicker>(dialog, "romFolderPicker")->Folder(), c.rom) << what;
        EXPECT_EQ(Child<FolderPicker>(dialog, "emulatorFolderPicker")->Folder(), c.funnyMu) << what;
        EXPECT_EQ(FromQ(Child<QLineEdit>(dialog, "romFolderEdit")->text()), c.rom) << what;
        EXPECT_EQ(FromQ(Child<QLineEdit>(dialog, "emulatorFolderEdit")->text()), c.funnyMu) << what;
        // Showing writes nothing.
        EXPECT_EQ(FileExists(IniFileName), c.file != nullptr) << what;
        if (c.file) {
            EXPECT_EQ(Ini(), c.file) << what;
        }
        dialog->hide();
    }
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(FrontEndSettingsDialogTest, OkIsRefusedWhileTheRomFolderBoxIsEmpty)
{
    Open();
    Child<QLineEdit>(dialog, "emulatorFolderEdit")->setText(QStringLiteral("C:/Emu/"));
    Child<QPushButton>(dialog, "okButton")->click();
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].kind, "validation");
    EXPECT_EQ(log.messages[0].title, QStringLiteral("Error"));
    EXPECT_EQ(log.messages[0].text, QStringLiteral("Please set folder where ROMs are stored."));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(FileExists(IniFileName));
    EXPECT_EQ(FunnyMuPath(), "");  // the emulator folder was not taken either
    EXPECT_EQ(scans, 0);
}

TEST_F(FrontEndSettingsDialogTest, OkStoresTheBoxesAsTheyStandThenRescansOnce)
{
    struct Case {
        std::string rom, funnyMu;
    };
    const Case cases[] = {
        {"   ", ""},                   // blanks pass the check; an empty emulator folder is allowed
        {" ROMS/ ", "./"},              // no trimming
        {"C:/Games/ROMs", "D:\\emu"},  // no trailing '/' added, nothing normalised
    };
    for (const Case& c : cases) {
        const std::string what = "rom \"" + c.rom + "\" funnymu \"" + c.funnyMu + "\"";
        WriteFile(IniFileName, "[Interface]\r\nfirstRun=0\r\n");
        scans = 0;
        Open();
        Child<QLineEdit>(dialog, "romFolderEdit")->setText(ToQ(c.rom));
        Child<QLineEdit>(dialog, "emulatorFolderEdit")->setText(ToQ(c.funnyMu));
        Child<QPushButton>(dialog, "okButton")->click();
        EXPECT_TRUE(log.messages.empty()) << what;
        EXPECT_EQ(RomPath(), c.rom) << what;
        EXPECT_EQ(FunnyMuPath(), c.funnyMu) << what;
        EXPECT_EQ(IniReadString(IniFileName, "Interface", "rompath", "?"), c.rom) << what;
        EXPECT_EQ(IniReadString(IniFileName, "Interface", "funnymupath", "?"), c.funnyMu) << what;
        // rompath first, then funnymupath, each appended to the section.
        const std::string ini = Ini();
        EXPECT_EQ(ini.rfind("[Interface]\r\nfirstRun=0\r\nrompath=", 0), 0u) << ini;
        EXPECT_LT(ini.find("rompath="), ini.find("funnymupath=")) << ini;
        EXPECT_EQ(scans, 1) << what;
        EXPECT_EQ(romPathAtScan, c.rom) << what;  // the list is rebuilt from the new folder
        ExpectClosedAndMainBack(what.c_str());
    }
    // The last case byte for byte: the rest of the file and its line ends kept.
    EXPECT_EQ(Ini(), "[Interface]\r\nfirstRun=0\r\nrompath=C:/Games/ROMs\r\nfunnymupath=D:\\emu\r\n");
}

TEST_F(FrontEndSettingsDialogTest, OkWithNothingChangedStillWritesBothKeysAndRescans)
{
    WriteFile(IniFileName, "[Interface]\nrompath=ROMS/\n");
    Open();
    Child<QPushButton>(dialog, "okButton")->click();
    EXPECT_EQ(Ini(), "[Interface]\nrompath=ROMS/\nfunnymupath=\n");
    EXPECT_EQ(scans, 1);
    ExpectClosedAndMainBack("OK");
}

TEST_F(FrontEndSettingsDialogTest, FolderNamesThatAreNotUtf8SurviveOkByteForByte)
{
    // Latin-1 and broken sequences, as an 8-bit system names its folders.
    const std::string rom = "/media/J\xf6rg/R\xc3OMs \xff\xfe/";
    const std::string funnyMu = "C:/Emu\x80\xe9/";
    WriteFile(IniFileName, "[Interface]\nrompath=" + rom + "\nfunnymupath=" + funnyMu + "\n");
    Open();
    EXPECT_EQ(Child<QLineEdit>(dialog, "romFolderEdit")->text(), ToQ(rom));  // shown as well as it can be
    Child<QPushButton>(dialog, "okButton")->click();
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(RomPath(), rom);
    EXPECT_EQ(FunnyMuPath(), funnyMu);
    EXPECT_EQ(Ini(), "[Interface]\nrompath=" + rom + "\nfunnymupath=" + funnyMu + "\n");
    EXPECT_EQ(romPathAtScan, rom);

    // Edited, the box stands for what it shows; a browse brings the picked bytes.
    Open();
    PickerScript picker;
    picker.Accept("/srv/\xe9mu");
    Child<QToolButton>(dialog, "emulatorFolderBrowse")->click();
    Child<QLineEdit>(dialog, "romFolderEdit")->setText(QStringLiteral("typed/"));
    Child<QPushButton>(dialog, "okButton")->click();
    EXPECT_EQ(IniReadString(IniFileName, "Interface", "rompath", "?"), "typed/");
    EXPECT_EQ(IniReadString(IniFileName, "Interface", "funnymupath", "?"), "/srv/\xe9mu/");
}

TEST_F(FrontEndSettingsDialogTest, CancelEscapeCloseBoxAndAnyHidingStoreNothing)
{
    const std::string stored = "[Interface]\nrompath=ROMS/\nfunnymupath=./\n";
    KeySpy spy;
    Child<QLineEdit>(dialog, "romFolderEdit")->installEventFilter(&spy);
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Cancel", [&] { Child<QPushButton>(dialog, "cancelButton")->click(); }},
        {"Escape", [&] {
             Child<QLineEdit>(dialog, "romFolderEdit")->setFocus();
             PressKey(Child<QLineEdit>(dialog, "romFolderEdit"), Qt::Key_Escape);
         }},
        {"Shift+Escape on a button", [&] {  // the button lets it pass on to the window
             Child<QPushButton>(dialog, "okButton")->setFocus();
             QTest::keyClick(Child<QPushButton>(dialog, "okButton"), Qt::Key_Escape, Qt::ShiftModifier);
         }},
        {"close box", [&] { dialog->close(); }},
        {"hide", [&] { dialog->hide(); }},
    };
    int endings = 0;
    QObject::connect(dialog, &QDialog::finished, dialog, [&endings](int result) {
        ++endings;
        EXPECT_EQ(result, QDialog::Rejected);
    });
    for (const auto& [how, way] : ways) {
        WriteFile(IniFileName, stored);
        Open();
        PickerScript picker;
        picker.Accept(dir.file("picked"));
        Child<QToolButton>(dialog, "romFolderBrowse")->click();
        Child<QLineEdit>(dialog, "emulatorFolderEdit")->setText(QStringLiteral("typed/"));
        spy.keys.clear();
        endings = 0;
        way();
        ExpectClosedAndMainBack(how);
        EXPECT_EQ(endings, 1) << how;  // one end, however it came
        EXPECT_EQ(Ini(), stored) << how;
        EXPECT_EQ(RomPath(), "ROMS/") << how;
        EXPECT_EQ(FunnyMuPath(), "./") << how;
        EXPECT_EQ(scans, 0) << how;
        if (std::string(how) == "Escape") {
            // The window saw Escape first (the box swallows it), and let it go on to the box.
            EXPECT_EQ(spy.keys, std::vector<int>{Qt::Key_Escape});
        }
        // The next showing loads the stored values again.
        session->ConfigureFrontEnd();
        EXPECT_EQ(Child<QLineEdit>(dialog, "romFolderEdit")->text(), QStringLiteral("ROMS/")) << how;
        EXPECT_EQ(Child<QLineEdit>(dialog, "emulatorFolderEdit")->text(), QStringLiteral("./")) << how;
        dialog->hide();
    }
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(FrontEndSettingsDialogTest, EnterPressesOnlyAFocusedButton)
{
    WriteFile(IniFileName, "[Interface]\nrompath=ROMS/\nfunnymupath=./\n");
    Open();
    Child<QLineEdit>(dialog, "romFolderEdit")->setFocus();
    PressKey(Child<QLineEdit>(dialog, "romFolderEdit"), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());  // no default button
    Child<QPushButton>(dialog, "okButton")->setFocus();
    PressKey(Child<QPushButton>(dialog, "okButton"), Qt::Key_Return);
    EXPECT_EQ(scans, 1);
    ExpectClosedAndMainBack("Enter on OK");
}

TEST_F(FrontEndSettingsDialogTest, BrowseReplacesTheBoxWithThePickersFolderInPathForm)
{
    WriteFile(IniFileName, "[Interface]\nrompath=D:\\emu\nfunnymupath=./\n");
    const std::string before = Ini();
    Open();
    PickerScript picker;

    // Cancelled: the folder loaded at show comes back over what was typed.
    Child<QLineEdit>(dialog, "romFolderEdit")->setText(QStringLiteral("typed"));
    picker.Cancel();
    Child<QToolButton>(dialog, "romFolderBrowse")->click();
    EXPECT_EQ(FromQ(Child<QLineEdit>(dialog, "romFolderEdit")->text()), StoredFormOfBackslashFolder("D", "emu"));

    // Two accepted browses, typing, then a cancel: the second folder.
    picker.Accept(dir.file("one"));
    Child<QToolButton>(dialog, "romFolderBrowse")->click();
    EXPECT_EQ(FromQ(Child<QLineEdit>(dialog, "romFolderEdit")->text()), dir.file("one/"));
    picker.Accept(dir.file("two"));
    Child<QToolButton>(dialog, "romFolderBrowse")->click();
    Child<QLineEdit>(dialog, "romFolderEdit")->setText(QStringLiteral("typed"));
    picker.Cancel();
    Child<QToolButton>(dialog, "romFolderBrowse")->click();
    EXPECT_EQ(FromQ(Child<QLineEdit>(dialog, "romFolderEdit")->text()), dir.file("two/"));

    picker.Accept("/");
    Child<QToolButton>(dialog, "romFolderBrowse")->click();
    EXPECT_EQ(Child<QLineEdit>(dialog, "romFolderEdit")->text(), QStringLiteral("/"));

    picker.Accept(dir.file("emu"));
    Child<QToolButton>(dialog, "emulatorFolderBrowse")->click();
    EXPECT_EQ(FromQ(Child<QLineEdit>(dialog, "emulatorFolderEdit")->text()), dir.file("emu/"));

    ASSERT_EQ(picker.calls.size(), 6u);
    const std::string openedOn[] = {"D:\\emu", "D:\\emu", dir.file("one"), dir.file("two"), dir.file("two"), "./"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(picker.calls[i].openedOn, openedOn[i]) << i;  // typed text never reaches the picker
        EXPECT_EQ(picker.calls[i].headline, i < 5 ? QStringLiteral("Please locate ROMs folder")
                                                  : QStringLiteral("Please locate folder FunnyMu folder"));
    }
    // Browsing stores nothing.
    EXPECT_EQ(Ini(), before);
    EXPECT_EQ(RomPath(), "D:\\emu");

    // The next showing opens the picker on the stored folder again.
    dialog->hide();
    session->ConfigureFrontEnd();
    picker.Cancel();
    Child<QToolButton>(dialog, "romFolderBrowse")->click();
    EXPECT_EQ(picker.calls.back().openedOn, "D:\\emu");
    EXPECT_EQ(FromQ(Child<QLineEdit>(dialog, "romFolderEdit")->text()), StoredFormOfBackslashFolder("D", "emu"));
}

TEST_F(FrontEndSettingsDialogTest, EscapeInTheOpenPickerClosesOnlyThePicker)
{
    std::filesystem::create_directory(dir.file("roms"));
    WriteFile(IniFileName, "[Interface]\nrompath=" + dir.file("roms") + "\nfunnymupath=./\n");
    Open();
    Child<QLineEdit>(dialog, "romFolderEdit")->setText(QStringLiteral("typed"));
    bool pickerOpen = false;
    WhenPickerOpens([&](FolderPickerWindow& picker) {
        pickerOpen = picker.isVisible();
        EXPECT_EQ(picker.parentWidget(), dialog);  // the real picker, over this dialog
        EXPECT_EQ(picker.SelectedFolder(), SystemForm(dir.file("roms")));
        PressKey(PickerTree(&picker), Qt::Key_Escape);
    });
    Child<QToolButton>(dialog, "romFolderBrowse")->click();
    EXPECT_TRUE(pickerOpen);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(FromQ(Child<QLineEdit>(dialog, "romFolderEdit")->text()), dir.file("roms/"));  // the cancelled browse still fills the box
}

TEST_F(FrontEndSettingsDialogTest, LongValuesAreShownAndStoredWhole)
{
    // Longer than a line edit's default limit of 32,767 characters.
    const std::string rom(40000, 'r'), funnyMu(32768, 'f');
    const std::string stored = "[Interface]\nrompath=" + rom + "\nfunnymupath=" + funnyMu + "\n";
    WriteFile(IniFileName, stored);
    Open();
    EXPECT_EQ(FromQ(Child<QLineEdit>(dialog, "romFolderEdit")->text()), rom);
    EXPECT_EQ(FromQ(Child<QLineEdit>(dialog, "emulatorFolderEdit")->text()), funnyMu);
    Child<QPushButton>(dialog, "okButton")->click();
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(RomPath(), rom);
    EXPECT_EQ(Ini(), stored);
}

TEST_F(FrontEndSettingsDialogTest, ASettingsFileThatCannotBeWrittenKeepsTheDialogOpen)
{
    const std::string stored = "[Interface]\nrompath=ROMS/\nfunnymupath=./\n";
    WriteFile(IniFileName, stored);
    if (!CanMakeImmutable(dir.path()))
        GTEST_SKIP() << "cannot make a file read-only for root here (no chattr +i)";
    Open();
    Child<QLineEdit>(dialog, "romFolderEdit")->setText(QStringLiteral("NEW/"));
    ImmutableGuard readOnly(IniFileName);
    ASSERT_TRUE(readOnly.on());
    Child<QPushButton>(dialog, "okButton")->click();
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].kind, "error");
    EXPECT_EQ(log.messages[0].title, QStringLiteral("Zelvani User Interface"));
    EXPECT_EQ(log.messages[0].text, ToQ(WithFullStop(UnableToWriteMessage(IniFileName, WriteFailure::Immutable))));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(scans, 0);
    EXPECT_EQ(RomPath(), "NEW/");  // taken before the write failed
    EXPECT_EQ(Ini(), stored);
}


// A folder Zelvani.ini cannot hold (one pasted with a line break) is refused
// by its box before anything is taken or written.
TEST_F(FrontEndSettingsDialogTest, AFolderTheFileCannotHoldIsRefusedAndNothingIsWritten)
{
    struct Case {
        std::string rom, funnyMu;
        const char* box;
        QString message;
    };
    const QString reason = QStringLiteral(": a settings file cannot hold a line break.");
    const Case cases[] = {
        {dir.file("roms/") + "\n", "./", "romFolderEdit", "\"Folder where ROMs are stored\"" + reason},
        {"ROMS/", "C:/Emu/\r\n", "emulatorFolderEdit", "\"Folder where FunnyMu.exe is stored\"" + reason},
        {"a\rb", "C:/Emu/\n", "romFolderEdit", "\"Folder where ROMs are stored\"" + reason},
    };
    const std::string stored = "[Interface]\nrompath=ROMS/\nfunnymupath=./\n";
    WriteFile(IniFileName, stored);
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        log.messages.clear();
        Child<QLineEdit>(dialog, "romFolderEdit")->setText(ToQ(c.rom));
        Child<QLineEdit>(dialog, "emulatorFolderEdit")->setText(ToQ(c.funnyMu));
        Child<QPushButton>(dialog, "okButton")->click();
        ExpectRefusedBox(log, dialog, c.box, c.message);
        EXPECT_FALSE(main->isVisible());
        EXPECT_EQ(Ini(), stored);
        EXPECT_EQ(RomPath(), "ROMS/");  // nothing taken either
        EXPECT_EQ(FunnyMuPath(), "./");
        EXPECT_EQ(scans, 0);
    }
}

namespace {

// The settings file made unreadable while it stays: on Windows held by
// another program (`way` 0: an open that shares no reading; 1: a lock on
// all its bytes), elsewhere by a folder in its place (root may read any
// file). reason: the system's word for it.
class UnreadableFile {
public:
    UnreadableFile(const std::string& file, int way)
#ifdef _WIN32
        : other_(file, way == 0 ? HeldByAnotherProgram::Way::ShareNothing : HeldByAnotherProgram::Way::LockAllBytes)
    {
        held_ = other_.held();
        keepsReadersOut_ = other_.keepsReadersOut();
        reason = platform::win::ErrorMessage(other_.readError());
    }
#else
    {
        (void)way;
        std::filesystem::remove(file);
        held_ = std::filesystem::create_directory(file);
        reason = "Is a directory";
    }
#endif
    bool held() const { return held_; }
    // Wine lets readers past another program's lock on the bytes.
    bool keepsReadersOut() const { return keepsReadersOut_; }

    std::string reason;

private:
#ifdef _WIN32
    HeldByAnotherProgram other_;
#endif
    bool held_ = false;
    bool keepsReadersOut_ = true;
};

QWidget* VisibleWindow(const char* name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QString::fromLatin1(name) && window->isVisible())
            return window;
    return nullptr;
}

}  // namespace

// A settings file that is there but cannot be read reads as empty: each
// showing of Configure Zelvani-UI and Configure MAME says so, with the
// system's reason, and the boxes show what is in use, not empty boxes.
TEST_F(FrontEndSettingsDialogTest, AFileThatCannotBeReadIsToldAtEachShowing)
{
#ifdef _WIN32
    const int ways[] = {0, 1};
#else
    const int ways[] = {0};
#endif
    for (int way : ways) {
        SCOPED_TRACE(way);
        // In use: "ROMS/" and "./", and a MAME program that is not there (no
        // MAME is asked about the BIOS).
        const std::string inUseMame = dir.file("in-use-mame");
        WriteFile(IniFileName, "[MAME]\nprogram=" + inUseMame + "\n");
        Restart();
        WriteFile(IniFileName, "[Interface]\nrompath=STORED/\nfunnymupath=./\n[MAME]\nprogram=stored-mame\n");
        const UnreadableFile held(IniFileName, way);
        ASSERT_TRUE(held.held());
        if (!held.keepsReadersOut()) {
            std::cout << "[   NOTE   ] way " << way << ": this system lets readers past it (Wine does a lock)\n";
            continue;
        }
        ASSERT_FALSE(held.reason.empty());
        const QString told = ToQ("Unable to read " + IniFileName + ": " + held.reason);
        log.messages.clear();

        Open();
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0].kind, "error");
        EXPECT_EQ(log.messages[0].text, told.endsWith('.') ? told : told + '.');
        EXPECT_TRUE(dialog->isVisible()) << "the box comes over the dialog";
        EXPECT_EQ(Child<QLineEdit>(dialog, "romFolderEdit")->text(), QStringLiteral("ROMS/"));
        EXPECT_EQ(Child<QLineEdit>(dialog, "emulatorFolderEdit")->text(), QStringLiteral("./"));
        EXPECT_EQ(RomPath(), "ROMS/") << "the folders in use stay";
        dialog->hide();

        session->ConfigureMame();
        QWidget* mame = VisibleWindow("mameSettingsDialog");
        ASSERT_NE(mame, nullptr);
        ASSERT_EQ(log.messages.size(), 2u);
        EXPECT_EQ(log.messages[1].text, log.messages[0].text);
        EXPECT_EQ(Child<QLineEdit>(mame, "programEdit")->text(), ToQ(inUseMame)) << "the program in use stays";
        mame->hide();
    }
}
