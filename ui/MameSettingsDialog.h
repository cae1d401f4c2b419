// "Configure MAME": which emulator starts the games, and how MAME runs. It
// shows the settings it is given and reports the ones the user chose; the
// session reads and stores them. A line under the BIOS folder says whether
// MAME itself finds the chosen system's BIOS there, with a button beside it
// that installs one; a note says how to start play on the chosen system.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "SettingsDialog.h"
#include "core/FrontEndSettings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace zel {

class BiosInstall;
class BiosLine;
class FolderPicker;
class MameQuery;

class MameSettingsDialog : public SettingsDialog {
    Q_OBJECT
public:
    explicit MameSettingsDialog(const Desktop& desktop);
    ~MameSettingsDialog() override;

    // The settings as stored, for the coming showing.
    void ShowSettings(const MameSettings& settings, EmulatorChoice emulator);
    // A value the file cannot hold: told, naming its box.
    void Refuse(const Refusal<MameField>& refusal);
    // The BIOS files FunnyMu.ini names, which Install BIOS offers when MAME
    // knows one as the chosen system's.
    void OfferBiosFiles(std::vector<std::string> files);

signals:
    // OK with the values past their checks. The dialog stays up until they
    // are stored (accept).
    void SettingsChosen(const MameSettings& settings, EmulatorChoice emulator);

protected:
    void OnOkClicked() override;
    void OnShown() override;
    void hideEvent(QHideEvent* event) override;

private:
    MameSettings Chosen() const;
    // False, after its "Error" box, for a system or BIOS folder MAME cannot take.
    bool SystemAndFolderUsable(const MameSettings& chosen);
    void BrowseProgram();
    void BrowseBiosFolder();
    // Asks MAME again, a moment after the last change.
    void CheckBiosSoon();
    void CheckBios();
    void InstallBios();
    // The note for the chosen system, with what MAME has said of it so far.
    void ShowNote();

    PickFile pickFile_;
    std::vector<std::string> funnyMuBiosFiles_;
    std::string offeredBios_;
    QRadioButton* emulatorItems_[2];
    QButtonGroup* emulatorGroup_;
    QLineEdit* programEdit_;
    QComboBox* systemBox_;
    QLineEdit* biosFolderEdit_;
    QLabel* biosStatus_;
    QPushButton* installButton_;
    QLabel* note_;
    QCheckBox* howToPlayBox_;
    QCheckBox* windowBox_;
    QCheckBox* soundBox_;
    QLineEdit* optionsEdit_;
    FolderPicker* biosFolderPicker_;
    QTimer* checkTimer_;
    BiosLine* biosLine_;
    BiosInstall* install_;
    MameQuery* configQuery_;    // MAME's settings, for the note's keys
    std::string parent_;        // of the system shown, as MAME names it
    std::string uiModeKey_ = "Scroll Lock";
};

}  // namespace zel
