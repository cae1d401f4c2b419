// The main window: the ROM table, the game details panel and the menu. It
// shows what the session gives it and reports what the user asks for.
#pragma once

#include <QMainWindow>

namespace zel {

class GameDetailsPanel;
class RomTable;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    RomTable* Table() const { return table_; }
    GameDetailsPanel* Details() const { return details_; }

signals:
    // File > Start emulation, a double-click in the table, Enter while the table is enabled.
    void LaunchRequested();
    // File > Exit, Escape, the window's close.
    void ExitRequested();
    void ConfigureFrontEndRequested();
    void ConfigureEmulatorRequested();
    void ConfigureMameRequested();
    void UserGuideRequested();
    void AboutRequested();
    // Each time the window becomes the active one.
    void Activated();

protected:
    // Enter and Escape reach the window after the focused control has let
    // them pass (the table does, with no visible effect); a menu bar in
    // keyboard mode keeps them.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    // The list takes the keyboard focus whenever the window is active and
    // the list enabled, so the arrow keys choose rows without a mouse.
    void FocusList();

    RomTable* table_;
    GameDetailsPanel* details_;
};

}  // namespace zel
