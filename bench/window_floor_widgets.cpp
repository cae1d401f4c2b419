// The fair floor for start-up to the main window: the same kinds of widgets
// the main window shows (a menu bar with its three menus, a table with a
// heading and one row of text, labels, one picture), built and shown as soon
// as QApplication exists. Unlike the bare floor it pays Qt's font set-up and
// the first text layout, as every window with text does; what the program
// takes beyond it is its own work (its pictures, the other four windows,
// settings, the scan).
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>

#include "Version.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zelvani User Interface v" ZELVANI_VERSION));
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    const char* menus[][3] = {{"&File", "&Start emulation", "E&xit"},
                              {"&Configure", "Configure &Zelvani-UI", "Configure &FunnyMu"},
                              {"&Help", "View 'Zelvani.txt'", "About..."}};
    for (const auto& m : menus) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(m[0]));
        menu->addAction(QString::fromLatin1(m[1]));
        menu->addSeparator();
        menu->addAction(QString::fromLatin1(m[2]));
    }

    auto* client = new QWidget(&window);
    client->setFixedSize(700, 370);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    client->setFont(font);
    window.setCentralWidget(client);

    // One picture of the client's size, drawn here rather than decoded.
    QPixmap picture(700, 370);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.fillRect(0, 0, 700, 40, QColor(0, 64, 128));
    }
    auto* background = new QLabel(client);
    background->setGeometry(0, 0, 700, 370);
    background->setPixmap(picture);

    auto* model = new QStandardItemModel(1, 5, client);
    const char* headings[] = {"Name", "Size", "Players", "Filename", ""};
    const char* row[] = {"Soccer", "8K", "1-2", "soccer.bin", ""};
    for (int c = 0; c < 5; ++c) {
        model->setHorizontalHeaderItem(c, new QStandardItem(QString::fromLatin1(headings[c])));
        model->setItem(0, c, new QStandardItem(QString::fromLatin1(row[c])));
    }
    auto* table = new QTableView(client);
    table->setGeometry(8, 8, 416, 196);
    QFont tableFont(QStringLiteral("Arial"));
    tableFont.setPixelSize(14);
    table->setFont(tableFont);
    table->setModel(model);
    table->verticalHeader()->hide();

    const char* captions[] = {"Selected game:", "Game modes:", "Release year:", "Catalogue:", "Brief description:"};
    for (int i = 0; i < 5; ++i) {
        auto* caption = new QLabel(QString::fromLatin1(captions[i]), client);
        caption->setGeometry(8 + 140 * i, 216, 120, 14);
        auto* value = new QLabel(QStringLiteral("n/a"), client);
        value->setGeometry(8 + 140 * i, 240, 120, 14);
    }

    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.move(0, 0);
    window.show();
    return QApplication::exec();
}
