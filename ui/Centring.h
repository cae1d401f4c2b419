#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zel {

// Over the main window: main's outer top-left plus half the difference of the
// outer sizes, truncated toward zero; not kept inside the screen.
QPoint CentreOver(const QRect& mainOuter, const QSize& windowOuter);
// On the screen: (screen - window) / 2 truncated, negatives become 0.
QPoint CentreOnScreen(const QSize& screen, const QSize& windowOuter);

// Outer (frame) size of a window. Before its first showing the frame is not
// known yet: it is taken to be as wide as `framedLike`'s (a window of the same
// program under the same window manager), or none without one.
QSize OuterSize(const QWidget* w, const QWidget* framedLike = nullptr);
// These move the outer top-left: a top-level window's move() places its frame.
void PlaceOver(QWidget* w, const QWidget* mainWindow);
void PlaceOnScreenCentre(QWidget* w);

}  // namespace zel
