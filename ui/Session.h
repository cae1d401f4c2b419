// A run of the program: start-up in its fixed order, what the run holds (the
// settings file and its folders, the catalogue, the ROM list, the selected
// file) and its windows, which show what the session gives them and
// report what the user did. Only the session reads and writes the two settings
// files, through their stores.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Desktop.h"
#include "core/EmulatorSettings.h"
#include "core/FrontEndSettings.h"
#include "core/MameSettings.h"
#include "launch/GameLaunch.h"
#include "core/RomList.h"
#include "core/Catalogue.h"

namespace zel {

class AboutDialog;
class EmulatorSettingsDialog;
class FrontEndSettingsDialog;
class FunnyMuLaunch;
class MainWindow;
class MameLaunch;
class MameSettingsDialog;
class PlayNote;
class SplashScreen;

class Session {
public:
    // The program's session: "Zelvani.ini" where the settings place rules put it.
    explicit Session(Desktop desktop = {});
    // A session with its settings file named explicitly.
    Session(std::string iniFileName, Desktop desktop);
    // The windows go in the reverse order of their creation.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Start-up: the settings file located and loaded, the catalogue, the scan,
    // with a failure reported after the scan; then the windows, hidden,
    // in their fixed order, built from the finished values.
    void Start();
    // Shows the main window and makes it active; its first activation
    // starts the splash phase.
    void ShowMainWindow();

    // The commands, as the windows ask for them.
    void SelectRow(int row);
    void LaunchSelectedRom();
    void Exit();
    void ConfigureFrontEnd();
    void ConfigureEmulator();
    void ConfigureMame();
    void OpenUserGuide();
    void ShowAbout();
    // Rescans the ROM folder into the table, the main window out of sight meanwhile.
    void Rescan();

    const std::string& AppDir() const { return appDir_; }
    const std::string& SettingsFile() const { return settingsFile_; }
    const FrontEndSettings& Settings() const { return settings_; }
    const Catalogue& GameCatalogue() const { return catalogue_; }
    // Empty until the first scan.
    const RomList& List() const;
    const std::string& SelectedRomFile() const { return selectedRomFile_; }
    // From ShowMainWindow until the main window's first activation.
    bool SplashPending() const { return splashPending_; }
    // The first-run flag as the check at the end of the splash phase read it;
    // 0 before the check and once its prompt is handled.
    int FirstRun() const { return firstRun_; }

    MainWindow* Main() const { return main_.get(); }
    SplashScreen* Splash() const { return splash_.get(); }
    FrontEndSettingsDialog* FrontEndDialog() const { return frontEndDialog_.get(); }
    AboutDialog* About() const { return about_.get(); }
    EmulatorSettingsDialog* EmulatorDialog() const { return emulatorDialog_.get(); }

private:
    void FindSettingsFile();
    void LoadAndScan();
    void BuildWindows();
    void ShowList();
    // After a rescan: highlight the selected file's row, or forget it.
    void FollowSelectedRomFile();
    void OpenSettingsDialog(QWidget* dialog);
    void ShowMainAgain();
    // The front-end dialog's OK: the folders taken, stored, then the list rescanned.
    void StoreFolders(const FrontEndSettings& chosen);
    // The FunnyMu dialog's OK: checked, then written to this showing's file.
    void StoreEmulatorSettings(const EmulatorSettings& chosen);
    // The MAME dialog's OK: checked, stored, then in use; another emulator
    // rescans, as the two take different files.
    void StoreMameSettings(const MameSettings& chosen, EmulatorChoice emulator);
    // The files the list takes for the emulator in use.
    RomImages ListedImages() const;
    // The chosen emulator's launch, given the settings in use.
    GameLaunch& CurrentLaunch();
    // A launch's failure, as a notice or an error box.
    void ShowLaunchFailure(const LaunchResult& why);
    // The how-to-play note for the game just started on `row`.
    void ShowPlayNote(const RomRow& row);
    // The main window's activation: only the first one after ShowMainWindow does anything.
    void OnMainWindowActivated();
    // The splash has gone: the phase ends, then the first-run check. At a
    // flag of 1 the flag is cleared, the user told and the front-end dialog
    // opened; a flag that cannot be cleared is reported and nothing else
    // happens. With no settings file nothing is read.
    void OnSplashFinished();
    void CheckFirstRun();

    Desktop desktop_;
    std::optional<std::string> namedSettingsFile_;

    std::string appDir_;          // the program's folder, trailing '/'
    std::string settingsFile_;     // empty when no place could be found
    FrontEndSettings settings_;  // the ROM folder and the emulator folder
    EmulatorChoice emulator_ = EmulatorChoice::FunnyMu;
    MameSettings mame_;
    // The FunnyMu.ini of the FunnyMu dialog's last showing, which its OK writes.
    std::string emulatorIniFileName_;
    const Catalogue& catalogue_ = BuiltInCatalogue();
    std::shared_ptr<const RomList> list_;
    RomImages listedImages_ = RomImages::Bin;  // what list_ was scanned for
    std::string selectedRomFile_;
    bool splashPending_ = false;
    int firstRun_ = 0;
    // The game to start once the running one, asked to end for it, has ended.
    std::optional<GameRequest> nextGame_;
    // The row of the last start, for the note on how to play it.
    std::optional<RomRow> playingRow_;

    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<SplashScreen> splash_;
    std::unique_ptr<FrontEndSettingsDialog> frontEndDialog_;
    std::unique_ptr<AboutDialog> about_;
    std::unique_ptr<EmulatorSettingsDialog> emulatorDialog_;
    std::unique_ptr<MameSettingsDialog> mameDialog_;
    // Children of the main window, found there by name.
    FunnyMuLaunch* funnyMuLaunch_ = nullptr;
    MameLaunch* mameLaunch_ = nullptr;
    std::unique_ptr<PlayNote> playNote_;  // made at the first game's start
};

// The splash phase, begun by the main window's first activation: the main
// window off screen (top first, then left), the splash shown with its timer.
void BeginSplashPhase(QWidget* mainWindow, SplashScreen& splash);
// Its end, once the splash has gone: the main window centred on the screen.
void EndSplashPhase(QWidget* mainWindow);

}  // namespace zel
