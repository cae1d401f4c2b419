#include "Session.h"

#include <QLabel>

#include "Unit1Main.h"
#include "Unit2CfgInterface.h"
#include "Unit3CfgFunnymu.h"
#include "UnitAbout.h"
#include "UnitSplash.h"
#include "core/Settings.h"

namespace zel {

Session::Session() = default;

Session::Session(std::string iniFileName) : iniFileName_(std::move(iniFileName)) {}

Session::~Session()
{
    Form3CfgFunnymu.reset();
    FormAbout.reset();
    Form2CfgInterface.reset();
    FormSplash.reset();
    Form1.reset();
}

void Session::CreateWindows()
{
    Form1 = std::make_unique<TForm1>(*this);
    TForm1* main = Form1.get();
    FormSplash = std::make_unique<TFormSplash>(main, IniFileName, [main] { main->MainM2InterfaceClick(); });
    Form2CfgInterface =
        std::make_unique<TForm2CfgInterface>(main, IniFileName, Settings, [main] { main->ScanRomFolder(); });
    // The About window copies the splash window's logo.
    FormAbout = std::make_unique<TFormAbout>(main, FormSplash->Im_SplashLogo->pixmap());
    Form3CfgFunnymu = std::make_unique<TForm3CfgFunnymu>(main, Settings.emulatorFolder);
}

void Session::FindSettingsFile()
{
    if (iniFileName_) {
        IniFileName = *iniFileName_;
        const auto slash = IniFileName.rfind('/');
        AppDir = slash == std::string::npos ? std::string() : IniFileName.substr(0, slash + 1);
        return;
    }
    AppDir = zel::AppDir();
    IniFileName = SettingsFileName(AppDir);
}

}  // namespace zel
