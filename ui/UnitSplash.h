// The splash window and the splash phase of the main window's first activation.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QTimer;

namespace zel {

class TFormSplash : public QWidget {
    Q_OBJECT
public:
    // configureInterface runs the Configure Zelvani-UI command (first-run
    // prompt); iniFileName, which outlives the splash, holds the first-run
    // flag. The splash is a top-level window of its own (no Qt parent): the
    // caller owns it.
    TFormSplash(QWidget* mainWindow, const std::string& iniFileName, std::function<void()> configureInterface);
    ~TFormSplash() override;

    QLabel* Im_SplashLogo = nullptr;
    QTimer* TimerSplash = nullptr;

    // The first-run flag as the first-run check read it; 0 once the prompt is handled.
    int FirstRun = 0;

    // End of the splash phase: hide for good, centre the main window, first-run check.
    void TimerSplashTimer();

    static constexpr int SplashIntervalMs = 1500;

private:
    void FirstRunCheck();

    QPointer<QWidget> mainWindow_;
    const std::string& IniFileName;
    std::function<void()> configureInterface_;
};

// The main window's FormActivate body: does nothing unless startupPending.
void SplashFormActivate(QWidget* mainWindow, TFormSplash* splash, bool& startupPending);

}  // namespace zel
