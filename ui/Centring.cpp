#include "Centring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zel {

QPoint CentreOver(const QRect& mainOuter, const QSize& windowOuter)
{
    // Half the difference, truncated toward zero (C++ integer division), and
    // not kept inside the screen: a window larger than the main window may
    // start above or left of it.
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

namespace {

// The frame around w's client area as far as it is known (none before w is shown).
QMargins FrameMargins(const QWidget* w)
{
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    if (!frame.isValid() || !frame.contains(client))
        return {};
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

}  // namespace

QSize OuterSize(const QWidget* w, const QWidget* framedLike)
{
    QMargins frame = FrameMargins(w);
    if (frame.isNull() && framedLike)
        frame = FrameMargins(framedLike);
    return w->size().grownBy(frame);
}

void PlaceOver(QWidget* w, const QWidget* mainWindow)
{
    const QRect mainOuter(mainWindow->frameGeometry().topLeft(), OuterSize(mainWindow));
    w->move(CentreOver(mainOuter, OuterSize(w, mainWindow)));
}

void PlaceOnScreenCentre(QWidget* w)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(0, 0);
    w->move(CentreOnScreen(screenSize, OuterSize(w)));
}

}  // namespace zel
