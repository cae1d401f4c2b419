// "About Zelvani-UI...": credits with a web and a mail link.
#pragma once

#include <QDialog>
#include <QPixmap>

namespace zel {

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    // logo: the splash window's logo, copied at creation. Every way of closing
    // enables mainWindow again.
    TFormAbout(QWidget* mainWindow, const QPixmap& logo);
    ~TFormAbout() override;
};

}  // namespace zel
