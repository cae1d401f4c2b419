// "Configure FunnyMu": six keys of the emulator's FunnyMu.ini. It shows the
// values it is given and reports the ones the user chose; the session loads
// and stores them.
#pragma once

#include <vector>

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

    // The values a load settled for this showing, in `shown`; the controls
    // of the others keep what they showed.
    void ShowSettings(const EmulatorSettings& values, const std::vector<EmulatorField>& shown);
    // A folder the file cannot hold: told, naming its box.
    void Refuse(const Refusal<EmulatorField>& refusal);

    // The selected item of a radio group, -1 when none is.
    int BiosItemIndex() const;
    int ScreenModeItemIndex() const;

    void BrowseRomFolder();
    void BrowseBiosFolder();

signals:
    // OK with both folder boxes filled: the values as given, with the two
    // folders and the two choices as they stand. The dialog stays up until
    // they are stored (accept).
    void SettingsChosen(const EmulatorSettings& settings);

protected:
    void OnOkClicked() override;

private:
    // Puts one given value into its control.
    void ShowField(EmulatorField field);

    // As given by the showing; OK reports them with the user's choices.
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
