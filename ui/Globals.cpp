/*
 * Defines the run-wide state: window pointers start null, path strings empty, and StartupPending
 * true until other code changes it.
 */
#include "Globals.h"

namespace zel {

TForm1* Form1 = nullptr;
TFormSplash* FormSplash = nullptr;
TForm2CfgInterface* Form2CfgInterface = nullptr;
TFormAbout* FormAbout = nullptr;
TForm3CfgFunnymu* Form3CfgFunnymu = nullptr;

std::string AppDirPath;
std::string IniFileName;
std::string RomPath;
std::string FunnyMuPath;
std::string SelectedRomFile;
bool StartupPending = true;
TGameData GameData;

}  // namespace zel
