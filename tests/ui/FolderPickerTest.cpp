// The folder picker: its window (classic form, OK only on a real folder,
// preselection) and Pick's contract, driven through a real modal loop.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <QWheelEvent>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>
#include <gtest/gtest.h>

#include "SettingsDialogTestKit.h"
#include "SystemForms.h"
#include "ui/FolderPicker.h"

namespace fs = std::filesystem;
using namespace zel;
using namespace zel::test;

TEST(FolderPickerWindow, ClassicFormFromTheFileSystemRoot)
{
    FolderPickerWindow window(nullptr, QStringLiteral("Please locate ROMs folder"));
    EXPECT_EQ(Child<QLabel>(&window, "headline")->text(), QStringLiteral("Please locate ROMs folder"));
    // OK and Cancel, and nothing to type into or create folders with.
    EXPECT_EQ(window.findChildren<QAbstractButton*>().size(), 2);
    EXPECT_TRUE(window.findChildren<QLineEdit*>().isEmpty());
    EXPECT_EQ(PickerModel(&window)->filter(), QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::Drives);
    // The root folder is a top row of the tree: every folder can be reached.
    const QModelIndex root = PickerModel(&window)->index(QDir::rootPath());
    ASSERT_TRUE(root.isValid());
    EXPECT_EQ(root.parent(), PickerTree(&window)->rootIndex());
    // Nothing selected yet: nothing to accept.
    EXPECT_FALSE(PickerButton(&window, "okButton")->isEnabled());
    EXPECT_TRUE(PickerButton(&window, "cancelButton")->isEnabled());
}

TEST(FolderPickerWindow, OkOnlyWhileARealFolderIsSelected)
{
    TempDir dir;
    fs::create_directories(dir.file("a b/deep"));
    fs::create_directory(dir.file("gone"));
    WriteFile(dir.file("file.txt"), "x");
    FolderPickerWindow window(nullptr, QStringLiteral("h"));

    ASSERT_TRUE(window.SelectFolder(dir.file("a b/deep/")));
    EXPECT_TRUE(PickerButton(&window, "okButton")->isEnabled());
    EXPECT_EQ(window.SelectedFolder(), SystemForm(dir.file("a b/deep")));  // the system's form: no trailing '/'
    const QModelIndex current = PickerTree(&window)->currentIndex();
    EXPECT_TRUE(PickerTree(&window)->isExpanded(current.parent()));  // scrolled into view through its parents

    // Names of no folder select nothing and keep the selection.
    for (const std::string& name : {dir.file("file.txt"), dir.file("missing"), std::string()}) {
        EXPECT_FALSE(window.SelectFolder(name)) << name;
        EXPECT_EQ(window.SelectedFolder(), SystemForm(dir.file("a b/deep"))) << name;
    }

    PickerTree(&window)->selectionModel()->clearSelection();
    EXPECT_FALSE(PickerButton(&window, "okButton")->isEnabled());
    EXPECT_EQ(window.SelectedFolder(), "");

    ASSERT_TRUE(window.SelectFolder("/"));
    EXPECT_TRUE(PickerButton(&window, "okButton")->isEnabled());
    EXPECT_EQ(window.SelectedFolder(), SystemForm("/"));

    // A folder removed after it was selected cannot be accepted.
    ASSERT_TRUE(window.SelectFolder(dir.file("gone")));
    fs::remove(dir.file("gone"));
    window.accept();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(PickerButton(&window, "okButton")->isEnabled());
}

TEST(FolderPickerWindow, HiddenFoldersAreListedAndCanBePicked)
{
    // Where FunnyMu.exe usually lives on Linux: inside a Wine prefix.
    TempDir dir;
    fs::create_directories(dir.file(".wine/drive_c/FunnyMu"));
    fs::create_directory(dir.file("shown"));
    FolderPickerWindow window(nullptr, QStringLiteral("h"));
    QFileSystemModel* model = PickerModel(&window);
    const QString home = QString::fromStdString(dir.path()).chopped(1);  // no trailing '/'
    QStringList loaded;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &window,
                     [&loaded](const QString& path) { loaded << path; });
    const QModelIndex parent = model->index(home);
    ASSERT_TRUE(parent.isValid());
    model->fetchMore(parent);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.contains(home); }, 20000));
    QStringList names;
    for (int row = 0; row < model->rowCount(parent); ++row)
        names << model->fileName(model->index(row, 0, parent));
    names.sort();
    EXPECT_EQ(names, (QStringList{".wine", "shown"}));

    ASSERT_TRUE(window.SelectFolder(dir.file(".wine/drive_c/FunnyMu/")));
    EXPECT_TRUE(PickerButton(&window, "okButton")->isEnabled());
    EXPECT_EQ(window.SelectedFolder(), SystemForm(dir.file(".wine/drive_c/FunnyMu")));
}

TEST(FolderPickerWindow, RelativeNamesResolveAgainstTheWorkingDirectory)
{
    TempDir dir;
    fs::create_directories(dir.file("roms/sub"));
    WorkingFolder cwd(dir.path());
    ASSERT_TRUE(cwd.ok());
    FolderPickerWindow window(nullptr, QStringLiteral("h"));
    ASSERT_TRUE(window.SelectFolder("roms/sub/../"));
    EXPECT_EQ(window.SelectedFolder(), SystemForm(dir.file("roms")));
    ASSERT_TRUE(window.SelectFolder("./roms/sub"));
    EXPECT_EQ(window.SelectedFolder(), SystemForm(dir.file("roms/sub")));
}

#ifdef _WIN32
// A stored folder in any form Windows accepts is the one the launch and the
// scan take it for, and is found in the tree.
TEST(FolderPickerWindow, EveryWindowsFormOfTheFolderSelectsIt)
{
    TempDir dir;
    fs::create_directories(dir.file("roms"));
    WorkingFolder cwd(dir.path());
    ASSERT_TRUE(cwd.ok());
    const std::string full = SystemForm(dir.file("roms"));  // "C:\...\roms"
    const std::string forms[] = {
        full.substr(0, 2) + "roms\\",  // drive-relative
        full.substr(2) + "\\",         // root-relative
        "\\\\?\\" + full + "\\",      // verbatim
    };
    FolderPickerWindow window(nullptr, QStringLiteral("h"));
    for (const std::string& form : forms) {
        PickerTree(&window)->selectionModel()->clearSelection();
        ASSERT_TRUE(window.SelectFolder(form)) << form;
        EXPECT_EQ(window.SelectedFolder(), full) << form;
    }
}
#endif

TEST(FolderPicker, PickAcceptsTheChosenFolderAndKeepsItsFolderOtherwise)
{
    TempDir dir;
    fs::create_directory(dir.file("first"));
    fs::create_directory(dir.file("second"));
    QWidget owner;
    FolderPicker picker(&owner, RunFolderPickerWindow);
    const QString headline = QStringLiteral("Please locate folder FunnyMu folder");
    picker.SetHeadline(headline);
    picker.SetFolder(dir.file("first/"));

    std::string preselected;
    WhenPickerOpens([&](FolderPickerWindow& window) {
        EXPECT_EQ(window.parentWidget(), &owner);
        EXPECT_TRUE(window.isModal());
        EXPECT_EQ(Child<QLabel>(&window, "headline")->text(), headline);
        preselected = window.SelectedFolder();
        window.SelectFolder(dir.file("second"));
        PickerButton(&window, "okButton")->click();
    });
    EXPECT_TRUE(picker.Pick());
    EXPECT_EQ(preselected, SystemForm(dir.file("first")));
    EXPECT_EQ(picker.Folder(), SystemForm(dir.file("second")));

    // Cancel, and the close box, with another folder selected: FolderName stays.
    const std::function<void(FolderPickerWindow&)> ways[] = {
        [](FolderPickerWindow& w) { PickerButton(&w, "cancelButton")->click(); },
        [](FolderPickerWindow& w) { w.close(); },
    };
    for (const auto& way : ways) {
        WhenPickerOpens([&](FolderPickerWindow& window) {
            window.SelectFolder(dir.file("first"));
            way(window);
        });
        EXPECT_FALSE(picker.Pick());
        EXPECT_EQ(picker.Folder(), SystemForm(dir.file("second")));
    }

    // A FolderName that names no folder opens with nothing selected and stays on cancel.
#ifdef _WIN32
    const std::string noFolder = dir.file("none/");  // "c:/" is a drive there
#else
    const std::string noFolder = "c:/";
#endif
    picker.SetFolder(noFolder);
    WhenPickerOpens([&](FolderPickerWindow& window) {
        preselected = window.SelectedFolder();
        window.reject();
    });
    EXPECT_FALSE(picker.Pick());
    EXPECT_EQ(preselected, "");
    EXPECT_EQ(picker.Folder(), noFolder);
}

// The preselected folder sits deep inside a big folder: its neighbours are
// listed (and sorted around it) in the background after the window opened.
class PreselectInBigFolder : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new TempDir;
        char name[8];
        for (int i = 0; i < 500; ++i) {
            std::snprintf(name, sizeof name, "d%03d", i);
            fs::create_directory(dir_->file(name));
        }
        fs::create_directories(dir_->file("d499/deep/ROMS"));
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    static std::string Target() { return dir_->file("d499/deep/ROMS"); }

    // Opens the picker on the target, lets `interact` play the user right
    // after it appears, and waits until every folder on the way is listed.
    void Open(const std::function<void(FolderPickerWindow&)>& interact)
    {
        window_ = std::make_unique<FolderPickerWindow>(nullptr, QStringLiteral("h"));
        QStringList pending;
        for (fs::path p = fs::path(Target()).parent_path(); ; p = p.parent_path()) {
            pending << QString::fromStdString(p.string());
            if (p == p.root_path())
                break;
        }
        const QMetaObject::Connection loaded = QObject::connect(
            PickerModel(window_.get()), &QFileSystemModel::directoryLoaded, window_.get(),
            [&pending](const QString& dir) { pending.removeAll(dir); });
        ASSERT_TRUE(window_->SelectFolder(Target() + "/"));
        window_->show();
        interact(*window_);
        // A busy start (as on a real display): the GUI thread takes in every
        // listing before the model's delayed sort and the view's delayed
        // layout get their turn. Only the model's queued calls are delivered
        // here; no timer runs until all folders on the way are listed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            QCoreApplication::sendPostedEvents(PickerModel(window_.get()), QEvent::MetaCall);
            if (pending.isEmpty() || std::chrono::steady_clock::now() > deadline)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(pending.isEmpty()) << "not listed: " << pending.join(' ').toStdString();
        // Then sorted: the folders on the way come first until then.
        const QString last = QString::fromStdString(dir_->file("d499"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return PickerModel(window_.get())->index(last).row() == 499; }, 20000));
        QObject::disconnect(loaded);
    }

    bool TargetInView() const
    {
        QTreeView* tree = PickerTree(window_.get());
        const QModelIndex target = PickerModel(window_.get())->index(QString::fromStdString(Target()));
        return tree->currentIndex() == target && tree->selectionModel()->isSelected(target)
               && tree->visualRect(target).intersects(tree->viewport()->rect());
    }

    static inline TempDir* dir_ = nullptr;
    std::unique_ptr<FolderPickerWindow> window_;
};

TEST_F(PreselectInBigFolder, IsScrolledIntoViewOnceListed)
{
    ASSERT_NO_FATAL_FAILURE(Open([](FolderPickerWindow&) {}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return TargetInView(); }, 20000))
        << "scrolled to " << PickerTree(window_.get())->verticalScrollBar()->value() << " of "
        << PickerTree(window_.get())->verticalScrollBar()->maximum();
    EXPECT_TRUE(PickerButton(window_.get(), "okButton")->isEnabled());
    EXPECT_EQ(window_->SelectedFolder(), SystemForm(Target()));
}

TEST_F(PreselectInBigFolder, StopsFollowingOnceTheUserScrolls)
{
    int scrolledTo = -1;
    ASSERT_NO_FATAL_FAILURE(Open([&](FolderPickerWindow& window) {
        QWidget* viewport = PickerTree(&window)->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        scrolledTo = PickerTree(&window)->verticalScrollBar()->value();
    }));
    // Listed and sorted: whatever was still due has run by now and moved
    // nothing; the wheel handed the view to the user.
    QCoreApplication::processEvents();
    EXPECT_EQ(PickerTree(window_.get())->verticalScrollBar()->value(), scrolledTo);
    EXPECT_EQ(window_->SelectedFolder(), SystemForm(Target()));  // still selected, just not chased
}
