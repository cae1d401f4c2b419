// "Configure Zelvani-UI": the front-end's two folder settings.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <string>

#include "core/InterfaceSettings.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zel {

class TPJBrowseDialog;

class TForm2CfgInterface : public QDialog {
    Q_OBJECT
public:
    // mainWindow is shown and raised whenever the dialog hides; scanRomFolder
    // rebuilds the main window's list after OK. The dialog is a window of its
    // own, not a child of mainWindow, so hiding the main window leaves it up.
    // It reads and writes iniFileName and the folders in settings, which
    // outlive it.
    TForm2CfgInterface(QWidget* mainWindow, const std::string& iniFileName, InterfaceSettings& settings,
                       std::function<void()> scanRomFolder);
    ~TForm2CfgInterface() override;

    // Event handlers.
    void FormShow();
    void bu_OKClick();
    void bu_CancelClick();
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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPointer<QWidget> mainWindow_;
    std::function<void()> scanRomFolder_;
    const std::string& IniFileName;
    std::string& RomPath;
    std::string& FunnyMuPath;
};

}  // namespace zel
