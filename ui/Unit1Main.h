// TForm1: the main window (ROM list, details panel, menu, launch).
// Members listed here are what the other windows and start-up rely on; the
// main-window module may add more.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <string>

#include "core/Catalogue.h"
#include "core/Launcher.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTableView;

namespace zel {

class RomListModel;
class Session;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Works on the session's settings, catalogue, list and selection, and
    // opens its other windows.
    explicit TForm1(Session& session, QWidget* parent = nullptr);
    ~TForm1() override;

    // The creation step: headings, AppDir/IniFileName, settings, catalogue, scan.
    void FormCreate();
    // Every activation; only the first one starts the splash phase.
    void FormActivate();

    // Rescans RomPath into the grid; moves the window off screen and back.
    void ScanRomFolder();

    // Menu commands.
    void StringGrid1DblClick();   // Start emulation
    void MainM1ExitClick();
    void MainM2InterfaceClick();  // Configure Zelvani-UI
    void MainM2FunnyMuClick();    // Configure FunnyMu
    void MainM3ReadmeClick();
    void MainM3AboutClick();

    // The key preview: sees every key of the window before the focused control.
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);

    // A row reported as selected; row counts data rows from 0 (the heading is
    // not a row of the model).
    void StringGrid1SelectCell(int row);
    // Fills the details panel from catalogue entry 1..45, or the fixed texts
    // of an unidentified file for 0.
    void MostraImmagini(int index);
    // The panel as the program starts: no texts, no picture.
    void ClearDetails();
    // Start emulation: a failure shows the notice or the error box.
    void EseguiEmu();

    // What Exit does; the event loop's exit unless replaced (tests).
    std::function<void()> ExitAction;

    // Controls, named as the rest of the program knows them.
    QLabel* Im_Background = nullptr;
    QTableView* StringGrid1 = nullptr;
    RomListModel* RomModel = nullptr;
    QFrame* Pa_ScreenShot = nullptr;
    QLabel* Im_ScreenShotPos = nullptr;

    QLabel* La_GName = nullptr;
    QLabel* La_GName1 = nullptr;
    QLabel* La_GModes = nullptr;
    QLabel* La_GModes1 = nullptr;
    QLabel* La_GYear = nullptr;
    QLabel* La_GYear1 = nullptr;
    QLabel* La_GCatalogue = nullptr;
    QLabel* La_GCatalogue1 = nullptr;
    QLabel* La_GDescript = nullptr;
    QLabel* La_GDescript1 = nullptr;
    std::array<QLabel*, 6> La_GModeInfo{};  // La_GModeInfo1 .. La_GModeInfo6

    QMenu* MainM1File = nullptr;
    QAction* MainM1Emulation = nullptr;
    QAction* MainM1N1 = nullptr;
    QAction* MainM1Exit = nullptr;
    QMenu* MainM2Configure = nullptr;
    QAction* MainM2Interface = nullptr;
    QAction* MainM2N1 = nullptr;
    QAction* MainM2FunnyMu = nullptr;
    QMenu* MainM3 = nullptr;
    QAction* MainM3Readme = nullptr;
    QAction* N1 = nullptr;
    QAction* MainM3About = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWindow();
    void BuildMenu();
    void BuildGrid(QWidget* client);
    void BuildDetails(QWidget* client);
    void ReportSelection(int row);
    // After a rescan: highlight SelectedRomFile's row, or forget it.
    void FollowSelectedRomFile();
    void OpenSettingsDialog(QWidget* dialog);

    Session& session_;
    // The session's state, under the names the rest of the program knows.
    std::string& IniFileName;
    std::string& RomPath;
    std::string& FunnyMuPath;
    const Catalogue& GameData;
    std::string& SelectedRomFile;
    bool& StartupPending;
    // True while the program itself moves the highlight: not a user's selection.
    bool settingHighlight_ = false;
    // True while a start through Wine awaits Wine's word: no second start.
    bool launchPending_ = false;
};

}  // namespace zel
