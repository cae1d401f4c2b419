// Zelvani UI: the application title, the five windows in their fixed order,
// the event loop. Of the command line only the program's own name is read,
// to find its folder where the system keeps no record of it.
#include <QApplication>

#include "core/Settings.h"
#include "ui/ErrorBox.h"
#include "ui/Fonts.h"
#include "ui/Pictures.h"
#include "ui/Session.h"
#include "ui/Unit1Main.h"

int main(int argc, char** argv)
{
    using namespace zel;
    RecordProgramArgument(argc > 0 ? argv[0] : nullptr);

    // Qt itself needs argc/argv (platform plugin options); the program reads none.
    QApplication app(argc, argv);
    // Only the name: a display name would be appended to every window's caption.
    QApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    QApplication::setWindowIcon(WindowIcon());
    QApplication::setQuitOnLastWindowClosed(false);  // the main window's close ends the run
    MapDesignFonts();

    Session session;
    session.CreateWindows();

    session.Form1->show();
    // Shown windows are active on the desktop the program was made for; some
    // X setups (no window manager) leave that to the program. The first
    // activation starts the splash phase.
    session.Form1->activateWindow();
    return QApplication::exec();
}
