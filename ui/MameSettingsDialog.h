// "Configure MAME": which emulator starts the games, and how MAME runs. It
// shows the settings it is given and reports the ones the user chose; the
// session reads and stores them. A line under the BIOS folder says whether
// MAME itself finds the chosen system's BIOS there.
#pragma once

#include <QString>

#include "SettingsDialog.h"
#include "core/FrontEndSettings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;

namespace zel {

class BiosCheck;
class FolderPicker;

class MameSettingsDialog : public SettingsDialog {
    Q_OBJECT
public:
    explicit MameSettingsDialog(const Desktop& desktop);
    ~MameSettingsDialog() override;

    // The settings as stored, for the coming showing.
    void ShowSettings(const MameSettings& settings, EmulatorChoice emulator);
    // A value the file cannot hold: told, naming its box.
    void Refuse(const Refusal<MameField>& refusal);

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
    void BrowseProgram();
    void BrowseBiosFolder();
    // Asks MAME again, a moment after the last change.
    void CheckBiosSoon();
    void CheckBios();

    PickFile pickFile_;
    QRadioButton* emulatorItems_[2];
    QButtonGroup* emulatorGroup_;
    QLineEdit* programEdit_;
    QComboBox* systemBox_;
    QLineEdit* biosFolderEdit_;
    QLabel* biosStatus_;
    QCheckBox* windowBox_;
    QCheckBox* soundBox_;
    QLineEdit* optionsEdit_;
    FolderPicker* biosFolderPicker_;
    QTimer* checkTimer_;
    BiosCheck* biosCheck_;
};

}  // namespace zel
