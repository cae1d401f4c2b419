// "About Zelvani-UI...": credits with a web and a mail link.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <functional>

class QLabel;
class QPushButton;

namespace zel {

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    // logo: the splash window's logo, copied at creation. Every way of closing
    // enables mainWindow again. The About window is a top-level window of its
    // own (no Qt parent, so disabling the main window does not disable it):
    // the caller owns it.
    TFormAbout(QWidget* mainWindow, const QPixmap& logo);
    ~TFormAbout() override;

    QLabel* Im_Logo = nullptr;
    QLabel* la_designed = nullptr;
    QLabel* la_designed2 = nullptr;
    QLabel* la_web = nullptr;
    QLabel* la_web2 = nullptr;
    QLabel* la_email = nullptr;
    QLabel* la_email2 = nullptr;
    QPushButton* bu_close = nullptr;

    // The desktop shell's "open"; tests replace it to see the links' URLs.
    std::function<void(const QUrl&)> OpenUrl;

    void bu_closeClick();
    void la_web2Click();
    void la_email2Click();

    static QString WebAddress();
    static QString ContactAddress();
    static QString MailLink();  // "mailto:" + contact + "?subject=Zelvani-UI"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QWidget> mainWindow_;
};

}  // namespace zel
