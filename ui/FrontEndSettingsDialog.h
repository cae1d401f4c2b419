// "Configure Zelvani-UI": the front-end's two folder settings. It shows the
// folders it is given and reports the ones the user chose; the session reads
// and stores them.
#pragma once

#include "SettingsDialog.h"
#include "core/FrontEndSettings.h"

class QLineEdit;

namespace zel {

class FolderPicker;

class FrontEndSettingsDialog : public SettingsDialog {
    Q_OBJECT
public:
    explicit FrontEndSettingsDialog(const Desktop& desktop);

    // The folders as stored, for the coming showing: the boxes show them and
    // the pickers open on them.
    void ShowFolders(const FrontEndSettings& folders);
    // A folder the file cannot hold: told, naming its box.
    void Refuse(const Refusal<FrontEndField>& refusal);

    void BrowseRomFolder();
    void BrowseEmulatorFolder();

signals:
    // OK with the boxes past their check: the folders as they stand in the
    // boxes. The dialog stays up until they are stored (accept).
    void FoldersChosen(const FrontEndSettings& folders);

protected:
    void OnOkClicked() override;

private:
    QLineEdit* romFolderEdit_;
    QLineEdit* emulatorFolderEdit_;
    FolderPicker* romFolderPicker_;
    FolderPicker* emulatorFolderPicker_;
};

}  // namespace zel
