// The floor for start-up to the main window: a bare Qt window with the main
// window's title, flags and outer size, shown as soon as QApplication exists.
// What the program takes beyond this is its own work (pictures, the five
// windows, settings, the scan), not Qt's loading or the X round trips.
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QWidget>

#include "Version.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zelvani User Interface v" ZELVANI_VERSION));
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The main window is its 700x370 client area under a menu bar 19 pixels
    // high with the fonts the install step brings; one plain widget of the
    // whole size stands in for both. winwait reports both windows' sizes, and
    // the results say when they differ.
    auto* client = new QWidget(&window);
    client->setFixedSize(700, 370 + 19);
    window.setCentralWidget(client);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.move(0, 0);
    window.show();
    return QApplication::exec();
}
