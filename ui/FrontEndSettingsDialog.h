// "Configure Zelvani-UI": the front-end's two folder settings.
#pragma once

#include <string>

#include "SettingsDialog.h"
#include "core/InterfaceSettings.h"

class QLineEdit;

namespace zel {

class FolderPicker;

class FrontEndSettingsDialog : public SettingsDialog {
    Q_OBJECT
public:
    // Reads and writes the folders of iniFileName, the front-end's settings file.
    FrontEndSettingsDialog(std::string iniFileName, const Desktop& desktop);

    void BrowseRomFolder();
    void BrowseEmulatorFolder();

signals:
    // The folders in use from now on: at each showing, as read afresh from
    // the file; at OK, once the boxes pass the check and before they are
    // written, so even if the write then fails.
    void FoldersTaken(const InterfaceSettings& folders);
    // OK has written the folders and hidden the dialog: the list must follow.
    void Saved();

protected:
    void OnShown() override;
    bool SaveSettings() override;
    void AfterSave() override;

private:
    std::string iniFileName_;
    QLineEdit* romFolderEdit_;
    QLineEdit* emulatorFolderEdit_;
    FolderPicker* romFolderPicker_;
    FolderPicker* emulatorFolderPicker_;
};

}  // namespace zel
