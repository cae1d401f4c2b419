// Zelvani UI: the application title, the five windows in their fixed order,
// the event loop. No command-line arguments are read.
#include <QApplication>
#include <QLabel>
#include <QPointer>

#include "ui/Fonts.h"
#include "ui/Globals.h"
#include "ui/Pictures.h"
#include "ui/Unit1Main.h"
#include "ui/Unit2CfgInterface.h"
#include "ui/Unit3CfgFunnymu.h"
#include "ui/UnitAbout.h"
#include "ui/UnitSplash.h"

int main(int argc, char** argv)
{
    using namespace zel;

    // Qt itself needs argc/argv (platform plugin options); the program reads none.
    QApplication app(argc, argv);
    // Only the name: a display name would be appended to every window's caption.
    QApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    QApplication::setWindowIcon(WindowIcon());
    QApplication::setQuitOnLastWindowClosed(false);  // the main window's close ends the run
    MapDesignFonts();

    StartupPending = true;
    // All hidden, in this order; the main window's creation step (settings,
    // catalogue, scan) runs inside its constructor and reports its own errors.
    Form1 = new TForm1;
    FormSplash = new TFormSplash(Form1, [] { Form1->MainM2InterfaceClick(); });
    Form2CfgInterface = new TForm2CfgInterface(Form1, [] { Form1->ScanRomFolder(); });
    FormAbout = new TFormAbout(Form1, FormSplash->Im_SplashLogo->pixmap());
    Form3CfgFunnymu = new TForm3CfgFunnymu(Form1);

    Form1->show();
    // Shown windows are active on the desktop the program was made for; some
    // X setups (no window manager) leave that to the program. The first
    // activation starts the splash phase.
    Form1->activateWindow();
    const int result = QApplication::exec();

    // Torn down in reverse order; a window owned by another is already gone.
    QPointer<QWidget> windows[] = {Form3CfgFunnymu, FormAbout, Form2CfgInterface, FormSplash, Form1};
    for (QPointer<QWidget>& w : windows)
        delete w.data();
    Form1 = nullptr;
    FormSplash = nullptr;
    Form2CfgInterface = nullptr;
    FormAbout = nullptr;
    Form3CfgFunnymu = nullptr;
    return result;
}
