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
    // Each showing, as read afresh from the file: the folders in use from now on.
    void FoldersRead(const InterfaceSettings& folders);
    // OK, once the boxes pass the check and before they are written: the
    // folders in use from now on, even if the write then fails.
    void FoldersChosen(const InterfaceSettings& folders);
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
