// "Configure Zelvani-UI": the front-end's two folder settings.
#pragma once

#include <QDialog>
#include <functional>

namespace zel {

class TForm2CfgInterface : public QDialog {
    Q_OBJECT
public:
    // mainWindow is shown and raised whenever the dialog hides; scanRomFolder
    // rebuilds the main window's list after OK.
    TForm2CfgInterface(QWidget* mainWindow, std::function<void()> scanRomFolder);
    ~TForm2CfgInterface() override;
};

}  // namespace zel
