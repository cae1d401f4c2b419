// "Configure FunnyMu": six keys of the emulator's FunnyMu.ini.
#pragma once

#include <QDialog>
#include <QPointer>
#include <string>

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

class TForm3CfgFunnymu : public QDialog {
    Q_OBJECT
public:
    // mainWindow is shown and raised whenever the dialog hides. The dialog is a
    // window of its own, not a child of mainWindow. funnyMuPath, the emulator
    // folder, outlives it and is read at each showing.
    TForm3CfgFunnymu(QWidget* mainWindow, const std::string& funnyMuPath);
    ~TForm3CfgFunnymu() override;

    // Event handlers.
    void FormShow();
    void bu_OKClick();
    void bu_CancelClick();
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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Puts one loaded value into its control.
    void ShowField(EmulatorField field);

    QPointer<QWidget> mainWindow_;
    const std::string& FunnyMuPath;
    QButtonGroup* biosGroup_;
    QButtonGroup* screenModeGroup_;
};

}  // namespace zel
