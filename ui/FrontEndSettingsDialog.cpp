/*
 * Lets the user type or browse for two folders and passes the result on without storing it.
 * ShowFolders fills each box together with its picker, Browse works on the same pair, and
 * OnOkClicked sends out what the boxes hold at that moment. OnOkClicked does not close the dialog
 * itself, so the receiver of FoldersChosen either accepts the dialog or answers through Refuse.
 */
#include "FrontEndSettingsDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "FolderPicker.h"

namespace zel {

FrontEndSettingsDialog::FrontEndSettingsDialog(const Desktop& desktop)
    : SettingsDialog("frontEndSettingsDialog", 270, 170, QStringLiteral("Configure Zelvani-UI"), desktop)
{
    // Created in tab order, so the focus chain runs OK, ROM folder, Cancel, emulator folder.
    QPushButton* ok = MakePushButton(this, "okButton", QStringLiteral("OK"), 50, 130, 75, 25, true);
    romFolderEdit_ = MakeEdit(this, "romFolderEdit", 10, 30, 209, 21);
    QPushButton* cancel = MakePushButton(this, "cancelButton", QStringLiteral("Cancel"), 146, 130, 75, 25, false);
    emulatorFolderEdit_ = MakeEdit(this, "emulatorFolderEdit", 10, 90, 209, 21);
    // Each call puts its second widget straight after its first, so the pairs must run along the
    // chain from front to back. In another order, a later call could move a widget out of the
    // place an earlier one gave it.
    setTabOrder(ok, romFolderEdit_);
    setTabOrder(romFolderEdit_, cancel);
    setTabOrder(cancel, emulatorFolderEdit_);

    MakeLabel(this, "romFolderLabel", QStringLiteral("Folder where ROMs are stored"), 10, 10, 144, 13);
    QToolButton* browseRoms = MakeBrowseButton(this, "romFolderBrowse", 230, 30, 30, 21);
    MakeLabel(this, "emulatorFolderLabel", QStringLiteral("Folder where FunnyMu.exe is stored"), 10, 70, 170, 13);
    QToolButton* browseEmulator = MakeBrowseButton(this, "emulatorFolderBrowse", 230, 90, 27, 21);

    romFolderPicker_ = MakePicker("romFolderPicker", QStringLiteral("Please locate ROMs folder"));
    emulatorFolderPicker_ = MakePicker("emulatorFolderPicker", QStringLiteral("Please locate folder FunnyMu folder"));

    ConnectButtons(ok, cancel);
    connect(browseRoms, &QToolButton::clicked, this, &FrontEndSettingsDialog::BrowseRomFolder);
    connect(browseEmulator, &QToolButton::clicked, this, &FrontEndSettingsDialog::BrowseEmulatorFolder);
}

void FrontEndSettingsDialog::ShowFolders(const FrontEndSettings& folders)
{
    ShowFolder(romFolderPicker_, romFolderEdit_, folders.romFolder);
    ShowFolder(emulatorFolderPicker_, emulatorFolderEdit_, folders.emulatorFolder);
}

void FrontEndSettingsDialog::Refuse(const Refusal<FrontEndField>& refusal)
{
    // Any field other than RomFolder is reported against the emulator box, so a further
    // FrontEndField value would need a branch of its own.
    if (refusal.field == FrontEndField::RomFolder)
        RefuseBox(romFolderEdit_, QStringLiteral("Folder where ROMs are stored"), refusal.reason);
    else
        RefuseBox(emulatorFolderEdit_, QStringLiteral("Folder where FunnyMu.exe is stored"), refusal.reason);
}

void FrontEndSettingsDialog::OnOkClicked()
{
    // Only the ROM folder is required here; an empty emulator box is passed on as it is. The two
    // values fill FrontEndSettings by position, ROM folder first. The signal is emitted inside the
    // guarded body, so a directly connected receiver runs under Guard too.
    MessageBoxes().Guard([this] {
        if (!RequireBox(romFolderEdit_, QStringLiteral("Please set folder where ROMs are stored.")))
            return;
        // Typed text is stored as typed; only picked folders are normalised.
        emit FoldersChosen({BoxBytes(romFolderEdit_), BoxBytes(emulatorFolderEdit_)});
    }, this);
}

void FrontEndSettingsDialog::BrowseRomFolder()
{
    Browse(romFolderPicker_, romFolderEdit_);
}

void FrontEndSettingsDialog::BrowseEmulatorFolder()
{
    Browse(emulatorFolderPicker_, emulatorFolderEdit_);
}

}  // namespace zel
