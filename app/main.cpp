// Zelvani UI: the application title, the session, the event loop. Of the
// command line only the program's own name is read, to find its folder where
// the system keeps no record of it.
#include <QApplication>

#include "core/ErrorBoxes.h"
#include "core/RunningMark.h"
#include "core/Settings.h"
#include "ui/Fonts.h"
#include "ui/Messages.h"
#include "ui/Pictures.h"
#include "ui/Session.h"

int main(int argc, char** argv)
{
    using namespace zel;
    QuietCriticalErrorBoxes();
    HoldRunningMark();
    RecordProgramArgument(argc > 0 ? argv[0] : nullptr);

    // Qt itself needs argc/argv (platform plugin options); the program reads none.
    QApplication app(argc, argv);
    // Only the name: a display name would be appended to every window's caption.
    QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    QApplication::setWindowIcon(WindowIcon());
    QApplication::setQuitOnLastWindowClosed(false);  // the main window's close ends the run
    MapDesignFonts();

    Session session;
    session.Start();
    session.ShowMainWindow();
    return QApplication::exec();
}
