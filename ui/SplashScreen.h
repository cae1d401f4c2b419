// The splash window: the logo for a moment while the program starts.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace zel {

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    // A top-level window of its own (no Qt parent): the caller owns it.
    SplashScreen();
    ~SplashScreen() override;

    static constexpr int kShowMs = 1500;

    QPixmap Logo() const;

    // Centred on the screen, shown and raised, with its timer ("splashTimer") running.
    void Start();
    // The timer's end: stopped first, so it cannot fire again while anything
    // that follows is open, then hidden for good; then Finished.
    void Finish();

signals:
    void Finished();

private:
    QLabel* logo_;
    QTimer* timer_;
};

}  // namespace zel
