#include "SplashScreen.h"

#include <QLabel>
#include <QPalette>
#include <QTimer>

#include "Centring.h"
#include "Pictures.h"

namespace zel {

SplashScreen::SplashScreen()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("splashScreen"));
    // Fixed pixel layout by design: the logo with an 8-pixel white margin all round.
    setFixedSize(336, 114);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    logo_ = new QLabel(this);
    logo_->setObjectName(QStringLiteral("logo"));
    logo_->setGeometry(8, 8, 320, 98);
    logo_->setPixmap(LogoPicture());

    // The interval is given when the splash phase starts it.
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("splashTimer"));
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &SplashScreen::Finish);
}

SplashScreen::~SplashScreen() = default;

QPixmap SplashScreen::Logo() const
{
    return logo_->pixmap();
}

void SplashScreen::Start()
{
    timer_->setInterval(kShowMs);
    timer_->start();
    PlaceOnScreenCentre(this);
    show();
    raise();
}

void SplashScreen::Finish()
{
    timer_->stop();
    hide();
    emit Finished();
}

}  // namespace zel
