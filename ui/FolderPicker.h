// The folder picker behind the settings dialogs' browse buttons, and the
// modal window it runs.
#pragma once

#include <QDialog>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "Desktop.h"

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace zel {

// A settings dialog's folder picker: the folder it opens on and its
// instruction; Pick() asks through the session's PickFolder over the owning
// dialog.
class FolderPicker : public QObject {
public:
    FolderPicker(QWidget* owner, PickFolder pick);

    // The folder to preselect (bytes; relative names resolve against the
    // working directory).
    void SetFolder(std::string folder);
    // The folder set, or the one accepted last in the system's own form
    // (Linux: absolute, no trailing '/', "/" for the root). Kept on cancel.
    const std::string& Folder() const { return folder_; }
    // The instruction shown above the folder tree.
    void SetHeadline(const QString& headline);

    // Runs the picker; true when a folder was accepted.
    bool Pick();

private:
    QPointer<QWidget> owner_;
    PickFolder pick_;
    std::string folder_;
    QString headline_;
};

// The picker window run modally over `owner`: the folder accepted, or
// nothing when cancelled or when the selection is not a real folder.
std::optional<std::string> RunFolderPickerWindow(QWidget* owner, const QString& headline, const std::string& start);

// The picker window: a headline above a folder tree, OK and Cancel, nothing
// else (object names "headline", "folderTree", "okButton", "cancelButton").
class FolderPickerWindow : public QDialog {
    Q_OBJECT
public:
    FolderPickerWindow(QWidget* parent, const QString& headline);
    ~FolderPickerWindow() override;

    // Selects and scrolls to the folder named by folderName (bytes, resolved
    // against the working directory), and keeps it in view while the folders
    // around it are still being listed, until the user takes over. False when
    // it names no folder.
    bool SelectFolder(const std::string& folderName);
    // The selected folder in the system's form (bytes); empty when the
    // selection is not a real folder.
    std::string SelectedFolder() const;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString SelectedPath() const;
    void UpdateOk();
    void StopFollowing();

    QLabel* headline_;
    QTreeView* tree_;
    QFileSystemModel* model_;
    QPushButton* ok_;
    QPushButton* cancel_;
    // The preselected folder. Its parents are listed in the background and
    // sorted later, which moves its row after any scroll: each change of the
    // model scrolls to it again, until the user scrolls, clicks or types.
    QPersistentModelIndex follow_;
    QTimer followTimer_;
};

}  // namespace zel
