// What the program holds while it runs, and its five windows.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/InterfaceSettings.h"
#include "core/Catalogue.h"
#include "core/RomList.h"

namespace zel {

class TForm1;
class TFormSplash;
class TForm2CfgInterface;
class TFormAbout;
class TForm3CfgFunnymu;

class Session {
public:
    // The program's session: "Zelvani.ini" lies next to the executable.
    Session();
    // A session with its settings file named explicitly (tests, embedding).
    explicit Session(std::string iniFileName);
    // The windows go in the reverse order of their creation.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The five windows, all hidden, in their fixed order; the main window's
    // creation step (settings, catalogue, scan) runs inside and reports its
    // own errors.
    void CreateWindows();

    // Sets AppDir and IniFileName (the main window's creation step).
    void FindSettingsFile();

    std::string AppDir;          // the executable's folder, trailing '/'
    std::string IniFileName;     // AppDir + "Zelvani.ini"
    InterfaceSettings Settings;  // RomPath and FunnyMuPath
    const Catalogue& GameData = BuiltInCatalogue();
    zel::RomList RomList;        // the grid's model
    std::string SelectedRomFile;
    bool StartupPending = true;  // until the main window's first activation

    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TFormSplash> FormSplash;
    std::unique_ptr<TForm2CfgInterface> Form2CfgInterface;
    std::unique_ptr<TFormAbout> FormAbout;
    std::unique_ptr<TForm3CfgFunnymu> Form3CfgFunnymu;

private:
    std::optional<std::string> iniFileName_;
};

}  // namespace zel
