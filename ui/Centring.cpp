#include "Centring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zel {

QPoint CentreOver(const QRect& mainOuter, const QSize& windowOuter)
{
    // C++ integer division truncates toward zero, as the rule asks.
    const int left = mainOuter.left() + (mainOuter.width() - windowOuter.width()) / 2;
    const int top = mainOuter.top() + (mainOuter.height() - windowOuter.height()) / 2;
    return {left, top};
}

QPoint CentreOnScreen(const QSize& screen, const QSize& windowOuter)
{
    const int left = (screen.width() - windowOuter.width()) / 2;
    const int top = (screen.height() - windowOuter.height()) / 2;
    return {left < 0 ? 0 : left, top < 0 ? 0 : top};
}

QSize OuterSize(const QWidget* w)
{
    // Before the first show the frame is unknown; the client size is all we have.
    const QRect frame = w->frameGeometry();
    const QSize client = w->size();
    return frame.isValid() && frame.width() >= client.width() && frame.height() >= client.height()
        ? frame.size() : client;
}

void PlaceOver(QWidget* w, const QWidget* mainWindow)
{
    const QRect mainOuter(mainWindow->frameGeometry().topLeft(), OuterSize(mainWindow));
    w->move(CentreOver(mainOuter, OuterSize(w)));
}

void PlaceOnScreenCentre(QWidget* w)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(0, 0);
    w->move(CentreOnScreen(screenSize, OuterSize(w)));
}

}  // namespace zel
