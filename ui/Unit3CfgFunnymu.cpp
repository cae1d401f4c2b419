/*
 * Builds the settings dialog for one emulator and moves values between its controls and an ini
 * file. Each showing works out the file name, loads Settings and has ShowField copy the loaded
 * fields into the controls. Accept goes the other way: it checks both folder boxes, reads the
 * boxes and radio groups, and saves. A showing must come before OK, because it sets the file name
 * and the settings that Accept builds on.
 */
#include "Unit3CfgFunnymu.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "ErrorBox.h"
#include "UnitBrowseDialog.h"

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
    // Owned by the frame, so it goes when the frame does; the caller's pointer is only borrowed.
    group = new QButtonGroup(box);
    group->setExclusive(true);
    const QString texts[2] = {item0, item1};
    for (int i = 0; i < 2; ++i) {
        items[i] = new QRadioButton(texts[i], box);
        items[i]->setObjectName(QStringLiteral("%1_item%2").arg(QString::fromLatin1(name)).arg(i));
        // Rows are 20 pixels apart: item 0 starts at 14 and item 1 at 34, ending at 54, inside the
        // 60-pixel frames used below.
        items[i]->setGeometry(8, 14 + 20 * i, width - 10, 20);
        // The array index doubles as the button id, so checkedId() can be used directly as an item
        // index.
        group->addButton(items[i], i);
    }
    return box;
}

}  // namespace

// Neither radio group gets a checked item here; until ShowField checks one, both index methods
// return -1.
TForm3CfgFunnymu::TForm3CfgFunnymu(QWidget* mainWindow, const std::string& funnyMuPath)
    : SettingsDialog(mainWindow, "Form3CfgFunnymu", 270, 330, QStringLiteral("Configure FunnyMu")),
      FunnyMuPath(funnyMuPath)
{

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
    // Each call places its second widget right after its first, so the pairs have to form one
    // chain, front to back.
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

    PJ_Rompath = MakePicker("PJ_Rompath", QStringLiteral("Please locate ROMs folder"));
    PJ_biospath = MakePicker("PJ_biospath", QStringLiteral("Please locate the folder where the BIOS images are stored"));

    ConnectButtons(bu_OK, bu_Cancel);
    connect(sb_Browse, &QToolButton::clicked, this, [this] { sb_BrowseClick(); });
    connect(sb_browsebiospath, &QToolButton::clicked, this, [this] { sb_browsebiospathClick(); });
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
        // Set before loading, since the load reads from it and Accept later saves to it.
        FunnyMuIniFileName = EmulatorIniFileName(FunnyMuPath);
        // The callback gets only a field's name, so ShowField takes the value from Settings, the
        // object being loaded.
        LoadEmulatorSettings(FunnyMuIniFileName, Settings, [this](EmulatorField field) { ShowField(field); });
    }, this);
}

void TForm3CfgFunnymu::ShowField(EmulatorField field)
{
    switch (field) {
    case EmulatorField::BiosFolder:
        ShowFolder(PJ_biospath, ed_biospath, Settings.biosFolder);
        break;
    case EmulatorField::UseBios:
        // The index must be 0 or 1, the array's only slots. The group is exclusive, so checking
        // one item unchecks the other.
        rg_bios_items[UseBiosItem(Settings.useBios)]->setChecked(true);
        break;
    case EmulatorField::RomFolder:
        ShowFolder(PJ_Rompath, ed_rompath, Settings.romFolder);
        break;
    case EmulatorField::VideoMode:
        // VideoModeItem maps value to item and VideoModeOfItem in Accept maps back; the two must
        // agree with the order of the radio buttons.
        rg_screenmode_items[VideoModeItem(Settings.videoMode)]->setChecked(true);
        break;
    }
}

bool TForm3CfgFunnymu::Accept()
{
    // The ROM box is tested first and a failure skips the BIOS test. Returning here leaves
    // Settings and the file untouched.
    if (!RequireBox(ed_rompath, QStringLiteral("Please set folder where ROMs are stored."))
        || !RequireBox(ed_biospath, QStringLiteral("Please set folder where BIOSes are stored.")))
        return false;
    Settings.romFolder = BoxBytes(ed_rompath);
    Settings.biosFolder = BoxBytes(ed_biospath);
    // A group left with no choice (a show that failed early) writes nothing.
    EmulatorSettings chosen = Settings;
    // Only the copy takes the radio choices, while the folders went into Settings itself. Starting
    // from a copy passes everything else to the save as it was loaded.
    chosen.useBios = UseBiosOfItem(BiosItemIndex());
    chosen.videoMode = VideoModeOfItem(ScreenModeItemIndex());
    SaveEmulatorSettings(FunnyMuIniFileName, chosen);
    return true;
}

void TForm3CfgFunnymu::sb_BrowseClick()
{
    // The same picker and box as in ShowField's RomFolder case; mixing the pairs would put the
    // picked folder into the other setting.
    Browse(PJ_Rompath, ed_rompath);
}

void TForm3CfgFunnymu::sb_browsebiospathClick()
{
    Browse(PJ_biospath, ed_biospath);
}

}  // namespace zel
