#include "Session.h"

#include <QDir>
#include <QEventLoop>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>
#include <exception>

#include "AboutDialog.h"
#include "Centring.h"
#include "EmulatorSettingsDialog.h"
#include "FrontEndSettingsDialog.h"
#include "GameDetailsPanel.h"
#include "MainWindow.h"
#include "MameProcess.h"
#include "MameSettingsDialog.h"
#include "QtText.h"
#include "RomListModel.h"
#include "RomTable.h"
#include "SplashScreen.h"
#include "core/Ini.h"
#include "core/MameCommand.h"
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
    game_.reset();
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
    if (!settingsFile_.empty())
        mame_ = ReadMameSettings(settingsFile_);
    list_ = std::make_shared<const RomList>(ScanRomFolder(settings_.romFolder, catalogue_));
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
    QObject::connect(emulatorDialog_.get(), &QDialog::finished, emulatorDialog_.get(), [this] { ShowMainAgain(); });

    game_ = std::make_unique<MameGame>();
    QObject::connect(game_.get(), &MameGame::StartFailed, game_.get(), [this](const QString& reason) {
        desktop_.messages.ShowError(MameNotStartedText(gameSettings_.program, FromQ(reason)));
    });
    QObject::connect(game_.get(), &MameGame::Ended, game_.get(),
                     [this](int exitCode, bool crashed, const std::string& output) {
                         if (crashed || exitCode != 0)
                             desktop_.messages.ShowError(MameFailedText(exitCode, crashed, output, gameSettings_));
                     });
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

    list_ = std::make_shared<const RomList>(ScanRomFolder(settings_.romFolder, catalogue_));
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
    if (mame_.emulator == EmulatorChoice::Mame)
        LaunchMame();
    else
        LaunchFunnyMu();
}

void Session::LaunchMame()
{
    desktop_.messages.Guard([this] {
        if (game_->Running()) {
            desktop_.messages.ShowNotice(QString::fromLatin1(kMameStillRunningText));
            return;
        }
        const QString program = FindMameProgram(mame_.program);
        if (program.isEmpty()) {
            desktop_.messages.ShowError(MameMissingText(mame_.program));
            return;
        }
        // Before any row is chosen there is no game to give MAME.
        if (selectedRomFile_.empty()) {
            desktop_.messages.ShowNotice(QStringLiteral("Choose a game in the list first."));
            return;
        }
        gameSettings_ = mame_;
        game_->Start(program, MameArguments(mame_, CartridgePath(settings_.romFolder, selectedRomFile_)));
    });
}

void Session::LaunchFunnyMu()
{
    desktop_.messages.Guard([this] {
        if (launchPending_)
            return;
        LaunchResult result = LaunchEmulator({settings_.emulatorFolder, selectedRomFile_, settings_.romFolder});
        if (result.error == LaunchError::EmulatorMissing) {
            desktop_.messages.ShowNotice(ToQ(result.message));
            return;
        }
        if (result.pending) {
            // Wine's word on the start comes within a second or so; the
            // windows stay alive meanwhile, and no second start begins.
            launchPending_ = true;
            const auto done = qScopeGuard([this] { launchPending_ = false; });
            while (result.pending) {
                QEventLoop loop;
                QSocketNotifier ready(static_cast<qintptr>(PendingHandle(*result.pending)), QSocketNotifier::Read);
                QObject::connect(&ready, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
                QTimer::singleShot(kWineStartWaitMs, &loop, &QEventLoop::quit);
                loop.exec();
                result = FinishLaunch(*result.pending, 0);
            }
        }
        if (!result.Ok())
            desktop_.messages.ShowError(result.message);
    });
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
    desktop_.messages.Guard([this] {
        // The dialog reads the emulator folder as it stands at its showing.
        emulatorDialog_->SetEmulatorFolder(settings_.emulatorFolder);
        OpenSettingsDialog(emulatorDialog_.get());
    });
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
                             [this](const MameSettings& chosen) { StoreMameSettings(chosen); });
            QObject::connect(mame, &QDialog::finished, mame, [this] { ShowMainAgain(); });
        }
        // Read afresh at each showing, like the front-end dialog's folders,
        // and like them kept when the file cannot be read.
        const std::string unreadable = IniReadProblem(settingsFile_);
        if (!settingsFile_.empty() && unreadable.empty())
            mame_ = ReadMameSettings(settingsFile_);
        mameDialog_->ShowSettings(mame_);
        OpenSettingsDialog(mameDialog_.get());
        if (!unreadable.empty())
            desktop_.messages.ShowError(unreadable, mameDialog_.get());
    });
}

void Session::StoreMameSettings(const MameSettings& chosen)
{
    MameSettingsDialog* dialog = mameDialog_.get();
    desktop_.messages.Guard([this, dialog, &chosen] {
        // Only what was stored is used: a write that fails keeps the dialog open.
        SaveMameSettings(settingsFile_, chosen);
        mame_ = chosen;
        dialog->accept();
    }, dialog);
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
}

}  // namespace zel
