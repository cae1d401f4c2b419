/*
 * Builds the FunnyMu settings form from SettingsDialog's helpers and moves values between its
 * controls and settings_. ShowSettings stores the values and shows the fields it is told to; OK
 * reads the controls into a copy and emits it with SettingsChosen. Whoever receives that can hand
 * a rejected folder back through Refuse, which points at the box concerned.
 */
#include "EmulatorSettingsDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "FolderPicker.h"

namespace zel {

EmulatorSettingsDialog::EmulatorSettingsDialog(const Desktop& desktop)
    : SettingsDialog("emulatorSettingsDialog", 270, 330, QStringLiteral("Configure FunnyMu"), desktop)
{
    // Created in tab order: ROM folder, Cancel, OK, BIOS folder, the two radio groups.
    romFolderEdit_ = MakeEdit(this, "romFolderEdit", 10, 30, 209, 21);
    QPushButton* cancel = MakePushButton(this, "cancelButton", QStringLiteral("Cancel"), 146, 290, 75, 25, false);
    QPushButton* ok = MakePushButton(this, "okButton", QStringLiteral("OK"), 50, 290, 75, 25, true);
    biosFolderEdit_ = MakeEdit(this, "biosFolderEdit", 10, 90, 209, 21);
    MakeRadioGroup(this, "biosGroup", QStringLiteral(" Select BIOS program "), 10, 130, 241, 60,
                   QStringLiteral("VTech CreatiVision/Dick Smith Wizzard"), QStringLiteral("VTech FunVision/Hanimex Rameses"),
                   biosItems_, biosGroup_);
    MakeRadioGroup(this, "screenModeGroup", QStringLiteral(" Select screen mode"), 10, 210, 241, 60,
                   QStringLiteral("Windowed"), QStringLiteral("Fullscreen"), screenModeItems_, screenModeGroup_);
    // Each call links one pair, so together they form a single chain and must run from first to
    // last. A new control needs its own link here, or it falls outside the intended order.
    setTabOrder(romFolderEdit_, cancel);
    setTabOrder(cancel, ok);
    setTabOrder(ok, biosFolderEdit_);
    setTabOrder(biosFolderEdit_, biosItems_[0]);
    setTabOrder(biosItems_[0], biosItems_[1]);
    setTabOrder(biosItems_[1], screenModeItems_[0]);
    setTabOrder(screenModeItems_[0], screenModeItems_[1]);

    MakeLabel(this, "romFolderLabel", QStringLiteral("Folder where ROMs are stored"), 10, 10, 144, 13);
    QToolButton* browseRoms = MakeBrowseButton(this, "romFolderBrowse", 230, 30, 30, 21);
    MakeLabel(this, "biosFolderLabel", QStringLiteral("Folder where BIOSes are stored"), 10, 70, 150, 13);
    QToolButton* browseBios = MakeBrowseButton(this, "biosFolderBrowse", 230, 90, 30, 21);

    romFolderPicker_ = MakePicker("romFolderPicker", QStringLiteral("Please locate ROMs folder"));
    biosFolderPicker_ =
        MakePicker("biosFolderPicker", QStringLiteral("Please locate the folder where the BIOS images are stored"));

    ConnectButtons(ok, cancel);
    connect(browseRoms, &QToolButton::clicked, this, &EmulatorSettingsDialog::BrowseRomFolder);
    connect(browseBios, &QToolButton::clicked, this, &EmulatorSettingsDialog::BrowseBiosFolder);
}

// QButtonGroup reports -1 while no button is checked, so callers must be ready for an index that
// names no item.
int EmulatorSettingsDialog::BiosItemIndex() const
{
    return biosGroup_->checkedId();
}

int EmulatorSettingsDialog::ScreenModeItemIndex() const
{
    return screenModeGroup_->checkedId();
}

void EmulatorSettingsDialog::ShowSettings(const EmulatorSettings& values, const std::vector<EmulatorField>& shown)
{
    // Stored before the loop because ShowField reads settings_ and not `values`. All the values
    // are taken over, even those of fields not in `shown`, whose controls keep what they display.
    settings_ = values;
    for (EmulatorField field : shown)
        ShowField(field);
}

void EmulatorSettingsDialog::Refuse(const Refusal<EmulatorField>& refusal)
{
    // Any field other than the ROM folder lands on the BIOS folder box, so a refusal for a new
    // field needs a branch of its own.
    if (refusal.field == EmulatorField::RomFolder)
        RefuseBox(romFolderEdit_, QStringLiteral("Folder where ROMs are stored"), refusal.reason);
    else
        RefuseBox(biosFolderEdit_, QStringLiteral("Folder where BIOSes are stored"), refusal.reason);
}

void EmulatorSettingsDialog::ShowField(EmulatorField field)
{
    // With no default case, compilers that check enum switches can point out a field added later
    // and not shown here.
    switch (field) {
    case EmulatorField::BiosFolder:
        ShowFolder(biosFolderPicker_, biosFolderEdit_, settings_.biosFolder);
        break;
    case EmulatorField::UseBios:
        // Checking one button of the pair clears the other, so only the chosen one has to be set.
        biosItems_[UseBiosItem(settings_.useBios)]->setChecked(true);
        break;
    case EmulatorField::RomFolder:
        ShowFolder(romFolderPicker_, romFolderEdit_, settings_.romFolder);
        break;
    case EmulatorField::VideoMode:
        screenModeItems_[VideoModeItem(settings_.videoMode)]->setChecked(true);
        break;
    }
}

void EmulatorSettingsDialog::OnOkClicked()
{
    MessageBoxes().Guard([this] {
        // The || stops at the first box that fails: with both folders empty, only the ROM folder
        // is asked for, and nothing is emitted.
        if (!RequireBox(romFolderEdit_, QStringLiteral("Please set folder where ROMs are stored."))
            || !RequireBox(biosFolderEdit_, QStringLiteral("Please set folder where BIOSes are stored.")))
            return;
        // Starts from the stored values, so a setting without a control here passes through
        // unchanged. settings_ itself is not altered by OK; it changes when ShowSettings is
        // called.
        EmulatorSettings chosen = settings_;
        chosen.romFolder = BoxBytes(romFolderEdit_);
        chosen.biosFolder = BoxBytes(biosFolderEdit_);
        // A group left with no choice (a show that failed early) writes nothing.
        chosen.useBios = UseBiosOfItem(BiosItemIndex());
        chosen.videoMode = VideoModeOfItem(ScreenModeItemIndex());
        // The window neither saves the choice nor closes itself here; both are left to whoever is
        // connected to the signal.
        emit SettingsChosen(chosen);
    }, this);
}

void EmulatorSettingsDialog::BrowseRomFolder()
{
    // The picker and edit box must be the same pair that ShowField uses for this folder, or
    // browsing would start from one folder and fill in another.
    Browse(romFolderPicker_, romFolderEdit_);
}

void EmulatorSettingsDialog::BrowseBiosFolder()
{
    Browse(biosFolderPicker_, biosFolderEdit_);
}

}  // namespace zel
