/*
 * Lets the user edit the ROM folder and the emulator folder, and carries them between the settings
 * file, memory and two edit boxes. Each showing reads the file into memory and the boxes. OK takes
 * the opposite path, from boxes to memory to file, and the main window's list is then rebuilt from
 * the new folder.
 */
#include "Unit2CfgInterface.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "ErrorBox.h"
#include "UnitBrowseDialog.h"

namespace zel {

// The two path members are references into settings, so assigning RomPath here changes
// settings.romFolder for whoever else holds that object.
TForm2CfgInterface::TForm2CfgInterface(QWidget* mainWindow, const std::string& iniFileName,
                                       InterfaceSettings& settings, std::function<void()> scanRomFolder)
    : SettingsDialog(mainWindow, "Form2CfgInterface", 270, 170, QStringLiteral("Configure Zelvani-UI")),
      scanRomFolder_(std::move(scanRomFolder)),
      IniFileName(iniFileName),
      RomPath(settings.romFolder),
      FunnyMuPath(settings.emulatorFolder)
{
    // Created in tab order, so the focus chain runs OK, ROM folder, Cancel, emulator folder.
    bu_OK = MakePushButton(this, "bu_OK", QStringLiteral("OK"), 50, 130, 75, 25, true);
    ed_rompath = MakeEdit(this, "ed_rompath", 10, 30, 209, 21);
    bu_Cancel = MakePushButton(this, "bu_Cancel", QStringLiteral("Cancel"), 146, 130, 75, 25, false);
    ed_funnymupath = MakeEdit(this, "ed_funnymupath", 10, 90, 209, 21);
    // Each call only places its second widget after its first, so the calls have to follow the
    // chain from its start.
    setTabOrder(bu_OK, ed_rompath);
    setTabOrder(ed_rompath, bu_Cancel);
    setTabOrder(bu_Cancel, ed_funnymupath);

    la_rompath = MakeLabel(this, "la_rompath", QStringLiteral("Folder where ROMs are stored"), 10, 10, 144, 13);
    sb_Browse = MakeBrowseButton(this, "sb_Browse", 230, 30, 30, 21);
    la_funnymupath = MakeLabel(this, "la_funnymupath", QStringLiteral("Folder where FunnyMu.exe is stored"), 10, 70,
                               170, 13);
    sb_browsefunnymupath = MakeBrowseButton(this, "sb_browsefunnymupath", 230, 90, 27, 21);

    PJ_Rompath = MakePicker("PJ_Rompath", QStringLiteral("Please locate ROMs folder"));
    PJ_funnymupath = MakePicker("PJ_funnymupath", QStringLiteral("Please locate folder FunnyMu folder"));

    ConnectButtons(bu_OK, bu_Cancel);
    connect(sb_Browse, &QToolButton::clicked, this, [this] { sb_BrowseClick(); });
    connect(sb_browsefunnymupath, &QToolButton::clicked, this, [this] { sb_browsefunnymupathClick(); });
}

void TForm2CfgInterface::FormShow()
{
    Guard([this] {
        // Read afresh on every showing, with no default: an emptied key shows
        // (and is taken) as empty.
        const InterfaceSettings stored = ReadInterfaceSettings(IniFileName);
        // This overwrites the folder in memory before the user confirms anything, so Cancel does
        // not bring back the earlier value.
        RomPath = stored.romFolder;
        ShowFolder(PJ_Rompath, ed_rompath, RomPath);
        FunnyMuPath = stored.emulatorFolder;
        ShowFolder(PJ_funnymupath, ed_funnymupath, FunnyMuPath);
    }, this);
}

bool TForm2CfgInterface::Accept()
{
    // Only the ROM folder is required. Returning here leaves memory and the file as they were.
    if (!RequireBox(ed_rompath, QStringLiteral("Please set folder where ROMs are stored.")))
        return false;
    // Typed text is stored as typed; only picked folders are normalised.
    RomPath = BoxBytes(ed_rompath);
    FunnyMuPath = BoxBytes(ed_funnymupath);
    // The two strings go by position: swapped, they would still compile but trade places in the
    // file.
    SaveInterfaceSettings(IniFileName, {RomPath, FunnyMuPath});
    return true;
}

void TForm2CfgInterface::Accepted()
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (scanRomFolder_)
        scanRomFolder_();
}

void TForm2CfgInterface::sb_BrowseClick()
{
    // Only the picker and the box are passed on; RomPath itself waits for OK.
    Browse(PJ_Rompath, ed_rompath);
}

void TForm2CfgInterface::sb_browsefunnymupathClick()
{
    Browse(PJ_funnymupath, ed_funnymupath);
}

}  // namespace zel
