// TForm1: the main window (ROM list, details panel, menu, launch).
// Members listed here are what the other windows and start-up rely on; the
// main-window module may add more.
#pragma once

#include <QMainWindow>

namespace zel {

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The creation step: headings, AppDir/IniFileName, settings, catalogue, scan.
    void FormCreate();

    // Rescans RomPath into the grid; moves the window off screen and back.
    void ScanRomFolder();

    // Shows the window again and brings it to the front (settings dialogs close).
    void ShowAndRaise();

    // Menu commands.
    void StringGrid1DblClick();   // Start emulation
    void MainM1ExitClick();
    void MainM2InterfaceClick();  // Configure Zelvani-UI
    void MainM2FunnyMuClick();    // Configure FunnyMu
    void MainM3ReadmeClick();
    void MainM3AboutClick();
};

}  // namespace zel
