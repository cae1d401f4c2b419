#include "Unit3CfgFunnymu.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>

#include "ErrorBox.h"
#include "SettingsDialogKit.h"
#include "UnitBrowseDialog.h"
#include "core/PathForm.h"

namespace zel {

namespace {

// A one-column radio group: the caption in the frame, the items spread
// evenly below it as the classic control does.
QGroupBox* MakeRadioGroup(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                          int height, const QString& item0, const QString& item1, QRadioButton* items[2],
                          QButtonGroup*& group)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(left, top, width, height);
    box->setFocusPolicy(Qt::NoFocus);
    group = new QButtonGroup(box);
    group->setExclusive(true);
    const QString texts[2] = {item0, item1};
    for (int i = 0; i < 2; ++i) {
        items[i] = new QRadioButton(texts[i], box);
        items[i]->setObjectName(QStringLiteral("%1_item%2").arg(QString::fromLatin1(name)).arg(i));
        items[i]->setGeometry(8, 14 + 20 * i, width - 10, 20);
        group->addButton(items[i], i);
    }
    return box;
}

}  // namespace

TForm3CfgFunnymu::TForm3CfgFunnymu(QWidget* mainWindow, const std::string& funnyMuPath)
    : QDialog(nullptr), mainWindow_(mainWindow), FunnyMuPath(funnyMuPath)
{
    setObjectName(QStringLiteral("Form3CfgFunnymu"));
    // Closing this window must never end the program: it hands back to the main window.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The layout is fixed pixels by design, not scaled to the screen's text size.
    SetFixedDialogFrame(this, 270, 330, QStringLiteral("Configure FunnyMu"));

    // Created in tab order: ROM folder, Cancel, OK, BIOS folder, the two radio groups.
    ed_rompath = MakeEdit(this, "ed_rompath", 10, 30, 209, 21);
    bu_Cancel = MakePushButton(this, "bu_Cancel", QStringLiteral("Cancel"), 146, 290, 75, 25, false);
    bu_OK = MakePushButton(this, "bu_OK", QStringLiteral("OK"), 50, 290, 75, 25, true);
    ed_biospath = MakeEdit(this, "ed_biospath", 10, 90, 209, 21);
    rg_bios = MakeRadioGroup(this, "rg_bios", QStringLiteral(" Select BIOS program "), 10, 130, 241, 60,
                             QStringLiteral("VTech CreatiVision/Dick Smith Wizzard"),
                             QStringLiteral("VTech FunVision/Hanimex Rameses"), rg_bios_items, biosGroup_);
    rg_screenmode = MakeRadioGroup(this, "rg_screenmode", QStringLiteral(" Select screen mode"), 10, 210, 241, 60,
                                   QStringLiteral("Windowed"), QStringLiteral("Fullscreen"), rg_screenmode_items,
                                   screenModeGroup_);
    setTabOrder(ed_rompath, bu_Cancel);
    setTabOrder(bu_Cancel, bu_OK);
    setTabOrder(bu_OK, ed_biospath);
    setTabOrder(ed_biospath, rg_bios_items[0]);
    setTabOrder(rg_bios_items[0], rg_bios_items[1]);
    setTabOrder(rg_bios_items[1], rg_screenmode_items[0]);
    setTabOrder(rg_screenmode_items[0], rg_screenmode_items[1]);

    la_rompath = MakeLabel(this, "la_rompath", QStringLiteral("Folder where ROMs are stored"), 10, 10, 144, 13);
    sb_Browse = MakeBrowseButton(this, "sb_Browse", 230, 30, 30, 21);
    la_biospath = MakeLabel(this, "la_biospath", QStringLiteral("Folder where BIOSes are stored"), 10, 70, 150, 13);
    sb_browsebiospath = MakeBrowseButton(this, "sb_browsebiospath", 230, 90, 30, 21);

    PJ_Rompath = new TPJBrowseDialog(this);
    PJ_Rompath->setObjectName(QStringLiteral("PJ_Rompath"));
    PJ_Rompath->Headline = QStringLiteral("Please locate ROMs folder");
    PJ_Rompath->FolderName = "c:/";
    PJ_biospath = new TPJBrowseDialog(this);
    PJ_biospath->setObjectName(QStringLiteral("PJ_biospath"));
    PJ_biospath->Headline = QStringLiteral("Please locate the folder where the BIOS images are stored");
    PJ_biospath->FolderName = "c:/";

    connect(bu_OK, &QPushButton::clicked, this, [this] { bu_OKClick(); });
    connect(bu_Cancel, &QPushButton::clicked, this, [this] { bu_CancelClick(); });
    connect(sb_Browse, &QToolButton::clicked, this, [this] { sb_BrowseClick(); });
    connect(sb_browsebiospath, &QToolButton::clicked, this, [this] { sb_browsebiospathClick(); });

    // Key preview: this window sees each key before its focused control.
    qApp->installEventFilter(this);
}

TForm3CfgFunnymu::~TForm3CfgFunnymu()
{
    qApp->removeEventFilter(this);
}

int TForm3CfgFunnymu::BiosItemIndex() const
{
    return biosGroup_->checkedId();
}

int TForm3CfgFunnymu::ScreenModeItemIndex() const
{
    return screenModeGroup_->checkedId();
}

void TForm3CfgFunnymu::FormShow()
{
    // A failing write stops here: the later controls keep what they showed.
    Guard([this] {
        FunnyMuIniFileName = FunnyMuIniFileNameFor(FunnyMuPath);
        LoadEmulatorSettings(FunnyMuIniFileName, Settings, [this](EmulatorField field) { ShowField(field); });
    }, this);
}

void TForm3CfgFunnymu::ShowField(EmulatorField field)
{
    switch (field) {
    case EmulatorField::BiosPath:
        PJ_biospath->FolderName = Settings.BiosPath;
        SetBoxBytes(ed_biospath, PJ_biospath->FolderName);
        break;
    case EmulatorField::UseBios:
        rg_bios_items[UseBiosItem(Settings.UseBios)]->setChecked(true);
        break;
    case EmulatorField::FunnyMuRomPath:
        PJ_Rompath->FolderName = Settings.FunnyMuRomPath;
        SetBoxBytes(ed_rompath, PJ_Rompath->FolderName);
        break;
    case EmulatorField::VideoMode:
        rg_screenmode_items[VideoModeItem(Settings.VideoMode)]->setChecked(true);
        break;
    }
}

void TForm3CfgFunnymu::bu_OKClick()
{
    Guard([this] {
        if (ed_rompath->text().isEmpty()) {
            ShowValidationError(QStringLiteral("Please set folder where ROMs are stored."), this);
            return;
        }
        if (ed_biospath->text().isEmpty()) {
            ShowValidationError(QStringLiteral("Please set folder where BIOSes are stored."), this);
            return;
        }
        Settings.FunnyMuRomPath = BoxBytes(ed_rompath);
        Settings.BiosPath = BoxBytes(ed_biospath);
        // A group left with no choice (a show that failed early) writes nothing.
        EmulatorSettings chosen = Settings;
        chosen.UseBios = UseBiosOfItem(BiosItemIndex());
        chosen.VideoMode = VideoModeOfItem(ScreenModeItemIndex());
        SaveEmulatorSettings(FunnyMuIniFileName, chosen);
        hide();
        ShowAndRaiseMain(mainWindow_);
    }, this);
}

void TForm3CfgFunnymu::bu_CancelClick()
{
    Guard([this] {
        // Hiding fires the hide event, which lands here again; by then the
        // window is hidden and nothing recurses.
        if (!isHidden())
            hide();
        ShowAndRaiseMain(mainWindow_);
    }, this);
}

void TForm3CfgFunnymu::sb_BrowseClick()
{
    Guard([this] {
        PJ_Rompath->Execute();  // cancelled or not, the picker's folder goes into the box
        SetBoxBytes(ed_rompath, NormaliseFolderPath(PJ_Rompath->FolderName));
    }, this);
}

void TForm3CfgFunnymu::sb_browsebiospathClick()
{
    Guard([this] {
        PJ_biospath->Execute();
        SetBoxBytes(ed_biospath, NormaliseFolderPath(PJ_biospath->FolderName));
    }, this);
}

bool TForm3CfgFunnymu::eventFilter(QObject* watched, QEvent* event)
{
    if (PreviewKey(this, watched, event, [this] { bu_CancelClick(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TForm3CfgFunnymu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm3CfgFunnymu::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Every way of hiding (OK, Cancel, Escape, the close box) gives the main window back.
    if (!event->spontaneous())
        bu_CancelClick();
}

}  // namespace zel
