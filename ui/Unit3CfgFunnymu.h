// "Configure FunnyMu": six keys of the emulator's FunnyMu.ini.
#pragma once

#include <string>

#include "SettingsDialogKit.h"
#include "core/EmulatorSettings.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zel {

class TPJBrowseDialog;

class TForm3CfgFunnymu : public SettingsDialog {
    Q_OBJECT
public:
    // mainWindow is shown and raised whenever the dialog hides. funnyMuPath,
    // the emulator folder, outlives the dialog and is read at each showing.
    TForm3CfgFunnymu(QWidget* mainWindow, const std::string& funnyMuPath);

    // Event handlers.
    void FormShow() override;
    void sb_BrowseClick();
    void sb_browsebiospathClick();

    // The selected item of a radio group, -1 when none is.
    int BiosItemIndex() const;
    int ScreenModeItemIndex() const;

    // Set by each showing; OK writes to this file even if FunnyMuPath has changed since.
    std::string FunnyMuIniFileName;
    // Loaded by each showing (defaults applied); OK takes the two folders.
    EmulatorSettings Settings;

    QLabel* la_rompath;
    QLineEdit* ed_rompath;
    QToolButton* sb_Browse;
    QLabel* la_biospath;
    QLineEdit* ed_biospath;
    QToolButton* sb_browsebiospath;
    QGroupBox* rg_bios;
    QRadioButton* rg_bios_items[2];
    QGroupBox* rg_screenmode;
    QRadioButton* rg_screenmode_items[2];
    QPushButton* bu_OK;
    QPushButton* bu_Cancel;
    TPJBrowseDialog* PJ_Rompath;
    TPJBrowseDialog* PJ_biospath;

protected:
    bool Accept() override;

private:
    // Puts one loaded value into its control.
    void ShowField(EmulatorField field);

    const std::string& FunnyMuPath;
    QButtonGroup* biosGroup_;
    QButtonGroup* screenModeGroup_;
};

}  // namespace zel
