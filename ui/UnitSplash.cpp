#include "UnitSplash.h"

#include <QLabel>
#include <QPalette>
#include <QTimer>

#include "Centring.h"
#include "ErrorBox.h"
#include "Pictures.h"
#include "core/InterfaceSettings.h"

namespace zel {

TFormSplash::TFormSplash(QWidget* mainWindow, const std::string& iniFileName,
                         std::function<void()> configureInterface)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      mainWindow_(mainWindow),
      IniFileName(iniFileName),
      configureInterface_(std::move(configureInterface))
{
    // Fixed pixel layout by design: the logo with an 8-pixel white margin all round.
    setFixedSize(336, 114);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Im_SplashLogo = new QLabel(this);
    Im_SplashLogo->setObjectName(QStringLiteral("Im_SplashLogo"));
    Im_SplashLogo->setGeometry(8, 8, 320, 98);
    Im_SplashLogo->setPixmap(LogoPicture());

    // The interval is given when the splash phase starts it.
    TimerSplash = new QTimer(this);
    TimerSplash->setObjectName(QStringLiteral("TimerSplash"));
    TimerSplash->setSingleShot(true);
    connect(TimerSplash, &QTimer::timeout, this, &TFormSplash::TimerSplashTimer);
}

TFormSplash::~TFormSplash() = default;

void TFormSplash::TimerSplashTimer()
{
    Guard([this] {
        // Stopped first, so it cannot fire again while the prompt is open.
        TimerSplash->stop();
        hide();
        if (mainWindow_)
            PlaceOnScreenCentre(mainWindow_);
        FirstRunCheck();
    });
}

void TFormSplash::FirstRunCheck()
{
    // No settings file could be placed: start-up has said so already, and
    // there is nothing to read or clear.
    if (IniFileName.empty())
        return;
    FirstRun = ReadFirstRun(IniFileName);
    if (FirstRun != 1)
        return;
    // Cleared before anything is shown: a run ended at the prompt does not
    // prompt again. A write failure throws and skips the rest.
    ClearFirstRun(IniFileName);
    ShowNotice(QStringLiteral("This is the first time you run Zelvani-UI. Please take a while to configure."));
    if (configureInterface_)
        configureInterface_();
    FirstRun = 0;
}

void SplashFormActivate(QWidget* mainWindow, TFormSplash* splash, bool& startupPending)
{
    if (!startupPending)
        return;
    // Off screen, above and to the left, while the splash shows: top first, then left.
    const QSize outer = OuterSize(mainWindow);
    const int top = -(outer.height() + 100);
    mainWindow->move(mainWindow->frameGeometry().left(), top);
    mainWindow->move(-(outer.width() + 100), top);
    startupPending = false;

    splash->TimerSplash->setInterval(TFormSplash::SplashIntervalMs);
    splash->TimerSplash->start();
    PlaceOnScreenCentre(splash);
    splash->show();
    splash->raise();
}

}  // namespace zel
