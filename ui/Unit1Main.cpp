#include "Unit1Main.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <exception>
#include <utility>

#include "Centring.h"
#include "ErrorBox.h"
#include "Pictures.h"
#include "QtText.h"
#include "RomListModel.h"
#include "Session.h"
#include "Unit2CfgInterface.h"
#include "Unit3CfgFunnymu.h"
#include "UnitAbout.h"
#include "UnitSplash.h"
#include "core/InterfaceSettings.h"
#include "core/Readme.h"
#include "core/RomList.h"

namespace zel {

namespace {

constexpr int kClientWidth = 700;
constexpr int kClientHeight = 370;
constexpr int kRowHeight = 16;
constexpr std::array<int, RomListModel::ColumnCount> kColumnWidths{204, 53, 59, 166, 112};

QFont ArialPixels(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The heading row is a grid row like the others: 16 pixels, whatever the
// style would like.
class GridHeader : public QHeaderView {
public:
    explicit GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        size.setHeight(kRowHeight);
        return size;
    }
};

// A text grid with whole-row selection that the user can neither clear nor
// leave half-made.
class StringGrid : public QTableView {
public:
    explicit StringGrid(QWidget* parent) : QTableView(parent) {}

protected:
    // Qt would make the first row current (unhighlighted) when the grid gets
    // the focus by the keyboard or by window activation; the launch would then
    // use a row nobody chose. No current row until the user picks one.
    void focusInEvent(QFocusEvent* event) override
    {
        suppressFirstRow_ = !currentIndex().isValid();
        QTableView::focusInEvent(event);
        suppressFirstRow_ = false;
    }
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if (suppressFirstRow_)
            return {};
        return QTableView::moveCursor(action, modifiers);
    }
    // Never sideways: with no horizontal bar nothing would bring the Name
    // column back. Keys, clicks, typing and the wheel all scroll through the
    // bar, so a bar with no range keeps the offset at 0.
    void updateGeometries() override
    {
        QTableView::updateGeometries();
        horizontalScrollBar()->setRange(0, 0);
    }
    // Ctrl+click would deselect the highlighted row in single selection, and
    // a press on no row (below the last one) would clear the highlight while
    // the panel and the file to launch stay: it changes nothing.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override
    {
        if (!index.isValid())
            return QItemSelectionModel::NoUpdate;
        QItemSelectionModel::SelectionFlags flags = QTableView::selectionCommand(index, event);
        if (flags & QItemSelectionModel::Deselect)
            flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
        return flags;
    }

private:
    bool suppressFirstRow_ = false;
};

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& rect, const char* caption = nullptr)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(rect);
    // Catalogue texts are plain text, never markup; fixed boxes clip.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(ArialPixels(11, caption != nullptr));
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TranslucentBackground);
    if (caption)
        label->setText(QString::fromLatin1(caption));
    return label;
}

}  // namespace

TForm1::TForm1(Session& session, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      IniFileName(session.IniFileName),
      RomPath(session.Settings.romFolder),
      FunnyMuPath(session.Settings.emulatorFolder),
      GameData(session.GameData),
      SelectedRomFile(session.SelectedRomFile),
      StartupPending(session.StartupPending)
{
    BuildWindow();
    Guard([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::BuildWindow()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Zelvani User Interface v1.12"));
    setWindowIcon(WindowIcon());
    // Movable, not resizable: minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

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
    Im_Background = new QLabel(client);
    Im_Background->setObjectName(QStringLiteral("Im_Background"));
    Im_Background->setGeometry(0, 0, kClientWidth, kClientHeight);
    Im_Background->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Im_Background->setPixmap(BackgroundPicture());

    BuildDetails(client);
    BuildGrid(client);

    // White panel, lowered bevel 2 pixels wide; the picture unscaled at 2,2.
    Pa_ScreenShot = new QFrame(client);
    Pa_ScreenShot->setObjectName(QStringLiteral("Pa_ScreenShot"));
    Pa_ScreenShot->setGeometry(432, 8, 260, 196);
    Pa_ScreenShot->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Pa_ScreenShot->setLineWidth(2);
    Pa_ScreenShot->setAutoFillBackground(true);
    QPalette white = Pa_ScreenShot->palette();
    white.setColor(QPalette::Window, Qt::white);
    Pa_ScreenShot->setPalette(white);
    Im_ScreenShotPos = new QLabel(Pa_ScreenShot);
    Im_ScreenShotPos->setObjectName(QStringLiteral("Im_ScreenShotPos"));
    Im_ScreenShotPos->setGeometry(2, 2, 256, 192);
    Im_ScreenShotPos->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Im_ScreenShotPos->setScaledContents(false);

    BuildMenu();

    // The window's size follows the menu bar's and the fixed client area's.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(0, 0);

    // Key preview and the grid's double-click, seen before any control.
    qApp->installEventFilter(this);
}

void TForm1::BuildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    MainM1File = bar->addMenu(QStringLiteral("&File"));
    MainM1File->setObjectName(QStringLiteral("MainM1File"));
    MainM1Emulation = MainM1File->addAction(Glyph("emulation"), QStringLiteral("&Start emulation"));
    MainM1N1 = MainM1File->addSeparator();
    MainM1Exit = MainM1File->addAction(Glyph("exit"), QStringLiteral("E&xit"));

    MainM2Configure = bar->addMenu(QStringLiteral("&Configure"));
    MainM2Configure->setObjectName(QStringLiteral("MainM2Configure"));
    MainM2Interface = MainM2Configure->addAction(Glyph("interface"), QStringLiteral("Configure &Zelvani-UI"));
    MainM2N1 = MainM2Configure->addSeparator();
    MainM2FunnyMu = MainM2Configure->addAction(Glyph("funnymu"), QStringLiteral("Configure &FunnyMu"));

    MainM3 = bar->addMenu(QStringLiteral("&Help"));
    MainM3->setObjectName(QStringLiteral("MainM3"));
    MainM3Readme = MainM3->addAction(Glyph("readme"), QStringLiteral("View 'Zelvani.txt'"));
    MainM3Readme->setShortcut(QKeySequence(Qt::Key_F1));
    MainM3->setDefaultAction(MainM3Readme);  // drawn bold
    N1 = MainM3->addSeparator();
    MainM3About = MainM3->addAction(QStringLiteral("About..."));

    const std::pair<QAction*, const char*> names[] = {
        {MainM1Emulation, "MainM1Emulation"}, {MainM1N1, "MainM1N1"}, {MainM1Exit, "MainM1Exit"},
        {MainM2Interface, "MainM2Interface"}, {MainM2N1, "MainM2N1"}, {MainM2FunnyMu, "MainM2FunnyMu"},
        {MainM3Readme, "MainM3Readme"}, {N1, "N1"}, {MainM3About, "MainM3About"}};
    for (const auto& [action, name] : names)
        action->setObjectName(QString::fromLatin1(name));

    connect(MainM1Emulation, &QAction::triggered, this, [this] { StringGrid1DblClick(); });
    connect(MainM1Exit, &QAction::triggered, this, [this] { MainM1ExitClick(); });
    connect(MainM2Interface, &QAction::triggered, this, [this] { MainM2InterfaceClick(); });
    connect(MainM2FunnyMu, &QAction::triggered, this, [this] { MainM2FunnyMuClick(); });
    connect(MainM3Readme, &QAction::triggered, this, [this] { MainM3ReadmeClick(); });
    connect(MainM3About, &QAction::triggered, this, [this] { MainM3AboutClick(); });
}

void TForm1::BuildGrid(QWidget* client)
{
    auto* grid = new StringGrid(client);
    StringGrid1 = grid;
    grid->setObjectName(QStringLiteral("StringGrid1"));
    grid->setGeometry(8, 8, 416, 196);
    grid->setFont(ArialPixels(14));
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    grid->setPalette(pal);

    RomModel = new RomListModel(session_.RomList, grid);
    grid->setHorizontalHeader(new GridHeader(grid));
    grid->setModel(RomModel);

    grid->setShowGrid(false);
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideNone);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setDragEnabled(false);
    grid->setCornerButtonEnabled(false);
    grid->setTabKeyNavigation(false);
    grid->setFocusPolicy(Qt::ClickFocus);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    QHeaderView* rows = grid->verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(kRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);

    QHeaderView* heads = grid->horizontalHeader();
    heads->setFont(ArialPixels(14));
    heads->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    heads->setMinimumSectionSize(1);
    heads->setSectionResizeMode(QHeaderView::Fixed);
    heads->setStretchLastSection(false);
    heads->setSectionsMovable(false);
    heads->setSectionsClickable(false);
    heads->setHighlightSections(false);
    heads->setTextElideMode(Qt::ElideNone);
    for (int c = 0; c < RomListModel::ColumnCount; ++c)
        heads->resizeSection(c, kColumnWidths[static_cast<std::size_t>(c)]);

    // Clicks and keyboard moves change the current row; a click on the row
    // already highlighted only shows as `pressed`. Both come before a
    // double-click's own event, so a launch uses the row double-clicked.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (!settingHighlight_ && current.isValid())
                    ReportSelection(current.row());
            });
    connect(grid, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        if (!settingHighlight_ && index.isValid())
            ReportSelection(index.row());
    });
}

void TForm1::BuildDetails(QWidget* client)
{
    La_GName = MakeLabel(client, "La_GName", {8, 216, 89, 14}, "Selected game:");
    La_GName1 = MakeLabel(client, "La_GName1", {96, 216, 201, 14});
    La_GModes = MakeLabel(client, "La_GModes", {304, 216, 77, 14}, "Game modes:");
    La_GModes1 = MakeLabel(client, "La_GModes1", {384, 216, 25, 14});
    La_GYear = MakeLabel(client, "La_GYear", {440, 216, 74, 14}, "Release year:");
    La_GYear1 = MakeLabel(client, "La_GYear1", {520, 216, 33, 14});
    La_GCatalogue = MakeLabel(client, "La_GCatalogue", {584, 216, 58, 14}, "Catalogue:");
    La_GCatalogue1 = MakeLabel(client, "La_GCatalogue1", {648, 216, 41, 14});
    La_GDescript = MakeLabel(client, "La_GDescript", {8, 240, 95, 14}, "Brief description:");
    La_GDescript1 = MakeLabel(client, "La_GDescript1", {112, 240, 577, 33});
    La_GDescript1->setWordWrap(true);
    static const char* const modeNames[6] = {"La_GModeInfo1", "La_GModeInfo2", "La_GModeInfo3",
                                             "La_GModeInfo4", "La_GModeInfo5", "La_GModeInfo6"};
    for (int i = 0; i < 6; ++i)
        La_GModeInfo[static_cast<std::size_t>(i)] = MakeLabel(client, modeNames[i], {112, 270 + 16 * i, 577, 14});
}

void TForm1::FormCreate()
{
    // The list's headings are the model's horizontal header; nothing to write.
    session_.FindSettingsFile();

    // A settings file that cannot be written still leaves both folders in
    // memory (the defaults); the list is filled all the same and the error
    // is reported afterwards.
    std::exception_ptr settingsError;
    try {
        LoadInterfaceSettings(IniFileName, session_.Settings);
    } catch (...) {
        settingsError = std::current_exception();
    }
    ScanRomFolder();
    if (settingsError)
        std::rethrow_exception(settingsError);
}

void TForm1::FormActivate()
{
    if (session_.FormSplash)
        SplashFormActivate(this, session_.FormSplash.get(), StartupPending);
}

void TForm1::ScanRomFolder()
{
    // Out of sight while the list is rebuilt; back where it was even when the
    // scan fails.
    const int left = pos().x();
    move(-OuterSize(this).width() - 100, pos().y());
    struct MoveBack {
        TForm1* form;
        int left;
        ~MoveBack() { form->move(left, form->pos().y()); }
    } moveBack{this, left};

    RomList list = zel::ScanRomFolder(RomPath, GameData);
    const bool enabled = list.enabled;
    settingHighlight_ = true;
    RomModel->SetList(std::move(list));
    settingHighlight_ = false;
    StringGrid1->setEnabled(enabled);
    FollowSelectedRomFile();
}

void TForm1::FollowSelectedRomFile()
{
    QItemSelectionModel* selection = StringGrid1->selectionModel();
    const int row = SelectedRomFile.empty() ? -1 : RomModel->FindFilename(SelectedRomFile);
    if (row < 0) {
        settingHighlight_ = true;
        selection->clearCurrentIndex();
        selection->clearSelection();
        settingHighlight_ = false;
        if (!SelectedRomFile.empty()) {
            SelectedRomFile.clear();
            ClearDetails();
        }
        return;
    }
    const QModelIndex index = RomModel->index(row, 0);
    settingHighlight_ = true;
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    settingHighlight_ = false;
    StringGrid1->scrollTo(index);
    // The row may now name another game (same file name, new content).
    StringGrid1SelectCell(row);
}

void TForm1::ReportSelection(int row)
{
    Guard([this, row] { StringGrid1SelectCell(row); });
}

void TForm1::StringGrid1SelectCell(int row)
{
    SelectedRomFile = RomModel->Cell(row, RomListModel::ColFilename);
    // The scan identified the row; its name cell is only for showing.
    const CatalogueEntry* entry = RomModel->Entry(row);
    MostraImmagini(entry ? entry->number : 0);
}

void TForm1::MostraImmagini(int index)
{
    if (index < 1 || index > static_cast<int>(GameData.size())) {
        La_GName1->setText(QStringLiteral("[unknown]"));
        const QString na = QStringLiteral("n/a");
        La_GYear1->setText(na);
        La_GCatalogue1->setText(na);
        La_GModes1->setText(na);
        La_GDescript1->setText(na);
        for (QLabel* line : La_GModeInfo)
            line->clear();
        Im_ScreenShotPos->clear();
        return;
    }
    const CatalogueEntry& e = GameData.entries()[static_cast<std::size_t>(index - 1)];
    La_GName1->setText(ToQ(std::string(e.name)));
    La_GYear1->setText(ToQ(std::string(e.year)));
    La_GCatalogue1->setText(ToQ(std::string(e.catalogueNumber)));
    La_GModes1->setText(ToQ(std::string(e.modes)));
    La_GDescript1->setText(ToQ(std::string(e.description)));
    for (std::size_t i = 0; i < La_GModeInfo.size(); ++i)
        La_GModeInfo[i]->setText(ToQ(std::string(e.modeLines[i])));
    const QPixmap picture = ScreenShotPicture(e.screenshot);
    if (picture.isNull())
        Im_ScreenShotPos->clear();
    else
        Im_ScreenShotPos->setPixmap(picture);
}

void TForm1::ClearDetails()
{
    for (QLabel* label : {La_GName1, La_GYear1, La_GCatalogue1, La_GModes1, La_GDescript1})
        label->clear();
    for (QLabel* line : La_GModeInfo)
        line->clear();
    Im_ScreenShotPos->clear();
}

void TForm1::EseguiEmu()
{
    if (launchPending_)
        return;
    LaunchResult result = LaunchEmulator({FunnyMuPath, SelectedRomFile, RomPath});
    if (result.error == LaunchError::EmulatorMissing) {
        ShowNotice(QString::fromLatin1(kEmulatorMissingText));
        return;
    }
    if (result.pending) {
        // Wine's word on the start comes within a second or so; the window
        // stays alive meanwhile, and no second start begins.
        launchPending_ = true;
        const auto done = qScopeGuard([this] { launchPending_ = false; });
        while (result.pending) {
            QEventLoop loop;
            QSocketNotifier ready(static_cast<qintptr>(PendingHandle(*result.pending)), QSocketNotifier::Read);
            connect(&ready, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
            QTimer::singleShot(kWineStartWaitMs, &loop, &QEventLoop::quit);
            loop.exec();
            result = FinishLaunch(*result.pending, 0);
        }
    }
    if (!result.Ok())
        ShowErrorBox(result.message);
}

void TForm1::StringGrid1DblClick()
{
    Guard([this] { EseguiEmu(); });
}

void TForm1::MainM1ExitClick()
{
    Guard([this] {
        if (ExitAction)
            ExitAction();
        else
            QCoreApplication::exit(0);
    });
}

void TForm1::OpenSettingsDialog(QWidget* dialog)
{
    PlaceOver(dialog, this);
    hide();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void TForm1::MainM2InterfaceClick()
{
    Guard([this] {
        if (session_.Form2CfgInterface)
            OpenSettingsDialog(session_.Form2CfgInterface.get());
    });
}

void TForm1::MainM2FunnyMuClick()
{
    Guard([this] {
        if (session_.Form3CfgFunnymu)
            OpenSettingsDialog(session_.Form3CfgFunnymu.get());
    });
}

void TForm1::MainM3ReadmeClick()
{
    Guard([this] {
        const std::string readme = LocateReadme(session_.AppDir);
        // The program's folder is a real path, so "bin/../share" may be folded.
        QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::cleanPath(QFile::decodeName(QByteArray::fromStdString(readme)))));
    });
}

void TForm1::MainM3AboutClick()
{
    Guard([this] {
        TFormAbout* about = session_.FormAbout.get();
        if (!about)
            return;
        setEnabled(false);
        PlaceOver(about, this);
        about->show();
        about->raise();
        about->activateWindow();
    });
}

void TForm1::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    // Shift, Ctrl and Alt are not looked at.
    (void)shift;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && StringGrid1->isEnabled())
        StringGrid1DblClick();
    if (key == Qt::Key_Escape)
        MainM1ExitClick();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // A key the focused control ignores travels on to its parents and
        // passes this filter again: act only at its first receiver, the
        // window's focus widget (or the window itself). A menu bar in
        // keyboard mode keeps its keys, as a menu loop would.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != this || !isEnabled() || qobject_cast<QMenuBar*>(widget))
            break;
        QWidget* first = focusWidget() ? focusWidget() : this;
        if (widget != first)
            break;
        auto* key = static_cast<QKeyEvent*>(event);
        FormKeyDown(key->key(), key->modifiers());
        break;  // never consumed
    }
    case QEvent::MouseButtonDblClick: {
        // Anywhere in the grid, the heading row included.
        if (watched != StringGrid1->viewport() && watched != StringGrid1->horizontalHeader()->viewport())
            break;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && StringGrid1->isEnabled())
            StringGrid1DblClick();
        break;
    }
    default:
        break;
    }
    return false;
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Guard([this] { FormActivate(); });
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program.
    event->accept();
    MainM1ExitClick();
}

}  // namespace zel
