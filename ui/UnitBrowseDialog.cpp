#include "UnitBrowseDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace zel {

TPJBrowseDialog::TPJBrowseDialog(QWidget* owner)
    : QObject(owner), owner_(owner)
{
}

bool TPJBrowseDialog::Execute()
{
    if (ExecuteOverrideForTests)
        return ExecuteOverrideForTests(*this);

    BrowseFolderWindow window(owner_.data(), Headline);
    if (!FolderName.empty())
        window.SelectFolder(FolderName);
    if (window.exec() != QDialog::Accepted)
        return false;
    const std::string picked = window.SelectedFolder();
    if (picked.empty())
        return false;
    FolderName = picked;
    return true;
}

BrowseFolderWindow::BrowseFolderWindow(QWidget* parent, const QString& headline)
    : QDialog(parent)
{
    // Like the system's own picker: its caption, and no minimise or maximise box.
    setWindowTitle(QStringLiteral("Browse For Folder"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(320, 380);

    headline_ = new QLabel(headline, this);
    headline_->setWordWrap(true);

    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setReadOnly(true);
    model_->setRootPath(QDir::rootPath());

    // The tree starts above the file-system root ("/" or the drives), so every
    // folder can be reached.
    tree_ = new QTreeView(this);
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
    connect(buttons, &QDialogButtonBox::accepted, this, &BrowseFolderWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &BrowseFolderWindow::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headline_);
    layout->addWidget(tree_, 1);
    layout->addWidget(buttons);

    connect(tree_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateOk(); });
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current != pendingScroll_)
            pendingScroll_ = QPersistentModelIndex();  // the user has moved on
        UpdateOk();
    });
    // Listing runs in the background: a preselected folder may only get its
    // final row once its parent has been read.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& dir) {
        if (!pendingScroll_.isValid())
            return;
        const QString parent = model_->filePath(pendingScroll_.parent());
        if (dir != parent && !parent.startsWith(dir))
            return;  // a folder off the preselected one's path
        const bool last = dir == parent;
        // After the view has laid out the new rows.
        QTimer::singleShot(0, this, [this, last] {
            if (!pendingScroll_.isValid())
                return;
            tree_->scrollTo(pendingScroll_, QAbstractItemView::PositionAtCenter);
            if (last)
                pendingScroll_ = QPersistentModelIndex();
        });
    });
    UpdateOk();
}

bool BrowseFolderWindow::SelectFolder(const std::string& folderName)
{
    const QString name = QFile::decodeName(QByteArray(folderName.data(), static_cast<qsizetype>(folderName.size())));
    if (name.isEmpty())
        return false;
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(name));
    if (!QFileInfo(absolute).isDir())
        return false;
    const QModelIndex index = model_->index(absolute);
    if (!index.isValid())
        return false;
    pendingScroll_ = index;
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index, QAbstractItemView::PositionAtCenter);  // expands its parents
    return true;
}

QString BrowseFolderWindow::SelectedPath() const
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

std::string BrowseFolderWindow::SelectedFolder() const
{
    const QString path = SelectedPath();
    if (path.isEmpty())
        return {};
    const QByteArray bytes = QFile::encodeName(QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath())));
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void BrowseFolderWindow::UpdateOk()
{
    ok_->setEnabled(!SelectedPath().isEmpty());
}

void BrowseFolderWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Scroll once the view has its real size.
    QTimer::singleShot(0, this, [this] {
        if (tree_->currentIndex().isValid())
            tree_->scrollTo(tree_->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
}

void BrowseFolderWindow::accept()
{
    // The folder may have gone since it was selected.
    UpdateOk();
    if (!ok_->isEnabled())
        return;
    QDialog::accept();
}

}  // namespace zel
