// "About Zelvani-UI...": credits with a web and a mail link.
#pragma once

#include <QPixmap>
#include <QUrl>
#include <functional>

#include "FinishOnHideDialog.h"

class QLabel;
class QPushButton;

namespace zel {

// Every way of closing it (the Close button, the close box, any hide) ends
// it: finished().
class AboutDialog : public FinishOnHideDialog {
    Q_OBJECT
public:
    // logo: the splash window's logo, copied at creation; openUrl: the
    // shell's "open" for the links. A top-level window of its own (no Qt
    // parent, so disabling the main window does not disable it): the caller
    // owns it.
    AboutDialog(const QPixmap& logo, std::function<void(const QUrl&)> openUrl);
    ~AboutDialog() override;

    QPixmap Logo() const;

    // The two links' commands.
    void OpenWebLink();
    void OpenMailLink();

    static QString WebAddress();
    static QString ContactAddress();
    static QString MailLink();  // "mailto:" + contact + "?subject=Zelvani-UI"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void(const QUrl&)> openUrl_;
    QLabel* logo_;
    QLabel* webLink_;
    QLabel* contactLink_;
    QPushButton* closeButton_;
};

}  // namespace zel
