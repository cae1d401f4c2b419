#include "Session.h"

#include <QDir>
#include <QScopeGuard>
#include <QUrl>
#include <QWindow>
#include <exception>

#include "AboutDialog.h"
#include "Centring.h"
#include "EmulatorSettingsDialog.h"
#include "FrontEndSettingsDialog.h"
#include "GameDetailsPanel.h"
#include "MainWindow.h"
#include "MameSettingsDialog.h"
#include "PlayNote.h"
#include "RomListModel.h"
#include "RomTable.h"
#include "SplashScreen.h"
#include "core/EmulatorSettings.h"
#include "core/Ini.h"
#include "core/MameCommand.h"
#include "launch/FunnyMuLaunch.h"
#include "launch/MameLaunch.h"
#include "launch/QtText.h"
#include "core/UserGuide.h"
#include "core/Settings.h"

namespace zel {

Session::Session(Desktop desktop) : desktop_(std::move(desktop)) {}

Session::Session(std::string iniFileName, Desktop desktop)
    : desktop_(std::move(desktop)), namedSettingsFile_(std::move(iniFileName))
{
}

Session::~Session()
{
    playNote_.reset();
    mameDialog_.reset();
    emulatorDialog_.reset();
    about_.reset();
    frontEndDialog_.reset();
    splash_.reset();
    main_.reset();
}

const RomList& Session::List() const
{
    static const RomList none;
    return list_ ? *list_ : none;
}

void Session::Start()
{
    desktop_.messages.Guard([this] { LoadAndScan(); });
    BuildWindows();
}

void Session::FindSettingsFile()
{
    if (namedSettingsFile_) {
        settingsFile_ = *namedSettingsFile_;
        const auto slash = settingsFile_.rfind('/');
        appDir_ = slash == std::string::npos ? std::string() : settingsFile_.substr(0, slash + 1);
        return;
    }
    appDir_ = zel::AppDir();
    settingsFile_ = SettingsFileName(appDir_);
}

void Session::LoadAndScan()
{
    FindSettingsFile();
    // A settings file that cannot be written still leaves both folders in
    // memory (the defaults); the list is filled all the same and the error
    // is reported afterwards.
    std::exception_ptr settingsError;
    try {
        LoadFrontEndSettings(settingsFile_, settings_);
    } catch (...) {
        settingsError = std::current_exception();
    }
    // Read only, even from a file the defaults could not be written to:
    // without these keys the file stays as it was.
    if (!settingsFile_.empty()) {
        emulator_ = ReadEmulatorChoice(settingsFile_);
        mame_ = ReadMameSettings(settingsFile_);
    }
    listedImages_ = ListedImages();
    list_ = std::make_shared<const RomList>(ScanRomFolder(settings_.romFolder, catalogue_, listedImages_));
    if (settingsError)
        std::rethrow_exception(settingsError);
}

void Session::BuildWindows()
{
    main_ = std::make_unique<MainWindow>();
    MainWindow* main = main_.get();
    if (list_)
        ShowList();
    QObject::connect(main->Table(), &RomTable::RowSelected, main, [this](int row) {
        desktop_.messages.Guard([this, row] { SelectRow(row); });
    });
    QObject::connect(main, &MainWindow::LaunchRequested, main, [this] { LaunchSelectedRom(); });
    QObject::connect(main, &MainWindow::ExitRequested, main, [this] { Exit(); });
    QObject::connect(main, &MainWindow::ConfigureFrontEndRequested, main, [this] { ConfigureFrontEnd(); });
    QObject::connect(main, &MainWindow::ConfigureEmulatorRequested, main, [this] { ConfigureEmulator(); });
    QObject::connect(main, &MainWindow::ConfigureMameRequested, main, [this] { ConfigureMame(); });
    QObject::connect(main, &MainWindow::UserGuideRequested, main, [this] { OpenUserGuide(); });
    QObject::connect(main, &MainWindow::AboutRequested, main, [this] { ShowAbout(); });
    QObject::connect(main, &MainWindow::Activated, main, [this] {
        desktop_.messages.Guard([this] { OnMainWindowActivated(); });
    });

    splash_ = std::make_unique<SplashScreen>();
    QObject::connect(splash_.get(), &SplashScreen::Finished, splash_.get(), [this] {
        desktop_.messages.Guard([this] { OnSplashFinished(); });
    });

    frontEndDialog_ = std::make_unique<FrontEndSettingsDialog>(desktop_);
    FrontEndSettingsDialog* frontEnd = frontEndDialog_.get();
    QObject::connect(frontEnd, &FrontEndSettingsDialog::FoldersChosen, frontEnd,
                     [this](const FrontEndSettings& chosen) { StoreFolders(chosen); });
    // However a settings dialog ends, the main window comes back.
    QObject::connect(frontEnd, &QDialog::finished, frontEnd, [this] { ShowMainAgain(); });

    // The About window copies the splash window's logo.
    about_ = std::make_unique<AboutDialog>(splash_->Logo(), desktop_.openUrl);
    QObject::connect(about_.get(), &QDialog::finished, about_.get(), [this] { main_->setEnabled(true); });

    emulatorDialog_ = std::make_unique<EmulatorSettingsDialog>(desktop_);
    EmulatorSettingsDialog* emulator = emulatorDialog_.get();
    QObject::connect(emulator, &EmulatorSettingsDialog::SettingsChosen, emulator,
                     [this](const EmulatorSettings& chosen) { StoreEmulatorSettings(chosen); });
    QObject::connect(emulator, &QDialog::finished, emulator, [this] { ShowMainAgain(); });

    funnyMuLaunch_ = new FunnyMuLaunch(main);
    funnyMuLaunch_->setObjectName(QStringLiteral("funnyMuLaunch"));
    mameLaunch_ = new MameLaunch(main);
    mameLaunch_->setObjectName(QStringLiteral("mameLaunch"));
    // Asked for once the game is on its way, so it never waits for the note.
    QObject::connect(mameLaunch_, &GameLaunch::Started, main, [this] {
        if (mame_.howToPlay && playingRow_)
            ShowPlayNote(*playingRow_);
    });
    for (GameLaunch* launch : {static_cast<GameLaunch*>(funnyMuLaunch_), static_cast<GameLaunch*>(mameLaunch_)}) {
        QObject::connect(launch, &GameLaunch::Failed, main, [this](const LaunchResult& why) { ShowLaunchFailure(why); });
        QObject::connect(launch, &GameLaunch::Ended, main, [this, launch](const LaunchResult& why) {
            if (!why.Ok())
                ShowLaunchFailure(why);
            if (nextGame_) {
                const GameRequest next = *std::exchange(nextGame_, std::nullopt);
                desktop_.messages.Guard([launch, &next] { launch->Start(next); });
            }
        });
    }
}

void Session::ShowMainWindow()
{
    splashPending_ = true;
    main_->show();
    // Shown windows are active on the desktop the program was made for; some
    // X setups (no window manager) leave that to the program. The first
    // activation starts the splash phase.
    main_->activateWindow();
}

void Session::ShowList()
{
    main_->Table()->SetList(list_);
    main_->Table()->setEnabled(!list_->rows.empty());
}

void Session::Rescan()
{
    // Out of sight while the list is rebuilt; back where it was even when the
    // scan fails.
    MainWindow* main = main_.get();
    const int left = main->pos().x();
    main->move(-OuterSize(main).width() - 100, main->pos().y());
    const auto moveBack = qScopeGuard([main, left] { main->move(left, main->pos().y()); });

    listedImages_ = ListedImages();
    list_ = std::make_shared<const RomList>(ScanRomFolder(settings_.romFolder, catalogue_, listedImages_));
    ShowList();
    FollowSelectedRomFile();
}

void Session::FollowSelectedRomFile()
{
    const int row = selectedRomFile_.empty() ? -1 : main_->Table()->Model()->FindFilename(selectedRomFile_);
    main_->Table()->HighlightRow(row);
    if (row < 0) {
        if (!selectedRomFile_.empty()) {
            selectedRomFile_.clear();
            main_->Details()->Clear();
        }
        return;
    }
    // The row may now name another game (same file name, new content).
    SelectRow(row);
}

void Session::SelectRow(int row)
{
    const RomList& list = List();
    const bool listed = row >= 0 && static_cast<std::size_t>(row) < list.rows.size();
    selectedRomFile_ = listed ? list.rows[static_cast<std::size_t>(row)].filename : std::string();
    // The scan identified the row; its name cell is only for showing.
    main_->Details()->Show(listed ? list.rows[static_cast<std::size_t>(row)].entry : nullptr);
}

void Session::LaunchSelectedRom()
{
    desktop_.messages.Guard([this] {
        GameLaunch& launch = CurrentLaunch();
        // The row's file where the list found it, whatever the ROM folder
        // setting says by now, and the game it was identified as.
        playingRow_.reset();
        for (const RomRow& row : List().rows)
            if (!playingRow_ && row.filename == selectedRomFile_)
                playingRow_ = row;
        const GameRequest request{List().folder, selectedRomFile_, playingRow_ ? playingRow_->entry : nullptr};
        if (launch.Running()) {
            if (desktop_.messages.Ask(ToQ(launch.EndGameQuestion()))) {
                nextGame_ = request;
                launch.EndGame();
            }
            return;
        }
        launch.Start(request);
    });
}

GameLaunch& Session::CurrentLaunch()
{
    if (emulator_ == EmulatorChoice::Mame) {
        mameLaunch_->SetSettings(mame_);
        return *mameLaunch_;
    }
    funnyMuLaunch_->SetEmulatorFolder(settings_.emulatorFolder);
    return *funnyMuLaunch_;
}

void Session::ShowLaunchFailure(const LaunchResult& why)
{
    // No game to play: the box says why.
    if (playNote_)
        playNote_->Cancel();
    if (!why.IsNotice()) {
        desktop_.messages.ShowError(why.message, nullptr, why.details);
        return;
    }
    QString text = ToQ(why.message);
    // A way on for a user who has MAME but no FunnyMu.
    if (why.error == LaunchError::EmulatorMissing) {
        if (const QString mame = FindMameProgram(mame_.program); !mame.isEmpty())
            text += QLatin1Char('\n') + ToQ(MameFoundText(FileNameBytes(QDir::toNativeSeparators(mame))));
    }
    desktop_.messages.ShowNotice(text);
}

void Session::ShowPlayNote(const RomRow& row)
{
    if (!playNote_) {
        playNote_ = std::make_unique<PlayNote>();
        QObject::connect(playNote_.get(), &PlayNote::ShowingChosen, playNote_.get(), [this](bool show) {
            desktop_.messages.Guard([this, show] {
                // Only what was stored is used: a write that fails is told.
                SaveMameHowToPlay(settingsFile_, show);
                mame_.howToPlay = show;
            }, playNote_.get());
        });
    }
    playNote_->Show(FindMameProgram(mame_.program), mame_, row, main_.get());
}

void Session::Exit()
{
    desktop_.messages.Guard([this] {
        if (desktop_.exit)
            desktop_.exit();
    });
}

void Session::OpenSettingsDialog(QWidget* dialog)
{
    PlaceOver(dialog, main_.get());
    main_->hide();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void Session::ShowMainAgain()
{
    main_->show();
    main_->raise();
    main_->activateWindow();
}

void Session::ConfigureFrontEnd()
{
    desktop_.messages.Guard([this] {
        // Read afresh at each showing, with no default: an emptied key shows,
        // and is taken, as empty. A file that cannot be read (another program
        // holds it locked) would read as empty: the folders in use stay, and
        // the user is told why.
        const std::string unreadable = IniReadProblem(settingsFile_);
        if (unreadable.empty())
            settings_ = ReadFrontEndSettings(settingsFile_);
        frontEndDialog_->ShowFolders(settings_);
        OpenSettingsDialog(frontEndDialog_.get());
        if (!unreadable.empty())
            desktop_.messages.ShowError(unreadable, frontEndDialog_.get());
    });
}

void Session::StoreFolders(const FrontEndSettings& chosen)
{
    FrontEndSettingsDialog* dialog = frontEndDialog_.get();
    desktop_.messages.Guard([this, dialog, &chosen] {
        // A folder the file cannot hold is refused before anything is taken or written.
        if (const auto refusal = CheckFrontEndSettings(settingsFile_, chosen)) {
            dialog->Refuse(*refusal);
            return;
        }
        // Taken before they are written: a write that fails still leaves them
        // in use, with the dialog open and the list as it was.
        settings_ = chosen;
        SaveFrontEndSettings(settingsFile_, settings_);
        dialog->accept();
        Rescan();
        // The rescan moved it out of sight and back.
        ShowMainAgain();
    }, dialog);
}

void Session::ConfigureEmulator()
{
    EmulatorSettingsDialog* dialog = emulatorDialog_.get();
    desktop_.messages.Guard([this, dialog] {
        // The emulator folder as it stands at this showing names the file,
        // which its OK writes whatever the folder becomes meanwhile.
        emulatorIniFileName_ = EmulatorIniFileName(settings_.emulatorFolder);
        OpenSettingsDialog(dialog);
        // Showing the dialog completes the file, so the load comes with the
        // showing; a write it cannot make is told over the dialog, and the
        // controls of the values it did not reach keep what they showed.
        const EmulatorSettingsLoad load = LoadEmulatorSettings(emulatorIniFileName_);
        dialog->ShowSettings(load.values, load.shown);
        if (load.writeError)
            desktop_.messages.ShowError(load.writeError->what(), dialog);
    });
}

void Session::StoreEmulatorSettings(const EmulatorSettings& chosen)
{
    EmulatorSettingsDialog* dialog = emulatorDialog_.get();
    desktop_.messages.Guard([this, dialog, &chosen] {
        if (const auto refusal = CheckEmulatorSettings(emulatorIniFileName_, chosen)) {
            dialog->Refuse(*refusal);
            return;
        }
        // A write that fails is reported and keeps the dialog open.
        SaveEmulatorSettings(emulatorIniFileName_, chosen);
        dialog->accept();
    }, dialog);
}

void Session::ConfigureMame()
{
    desktop_.messages.Guard([this] {
        // Built when first asked for: most runs never show it, and start-up
        // does not pay for it.
        if (!mameDialog_) {
            mameDialog_ = std::make_unique<MameSettingsDialog>(desktop_);
            MameSettingsDialog* mame = mameDialog_.get();
            QObject::connect(mame, &MameSettingsDialog::SettingsChosen, mame,
                             [this](const MameSettings& chosen, EmulatorChoice emulator) {
                                 StoreMameSettings(chosen, emulator);
                             });
            QObject::connect(mame, &QDialog::finished, mame, [this] { ShowMainAgain(); });
        }
        // Read afresh at each showing, like the front-end dialog's folders,
        // and like them kept when the file cannot be read.
        const std::string unreadable = IniReadProblem(settingsFile_);
        if (!settingsFile_.empty() && unreadable.empty()) {
            emulator_ = ReadEmulatorChoice(settingsFile_);
            mame_ = ReadMameSettings(settingsFile_);
        }
        mameDialog_->ShowSettings(mame_, emulator_);
        mameDialog_->OfferBiosFiles(FunnyMuBiosFiles(settings_.emulatorFolder));
        OpenSettingsDialog(mameDialog_.get());
        if (!unreadable.empty())
            desktop_.messages.ShowError(unreadable, mameDialog_.get());
    });
}

void Session::StoreMameSettings(const MameSettings& chosen, EmulatorChoice emulator)
{
    MameSettingsDialog* dialog = mameDialog_.get();
    desktop_.messages.Guard([this, dialog, &chosen, emulator] {
        // Every value checked first: a refusal writes nothing, not even the choice.
        if (const auto refusal = CheckMameSettings(settingsFile_, chosen)) {
            dialog->Refuse(*refusal);
            return;
        }
        // Only what was stored is used: a write that fails keeps the dialog open.
        SaveEmulatorChoice(settingsFile_, emulator);
        SaveMameSettings(settingsFile_, chosen);
        emulator_ = emulator;
        mame_ = chosen;
        dialog->accept();
        if (ListedImages() != listedImages_) {
            Rescan();
            // The rescan moved it out of sight and back.
            ShowMainAgain();
        }
    }, dialog);
}

RomImages Session::ListedImages() const
{
    return emulator_ == EmulatorChoice::Mame ? RomImages::BinAndRom : RomImages::Bin;
}

void Session::OpenUserGuide()
{
    desktop_.messages.Guard([this] {
        const std::string guide = FindUserGuide(appDir_);
        // The program's folder is a real path, so "bin/../share" may be folded.
        if (desktop_.openUrl)
            desktop_.openUrl(
                QUrl::fromLocalFile(QDir::cleanPath(FileNameText(guide))));
    });
}

void Session::ShowAbout()
{
    desktop_.messages.Guard([this] {
        // Disabled by hand: modality would block the window's input but
        // leave it enabled, and the About window stays modeless.
        main_->setEnabled(false);
        // Kept above the main window by the window manager: shown again, a
        // window of its own could come up under the disabled main window
        // (openbox does so), out of the user's reach.
        about_->winId();
        main_->winId();
        about_->windowHandle()->setTransientParent(main_->windowHandle());
        PlaceOver(about_.get(), main_.get());
        about_->show();
        about_->raise();
        about_->activateWindow();
    });
}

void Session::OnMainWindowActivated()
{
    if (!splashPending_)
        return;
    splashPending_ = false;
    BeginSplashPhase(main_.get(), *splash_);
}

void Session::OnSplashFinished()
{
    EndSplashPhase(main_.get());
    CheckFirstRun();
}

void Session::CheckFirstRun()
{
    // No settings file could be placed: start-up has said so already, and
    // there is nothing to read or clear.
    if (settingsFile_.empty())
        return;
    firstRun_ = ReadFirstRun(settingsFile_);
    if (firstRun_ != 1)
        return;
    // Cleared before anything is shown: a run ended at the prompt does not
    // prompt again. A write failure is told and skips the rest.
    bool cleared = false;
    desktop_.messages.Guard([&] {
        ClearFirstRun(settingsFile_);
        cleared = true;
    });
    if (!cleared)
        return;
    desktop_.messages.ShowNotice(
        QStringLiteral("This is the first time you run Zelvani-UI. Please take a while to configure."));
    ConfigureFrontEnd();
    firstRun_ = 0;
}

void BeginSplashPhase(QWidget* mainWindow, SplashScreen& splash)
{
    const QSize outer = OuterSize(mainWindow);
    const int top = -(outer.height() + 100);
    mainWindow->move(mainWindow->frameGeometry().left(), top);
    mainWindow->move(-(outer.width() + 100), top);
    splash.Start();
}

void EndSplashPhase(QWidget* mainWindow)
{
    PlaceOnScreenCentre(mainWindow);
    // The splash had the activation; under Wine it is not handed back by
    // itself, and the list would not take the keys.
    mainWindow->activateWindow();
}

}  // namespace zel
