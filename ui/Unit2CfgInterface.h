// "Configure Zelvani-UI": the front-end's two folder settings.
#pragma once

#include <functional>
#include <string>

#include "SettingsDialogKit.h"
#include "core/InterfaceSettings.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zel {

class TPJBrowseDialog;

class TForm2CfgInterface : public SettingsDialog {
    Q_OBJECT
public:
    // mainWindow is shown and raised whenever the dialog hides; scanRomFolder
    // rebuilds the main window's list after OK. It reads and writes
    // iniFileName and the folders in settings, which outlive it.
    TForm2CfgInterface(QWidget* mainWindow, const std::string& iniFileName, InterfaceSettings& settings,
                       std::function<void()> scanRomFolder);

    // Event handlers.
    void FormShow() override;
    void sb_BrowseClick();
    void sb_browsefunnymupathClick();

    QLabel* la_rompath;
    QLineEdit* ed_rompath;
    QToolButton* sb_Browse;
    QLabel* la_funnymupath;
    QLineEdit* ed_funnymupath;
    QToolButton* sb_browsefunnymupath;
    QPushButton* bu_OK;
    QPushButton* bu_Cancel;
    TPJBrowseDialog* PJ_Rompath;
    TPJBrowseDialog* PJ_funnymupath;

protected:
    bool Accept() override;
    void Accepted() override;

private:
    std::function<void()> scanRomFolder_;
    const std::string& IniFileName;
    std::string& RomPath;
    std::string& FunnyMuPath;
};

}  // namespace zel
