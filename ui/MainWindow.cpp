#include "MainWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>

#include "Fonts.h"
#include "GameDetailsPanel.h"
#include "Messages.h"
#include "Pictures.h"
#include "RomTable.h"
#include "Version.h"

namespace zel {

namespace {

constexpr int kClientWidth = 700;
constexpr int kClientHeight = 370;

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QString::fromLatin1(kApplicationTitle) + QStringLiteral(" v" ZELVANI_VERSION));
    setWindowIcon(WindowIcon());
    // Movable, not resizable: minimise and close, no maximise. Windows gives
    // a top-level window a sizing border unless told its size is fixed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    // Fixed pixel layout by design: every control sits at its own pixel
    // position in a 700x370 client area, not scaled to the screen's text size.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(kClientWidth, kClientHeight);
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    client->setPalette(pal);
    client->setFont(ArialPixels(11));
    setCentralWidget(client);

    // Bottom of the stacking order: children created later lie above it.
    auto* background = new QLabel(client);
    background->setObjectName(QStringLiteral("background"));
    background->setGeometry(0, 0, kClientWidth, kClientHeight);
    background->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    background->setPixmap(BackgroundPicture());

    // Stacking: the background, the details' texts, the table, the screenshot.
    table_ = new RomTable(client);
    table_->setGeometry(8, 8, 416, 196);
    details_ = new GameDetailsPanel(client);
    details_->stackUnder(table_);
    connect(table_, &RomTable::LaunchRequested, this, &MainWindow::LaunchRequested);

    BuildMenu();

    // The window's size follows the menu bar's and the fixed client area's.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(0, 0);
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    struct Item {
        QMenu* menu;
        const char* name;
        const char* glyph;
        QString text;
        void (MainWindow::*signal)();
    };
    auto add = [this](const Item& item) {
        QAction* action = item.glyph ? item.menu->addAction(Glyph(item.glyph), item.text) : item.menu->addAction(item.text);
        action->setObjectName(QString::fromLatin1(item.name));
        connect(action, &QAction::triggered, this, item.signal);
        return action;
    };
    auto separator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(name));
    };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    add({file, "startEmulationAction", "emulation", QStringLiteral("&Start emulation"), &MainWindow::LaunchRequested});
    separator(file, "fileSeparator");
    add({file, "exitAction", "exit", QStringLiteral("E&xit"), &MainWindow::ExitRequested});

    QMenu* configure = bar->addMenu(QStringLiteral("&Configure"));
    configure->setObjectName(QStringLiteral("configureMenu"));
    add({configure, "configureFrontEndAction", "interface", QStringLiteral("Configure &Zelvani-UI"),
         &MainWindow::ConfigureFrontEndRequested});
    separator(configure, "configureSeparator");
    add({configure, "configureEmulatorAction", "funnymu", QStringLiteral("Configure &FunnyMu"),
         &MainWindow::ConfigureEmulatorRequested});
    separator(configure, "mameSeparator");
    add({configure, "configureMameAction", nullptr, QStringLiteral("Configure &MAME"),
         &MainWindow::ConfigureMameRequested});

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    QAction* guide = add({help, "userGuideAction", "userguide", QStringLiteral("View 'Zelvani.txt'"),
                          &MainWindow::UserGuideRequested});
    guide->setShortcut(QKeySequence(Qt::Key_F1));
    help->setDefaultAction(guide);  // drawn bold
    separator(help, "helpSeparator");
    add({help, "aboutAction", nullptr, QStringLiteral("About..."), &MainWindow::AboutRequested});
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Shift, Ctrl and Alt are not looked at.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && table_->isEnabled())
        emit LaunchRequested();
    if (event->key() == Qt::Key_Escape)
        emit ExitRequested();
    QMainWindow::keyPressEvent(event);
}

void MainWindow::FocusList()
{
    // A command chosen in a menu opened from the keyboard leaves the focus on
    // the menu bar, and a box or a dialog it opens keeps it there: back, the
    // bar would go on taking Escape and the arrow keys, and Escape would no
    // longer end the program.
    if (table_->isEnabled())
        table_->setFocus(Qt::ActiveWindowFocusReason);
    else if (focusWidget() == menuBar())
        menuBar()->clearFocus();
}

void MainWindow::showEvent(QShowEvent* event)
{
    FocusList();
    QMainWindow::showEvent(event);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Enabled again after the About window, which may have handed back the
    // activation first.
    const bool back = event->type() == QEvent::ActivationChange
                      || (event->type() == QEvent::EnabledChange && isEnabled());
    if (back && isActiveWindow())
        FocusList();
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit Activated();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program.
    event->accept();
    emit ExitRequested();
}

}  // namespace zel
