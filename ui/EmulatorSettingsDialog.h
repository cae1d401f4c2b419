// "Configure FunnyMu": six keys of the emulator's FunnyMu.ini.
#pragma once

#include <string>

#include "SettingsDialog.h"
#include "core/EmulatorSettings.h"

class QButtonGroup;
class QLineEdit;
class QRadioButton;

namespace zel {

class FolderPicker;

class EmulatorSettingsDialog : public SettingsDialog {
    Q_OBJECT
public:
    explicit EmulatorSettingsDialog(const Desktop& desktop);

    // The emulator folder whose FunnyMu.ini the next showing loads.
    void SetEmulatorFolder(std::string folder) { emulatorFolder_ = std::move(folder); }

    // The selected item of a radio group, -1 when none is.
    int BiosItemIndex() const;
    int ScreenModeItemIndex() const;

    void BrowseRomFolder();
    void BrowseBiosFolder();

protected:
    void OnShown() override;
    // Both folders checked, then the six keys written to this showing's file.
    void OnOkClicked() override;

private:
    // Puts one loaded value into its control.
    void ShowField(EmulatorField field);

    std::string emulatorFolder_;
    // Set by each showing; OK writes to this file even if the emulator folder has changed since.
    std::string iniFileName_;
    // Loaded by each showing (defaults applied); OK takes the two folders.
    EmulatorSettings settings_;

    QLineEdit* romFolderEdit_;
    QLineEdit* biosFolderEdit_;
    QRadioButton* biosItems_[2];
    QRadioButton* screenModeItems_[2];
    QButtonGroup* biosGroup_;
    QButtonGroup* screenModeGroup_;
    FolderPicker* romFolderPicker_;
    FolderPicker* biosFolderPicker_;
};

}  // namespace zel
