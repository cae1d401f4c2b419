#include "FolderPicker.h"

#include "core/PathForm.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "launch/QtText.h"

namespace zel {

FolderPicker::FolderPicker(QWidget* owner, PickFolder pick) : QObject(owner), owner_(owner), pick_(std::move(pick)) {}

void FolderPicker::SetFolder(std::string folder)
{
    folder_ = std::move(folder);
}

void FolderPicker::SetHeadline(const QString& headline)
{
    headline_ = headline;
}

bool FolderPicker::Pick()
{
    if (!pick_)
        return false;
    const std::optional<std::string> picked = pick_(owner_.data(), headline_, folder_);
    if (!picked)
        return false;
    folder_ = *picked;
    return true;
}

std::optional<std::string> RunFolderPickerWindow(QWidget* owner, const QString& headline, const std::string& start)
{
    FolderPickerWindow window(owner, headline);
    if (!start.empty())
        window.SelectFolder(start);
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    std::string picked = window.SelectedFolder();
    if (picked.empty())
        return std::nullopt;
    return picked;
}

FolderPickerWindow::FolderPickerWindow(QWidget* parent, const QString& headline)
    : QDialog(parent)
{
    // Like the system's own picker: its caption, and no minimise or maximise box.
    setWindowTitle(QStringLiteral("Browse For Folder"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(320, 380);

    headline_ = new QLabel(headline, this);
    headline_->setObjectName(QStringLiteral("headline"));
    headline_->setWordWrap(true);

    model_ = new QFileSystemModel(this);
    // Hidden folders too: a Wine prefix (~/.wine/drive_c) is where the
    // emulator usually lives.
    model_->setFilter(QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setReadOnly(true);
    model_->setRootPath(QDir::rootPath());

    // The tree starts above the file-system root ("/" or the drives), so every
    // folder can be reached.
    tree_ = new QTreeView(this);
    tree_->setObjectName(QStringLiteral("folderTree"));
    tree_->setModel(model_);
    tree_->setHeaderHidden(true);
    for (int column = 1; column < model_->columnCount(); ++column)
        tree_->hideColumn(column);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->header()->setStretchLastSection(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    ok_->setObjectName(QStringLiteral("okButton"));
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &FolderPickerWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FolderPickerWindow::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headline_);
    layout->addWidget(tree_, 1);
    layout->addWidget(buttons);

    connect(tree_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateOk(); });
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current != follow_)
            StopFollowing();  // the user has moved on
        UpdateOk();
    });

    // Scroll once the model and the view have settled: rows arrive in
    // batches, the sort comes on a later turn of the event loop, and the view
    // lays itself out lazily (scrollTo catches up with that layout).
    followTimer_.setSingleShot(true);
    followTimer_.setInterval(0);
    connect(&followTimer_, &QTimer::timeout, this, [this] {
        if (follow_.isValid() && tree_->isVisible())
            tree_->scrollTo(follow_, QAbstractItemView::PositionAtCenter);
    });
    const auto follow = [this] {
        if (follow_.isValid())
            followTimer_.start();
    };
    connect(model_, &QAbstractItemModel::rowsInserted, this, follow);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, follow);
    connect(model_, &QAbstractItemModel::layoutChanged, this, follow);
    connect(model_, &QFileSystemModel::directoryLoaded, this, follow);
    // What the user does with the tree or its scroll bars ends the following.
    tree_->installEventFilter(this);
    tree_->viewport()->installEventFilter(this);
    connect(tree_->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { StopFollowing(); });
    connect(tree_->horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { StopFollowing(); });
    UpdateOk();
}

FolderPickerWindow::~FolderPickerWindow()
{
    // The view and the model go first: their last signals and events must not
    // reach members that are already gone.
    delete tree_;
    delete model_;
}

bool FolderPickerWindow::SelectFolder(const std::string& folderName)
{
    if (folderName.empty())
        return false;
    // The folder the launch and the scan would take the text for.
    QString absolute = QDir::cleanPath(FileNameText(FullFolderName(folderName)));
    if (!QFileInfo(absolute).isDir())
        return false;
    const QModelIndex index = model_->index(absolute);
    if (!index.isValid())
        return false;
    follow_ = index;
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index, QAbstractItemView::PositionAtCenter);  // expands its parents
    followTimer_.start();
    return true;
}

QString FolderPickerWindow::SelectedPath() const
{
    const QModelIndexList rows = tree_->selectionModel()->selectedRows();
    if (rows.size() != 1)
        return {};
    const QString path = model_->filePath(rows.first());
    // Only a folder of the file system counts; "My Computer" and the like have no path.
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return {};
    return path;
}

std::string FolderPickerWindow::SelectedFolder() const
{
    const QString path = SelectedPath();
    if (path.isEmpty())
        return {};
    return FileNameBytes(QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath())));
}

void FolderPickerWindow::UpdateOk()
{
    ok_->setEnabled(!SelectedPath().isEmpty());
}

void FolderPickerWindow::StopFollowing()
{
    follow_ = QPersistentModelIndex();
    followTimer_.stop();
}

void FolderPickerWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The view has its real size only now.
    if (follow_.isValid())
        followTimer_.start();
}

bool FolderPickerWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        StopFollowing();
        break;
    case QEvent::Resize:
        if (watched == tree_->viewport() && follow_.isValid())
            followTimer_.start();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void FolderPickerWindow::accept()
{
    // The folder may have gone since it was selected.
    UpdateOk();
    if (!ok_->isEnabled())
        return;
    QDialog::accept();
}

}  // namespace zel
