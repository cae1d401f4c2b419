// Folder names outside ASCII through both settings dialogs, each browse
// button driving the real picker window: the picker opens on the stored
// folder, the box shows the picked folder's real name, and OK stores a name
// that leads back to that folder (on Windows, in the INI code page: the
// folder's short name where the code page cannot hold the long one).
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>

#include "SettingsDialogTestKit.h"
#include "SystemForms.h"
#include "core/Ini.h"
#include "core/PathForm.h"
#include "ui/EmulatorSettingsDialog.h"
#include "ui/FrontEndSettingsDialog.h"
#include "launch/QtText.h"
#include "ui/Session.h"

namespace fs = std::filesystem;
using namespace zel;
using namespace zel::test;

namespace {

fs::path Utf8Path(const std::string& name)
{
    return fs::path(std::u8string(name.begin(), name.end()));
}

// Both name one folder (a short name and its long one among them).
bool SameFolder(const std::string& a, const std::string& b)
{
    const auto full = [](const std::string& name) {
        return QDir::cleanPath(QDir::fromNativeSeparators(FileNameText(FullFolderName(name))));
    };
    return QFileInfo(FileNameText(a)).isDir() && full(a) == full(b);
}

// One browse button of one dialog and the key its box is stored in.
struct BrowseCase {
    const char* dialog;
    const char* button;
    const char* box;
    const char* section;
    const char* key;
};

class FolderNamesTest : public ::testing::TestWithParam<BrowseCase> {
protected:
    FolderNamesTest()
    {
        fs::create_directories(Utf8Path(latin));
        fs::create_directories(Utf8Path(greek));
    }

    // Shows the case's dialog over a settings file that holds `stored`.
    void Open(const std::string& stored)
    {
        const BrowseCase& c = GetParam();
        if (IsFrontEnd()) {  // OK needs a ROM folder
            IniWriteString(IniFile(), "Interface", "rompath", "ROMS/");
            IniWriteString(IniFile(), "Interface", "funnymupath", "./");
        }
        IniWriteString(IniFile(), c.section, c.key, stored);
        // The session reads and stores both dialogs' values; the emulator's
        // file lies in the emulator folder, beside Zelvani.ini.
        if (!IsFrontEnd())
            IniWriteString(dir.file("Zelvani.ini"), "Interface", "funnymupath", dir.path());
        session_ = std::make_unique<Session>(dir.file("Zelvani.ini"), DialogDesktop(log));
        session_->Start();
        if (IsFrontEnd()) {
            session_->ConfigureFrontEnd();
            dialog_ = session_->FrontEndDialog();
        } else {
            session_->ConfigureEmulator();
            dialog_ = session_->EmulatorDialog();
        }
        ASSERT_TRUE(dialog_->isVisible());
    }

    bool IsFrontEnd() const { return std::string(GetParam().dialog) == "Zelvani.ini"; }
    std::string IniFile() const { return dir.file(GetParam().dialog); }
    std::string Stored() const { return IniReadString(IniFile(), GetParam().section, GetParam().key, ""); }
    QLineEdit* Box() const { return Child<QLineEdit>(dialog_, GetParam().box); }

    // Browses with the real picker: `opened` gets the folder it opened on,
    // then `pick` is accepted.
    void Browse(std::string& opened, const std::string& pick)
    {
        WhenPickerOpens([&](FolderPickerWindow& window) {
            opened = window.SelectedFolder();
            ASSERT_TRUE(window.SelectFolder(pick));
            window.accept();
        });
        Child<QToolButton>(dialog_, GetParam().button)->click();
    }

    void Ok() { Child<QPushButton>(dialog_, "okButton")->click(); }

    TempDir dir;
    const std::string latin = dir.file("\xC3\x89mulateurs");                                  // Émulateurs
    const std::string greek = dir.file("\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC");  // Ελληνικά
    MessageLog log;
    std::unique_ptr<Session> session_;
    SettingsDialog* dialog_ = nullptr;
};

}  // namespace

TEST_P(FolderNamesTest, ThePickerOpensOnTheStoredFolderAndOkStoresThePickedOne)
{
    ASSERT_NO_FATAL_FAILURE(Open(NormaliseFolderPath(SystemForm(latin))));

    // A name the code page holds: shown and stored as it is.
    std::string opened;
    Browse(opened, latin);
    EXPECT_EQ(opened, SystemForm(latin));
    const std::string latinForm = NormaliseFolderPath(SystemForm(latin));
    EXPECT_EQ(Box()->text(), ToQ(latinForm));
    Ok();
    EXPECT_TRUE(log.messages.empty()) << log.messages.front().text.toStdString();
    EXPECT_EQ(Stored(), latinForm);

    // One it may not hold: the box shows the real name, and what is stored
    // leads to that folder, without a question mark standing in for a letter.
    ASSERT_NO_FATAL_FAILURE(Open(latinForm));
    Browse(opened, greek);
    EXPECT_EQ(opened, SystemForm(latin));
    const std::string greekForm = NormaliseFolderPath(SystemForm(greek));
    EXPECT_EQ(Box()->text(), ToQ(greekForm));
    Ok();
    EXPECT_TRUE(log.messages.empty()) << log.messages.front().text.toStdString();
    const std::string stored = Stored();
    EXPECT_EQ(stored.find('?'), std::string::npos) << stored;
    EXPECT_EQ(stored.back(), '/');
    EXPECT_TRUE(SameFolder(stored, greek)) << stored;
    if (IniCanRepresent(IniFile(), greekForm)) {
        EXPECT_EQ(stored, greekForm);
    }

    // The picker opens on that stored folder, whatever form it was stored in.
    ASSERT_NO_FATAL_FAILURE(Open(stored));
    Browse(opened, latin);
    EXPECT_TRUE(SameFolder(opened, greek)) << opened;
}

#ifdef _WIN32
// Elsewhere a settings file holds any name.
TEST_P(FolderNamesTest, ATypedNameTheFileCannotHoldAndNoFolderStandsBehindIsRefused)
{
    const std::string missing = greek + "-none/";
    ASSERT_NO_FATAL_FAILURE(Open("ROMS/"));
    ASSERT_FALSE(IniCanRepresent(IniFile(), missing));
    const std::string before = ReadFile(IniFile());
    Box()->setText(ToQ(missing));
    Ok();
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_NE(log.messages[0].text.toStdString().find("cannot represent"), std::string::npos)
        << log.messages[0].text.toStdString();
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(ReadFile(IniFile()), before);
}
#endif

INSTANTIATE_TEST_SUITE_P(
    BothDialogsBothButtons, FolderNamesTest,
    ::testing::Values(BrowseCase{"Zelvani.ini", "romFolderBrowse", "romFolderEdit", "Interface", "rompath"},
                      BrowseCase{"Zelvani.ini", "emulatorFolderBrowse", "emulatorFolderEdit", "Interface", "funnymupath"},
                      BrowseCase{"FunnyMu.ini", "biosFolderBrowse", "biosFolderEdit", "BIOS", "path"},
                      BrowseCase{"FunnyMu.ini", "romFolderBrowse", "romFolderEdit", "ROMs", "path"}),
    [](const ::testing::TestParamInfo<BrowseCase>& info) {
        return std::string(info.param.dialog[0] == 'Z' ? "FrontEnd_" : "Emulator_") + info.param.button;
    });
