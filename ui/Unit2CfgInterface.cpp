#include "Unit2CfgInterface.h"

#include <QApplication>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

#include "ErrorBox.h"
#include "SettingsDialogKit.h"
#include "UnitBrowseDialog.h"
#include "core/InterfaceSettings.h"
#include "core/PathForm.h"

namespace zel {

TForm2CfgInterface::TForm2CfgInterface(QWidget* mainWindow, const std::string& iniFileName,
                                       InterfaceSettings& settings, std::function<void()> scanRomFolder)
    : QDialog(nullptr),
      mainWindow_(mainWindow),
      scanRomFolder_(std::move(scanRomFolder)),
      IniFileName(iniFileName),
      RomPath(settings.RomPath),
      FunnyMuPath(settings.FunnyMuPath)
{
    setObjectName(QStringLiteral("Form2CfgInterface"));
    // Closing this window must never end the program: it hands back to the main window.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The layout is fixed pixels by design, not scaled to the screen's text size.
    SetFixedDialogFrame(this, 270, 170, QStringLiteral("Configure Zelvani-UI"));

    // Created in tab order, so the focus chain runs OK, ROM folder, Cancel, emulator folder.
    bu_OK = MakePushButton(this, "bu_OK", QStringLiteral("OK"), 50, 130, 75, 25, true);
    ed_rompath = MakeEdit(this, "ed_rompath", 10, 30, 209, 21);
    bu_Cancel = MakePushButton(this, "bu_Cancel", QStringLiteral("Cancel"), 146, 130, 75, 25, false);
    ed_funnymupath = MakeEdit(this, "ed_funnymupath", 10, 90, 209, 21);
    setTabOrder(bu_OK, ed_rompath);
    setTabOrder(ed_rompath, bu_Cancel);
    setTabOrder(bu_Cancel, ed_funnymupath);

    la_rompath = MakeLabel(this, "la_rompath", QStringLiteral("Folder where ROMs are stored"), 10, 10, 144, 13);
    sb_Browse = MakeBrowseButton(this, "sb_Browse", 230, 30, 30, 21);
    la_funnymupath = MakeLabel(this, "la_funnymupath", QStringLiteral("Folder where FunnyMu.exe is stored"), 10, 70,
                               170, 13);
    sb_browsefunnymupath = MakeBrowseButton(this, "sb_browsefunnymupath", 230, 90, 27, 21);

    PJ_Rompath = new TPJBrowseDialog(this);
    PJ_Rompath->setObjectName(QStringLiteral("PJ_Rompath"));
    PJ_Rompath->Headline = QStringLiteral("Please locate ROMs folder");
    PJ_Rompath->FolderName = "c:/";
    PJ_funnymupath = new TPJBrowseDialog(this);
    PJ_funnymupath->setObjectName(QStringLiteral("PJ_funnymupath"));
    PJ_funnymupath->Headline = QStringLiteral("Please locate folder FunnyMu folder");
    PJ_funnymupath->FolderName = "c:/";

    connect(bu_OK, &QPushButton::clicked, this, [this] { bu_OKClick(); });
    connect(bu_Cancel, &QPushButton::clicked, this, [this] { bu_CancelClick(); });
    connect(sb_Browse, &QToolButton::clicked, this, [this] { sb_BrowseClick(); });
    connect(sb_browsefunnymupath, &QToolButton::clicked, this, [this] { sb_browsefunnymupathClick(); });

    // Key preview: this window sees each key before its focused control.
    qApp->installEventFilter(this);
}

TForm2CfgInterface::~TForm2CfgInterface()
{
    qApp->removeEventFilter(this);
}

void TForm2CfgInterface::FormShow()
{
    Guard([this] {
        // Read afresh on every showing, with no default: an emptied key shows
        // (and is taken) as empty.
        const InterfaceSettings stored = ReadInterfaceSettings(IniFileName);
        RomPath = stored.RomPath;
        PJ_Rompath->FolderName = RomPath;
        SetBoxBytes(ed_rompath, PJ_Rompath->FolderName);

        FunnyMuPath = stored.FunnyMuPath;
        PJ_funnymupath->FolderName = FunnyMuPath;
        SetBoxBytes(ed_funnymupath, PJ_funnymupath->FolderName);
    }, this);
}

void TForm2CfgInterface::bu_OKClick()
{
    Guard([this] {
        if (ed_rompath->text().isEmpty()) {
            ShowValidationError(QStringLiteral("Please set folder where ROMs are stored."), this);
            return;
        }
        // Typed text is stored as typed; only picked folders are normalised.
        RomPath = BoxBytes(ed_rompath);
        FunnyMuPath = BoxBytes(ed_funnymupath);
        SaveInterfaceSettings(IniFileName, {RomPath, FunnyMuPath});
        hide();
        if (scanRomFolder_)
            scanRomFolder_();
        ShowAndRaiseMain(mainWindow_);
    }, this);
}

void TForm2CfgInterface::bu_CancelClick()
{
    Guard([this] {
        // Hiding fires the hide event, which lands here again; by then the
        // window is hidden and nothing recurses.
        if (!isHidden())
            hide();
        ShowAndRaiseMain(mainWindow_);
    }, this);
}

void TForm2CfgInterface::sb_BrowseClick()
{
    Guard([this] {
        PJ_Rompath->Execute();  // cancelled or not, the picker's folder goes into the box
        SetBoxBytes(ed_rompath, NormaliseFolderPath(PJ_Rompath->FolderName));
    }, this);
}

void TForm2CfgInterface::sb_browsefunnymupathClick()
{
    Guard([this] {
        PJ_funnymupath->Execute();
        SetBoxBytes(ed_funnymupath, NormaliseFolderPath(PJ_funnymupath->FolderName));
    }, this);
}

bool TForm2CfgInterface::eventFilter(QObject* watched, QEvent* event)
{
    if (PreviewKey(this, watched, event, [this] { bu_CancelClick(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TForm2CfgInterface::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm2CfgInterface::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Every way of hiding (OK, Cancel, Escape, the close box) gives the main window back.
    if (!event->spontaneous())
        bu_CancelClick();
}

}  // namespace zel
