// The program's run-wide state and its five windows, owned by the window layer.
#pragma once

#include <string>

#include "core/Unit2Data.h"

namespace zel {

class TForm1;
class TFormSplash;
class TForm2CfgInterface;
class TFormAbout;
class TForm3CfgFunnymu;

extern TForm1* Form1;
extern TFormSplash* FormSplash;
extern TForm2CfgInterface* Form2CfgInterface;
extern TFormAbout* FormAbout;
extern TForm3CfgFunnymu* Form3CfgFunnymu;

extern std::string AppDirPath;   // folder of the executable, trailing '/'
extern std::string IniFileName;  // AppDirPath + "Zelvani.ini"
extern std::string RomPath;
extern std::string FunnyMuPath;
extern std::string SelectedRomFile;
extern bool StartupPending;
extern TGameData GameData;

constexpr const char* ApplicationTitle = "Zelvani User Interface";

}  // namespace zel
