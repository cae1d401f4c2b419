// The splash window and the splash phase of the main window's first activation.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace zel {

class TFormSplash : public QWidget {
    Q_OBJECT
public:
    // configureInterface runs the Configure Zelvani-UI command (first-run prompt).
    TFormSplash(QWidget* mainWindow, std::function<void()> configureInterface);
    ~TFormSplash() override;

    QLabel* Im_SplashLogo = nullptr;
    QTimer* TimerSplash = nullptr;

    void TimerSplashTimer();
};

// The main window's FormActivate body: does nothing unless startupPending.
void SplashFormActivate(QWidget* mainWindow, TFormSplash* splash, bool& startupPending);

}  // namespace zel
