// "Configure FunnyMu": six keys of the emulator's FunnyMu.ini.
#pragma once

#include <QDialog>

namespace zel {

class TForm3CfgFunnymu : public QDialog {
    Q_OBJECT
public:
    // mainWindow is shown and raised whenever the dialog hides.
    explicit TForm3CfgFunnymu(QWidget* mainWindow);
    ~TForm3CfgFunnymu() override;
};

}  // namespace zel
