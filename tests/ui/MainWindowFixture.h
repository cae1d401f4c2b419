// The main window's tests share this fixture: a window of its own session
// over a ROM folder and an emulator folder in a fresh temporary folder.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>
#include <filesystem>
#include <map>
#include <sstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "TestDesktop.h"
#include "core/Catalogue.h"
#include "helpers/Fixtures.h"
#include "helpers/Guards.h"
#include "helpers/LaunchRecorder.h"
#include "helpers/TestFiles.h"
#include "ui/Centring.h"
#include "launch/QtText.h"
#include "ui/RomListModel.h"
#include "ui/Session.h"

#ifdef _WIN32
#include <QCoreApplication>
#include <windows.h>
#endif
#include "ui/AboutDialog.h"
#include "ui/EmulatorSettingsDialog.h"
#include "ui/FrontEndSettingsDialog.h"
#include "ui/GameDetailsPanel.h"
#include "ui/MainWindow.h"
#include "ui/RomTable.h"

namespace fs = std::filesystem;

namespace zel {

using test::kMusicMakerCrc;
using test::kSoccerCrc;
constexpr const char* kMissingText = test::kEmulatorMissingMessage;

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir_.file("ROMS"));
        fs::create_directories(dir_.file("emu"));
        fs::create_directories(dir_.file("start"));
        ASSERT_TRUE(cwd_.MoveTo(dir_.file("start")));
    }

    void TearDown() override
    {
        form_ = nullptr;
        session_.reset();
    }

    std::string RomDir() const { return dir_.file("ROMS/"); }
    std::string EmuDir() const { return dir_.file("emu/"); }

    void WriteIni(const std::string& romPath, const std::string& funnyMuPath)
    {
        // A MAME that is not there: FunnyMu's missing-program notice stays
        // its own line (MameTest shows the line a MAME found adds).
        test::WriteFile(dir_.file("Zelvani.ini"), "[Interface]\nrompath=" + romPath + "\nfunnymupath=" + funnyMuPath
                                                      + "\nfirstrun=0\n[MAME]\nprogram=" + dir_.file("no-mame/mame")
                                                      + "\n");
    }

    MainWindow& Open(const std::string& iniFile = {})
    {
        if (!test::FileExists(dir_.file("Zelvani.ini")))
            WriteIni(RomDir(), EmuDir());
        // A session of its own for each opening, with all five windows; the
        // main window shown directly, so no splash phase.
        form_ = nullptr;
        Desktop desktop = log_.MakeDesktop();
        if (realBoxes_)
            desktop.messages = Messages();
        desktop.exit = [this] { ++exits_; };
        desktop.openUrl = [this](const QUrl& url) { urls_.push_back(url); };
        session_ = std::make_unique<Session>(iniFile.empty() ? dir_.file("Zelvani.ini") : iniFile, desktop);
        session_->Start();
        form_ = session_->Main();
        form_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form_));
        return *form_;
    }

#ifdef _WIN32
    // The Windows stand-in (built beside the tests) as `folder`'s
    // FunnyMu.exe, recording to launch.txt beside itself.
    void InstallEmulator(const std::string& folder)
    {
        const fs::path standIn = fs::path(QCoreApplication::applicationDirPath().toStdWString()) / L"funnymu-standin.exe";
        fs::copy_file(standIn, fs::u8path(folder + "FunnyMu.exe"), fs::copy_options::overwrite_existing);
        SetEnvironmentVariableW(L"ZELVANI_STANDIN_RECORD", fs::u8path(folder + "launch.txt").wstring().c_str());
    }

    // The stand-in's words (its own name left out) and working folder, one
    // line each, as the POSIX recorder gives them; started minimised.
    std::string Recorded(const std::string& folder)
    {
        const std::string path = folder + "launch.txt";
        for (int i = 0; i < 400 && !test::FileExists(path); ++i)
            QTest::qWait(25);
        if (!test::FileExists(path))
            return "(not started)";
        std::map<std::string, std::string> values;
        std::vector<std::string> args;
        std::istringstream lines(test::ReadFile(path));
        for (std::string line; std::getline(lines, line);) {
            const auto eq = line.find('=');
            const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
            if (key.rfind("arg", 0) == 0 && key != "argc")
                args.push_back(value);
            values[key] = value;
        }
        fs::remove(fs::u8path(path));
        EXPECT_EQ(values["show"], "2") << "started minimised";
        std::string text = "argc=" + std::to_string(args.size()) + "\n";
        for (const std::string& arg : args)
            text += "arg=" + arg + "\n";
        return text + "cwd=" + values["cwd"] + "\n";
    }

    std::string Canonical(const std::string& path)
    {
        const std::u8string text = fs::canonical(fs::u8path(path)).make_preferred().u8string();
        return std::string(text.begin(), text.end());
    }
#else
    // The recording stand-in as `folder`'s FunnyMu.exe; it records beside itself.
    void InstallEmulator(const std::string& folder) { test::WriteRecordingEmulator(folder + "FunnyMu.exe"); }

    // The arguments and working folder the stand-in in `folder` recorded, one
    // line each, waiting (with the event loop running) for it to start.
    std::string Recorded(const std::string& folder)
    {
        const auto record = test::AwaitLaunchRecord(folder + "launch.txt", [] { QTest::qWait(25); });
        if (!record)
            return "(not started)";
        std::string text = "argc=" + std::to_string(record->args.size()) + "\n";
        for (const std::string& arg : record->args)
            text += "arg=" + arg + "\n";
        return text + "cwd=" + record->cwd + "\n";
    }

    std::string Canonical(const std::string& path) { return fs::canonical(path).string(); }
#endif

    // The folders in use changed as a user changes them: the settings file
    // edited, then the front-end dialog opened (which takes them) and closed.
    void TakeFolders(const std::string& romPath, const std::string& funnyMuPath)
    {
        WriteIni(romPath, funnyMuPath);
        session_->ConfigureFrontEnd();
        session_->FrontEndDialog()->hide();
        ASSERT_EQ(session_->Settings().romFolder, romPath);
        ASSERT_EQ(session_->Settings().emulatorFolder, funnyMuPath);
    }

    // From the next Open on, the boxes are real modal windows, each answered
    // as a user would once it is the active window: Return on its focused
    // OK. What they said goes to messages_ all the same.
    void UseRealBoxes()
    {
        realBoxes_ = true;
        QObject::connect(&boxAnswerer_, &QTimer::timeout, &boxAnswerer_, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow() || !QApplication::focusWidget())
                return;
            messages_.push_back({box->icon() == QMessageBox::NoIcon ? "notice" : "error", box->windowTitle(), box->text()});
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        boxAnswerer_.start(10);
    }

    // The main window active again, as the desktop makes it once the window
    // on top of it has gone.
    void ActivateMain()
    {
        form_->activateWindow();
        // Not the window system's word: a hidden dialog it still counts as
        // the active window makes the main window active for it too.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == form_; }));
    }

    RomTable* Table() { return form_->Table(); }
    RomListModel* Model() { return form_->Table()->Model(); }
    QAction* Act(const char* name)
    {
        auto* action = form_->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    QLabel* Label(const char* name)
    {
        auto* label = form_->findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(label, nullptr) << name;
        return label;
    }
    QFrame* ScreenshotFrame() { return form_->findChild<QFrame*>(QStringLiteral("screenshotFrame")); }
    // The catalogue entry numbered `number` (1..45).
    const CatalogueEntry& Entry(int number) { return catalogue_.Entries()[static_cast<std::size_t>(number - 1)]; }
    // Entry 1..45, or the texts of a file not identified for anything else.
    void ShowEntry(int number)
    {
        form_->Details()->Show(number >= 1 && number <= static_cast<int>(catalogue_.size()) ? &Entry(number)
                                                                                           : nullptr);
    }

    QPoint RowCentre(int row)
    {
        return Table()->visualRect(Model()->index(row, 1)).center();
    }
    void ClickRow(int row)
    {
        QTest::mouseClick(Table()->viewport(), Qt::LeftButton, {}, RowCentre(row));
    }
    // Through the window, as the system delivers it: press, release, press
    // (which Qt turns into a double-click), release.
    void DoubleClick(QWidget* target, const QPoint& pos)
    {
        QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, {}, target->mapTo(form_, pos));
    }
    // A key as the system delivers it: to the window's focus widget.
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QWidget* target = form_->focusWidget() ? form_->focusWidget() : form_;
        QTest::keyClick(target, key, mods);
    }

    std::vector<std::string> Filenames()
    {
        std::vector<std::string> names;
        for (int r = 0; r < Model()->rowCount(); ++r)
            names.emplace_back(Model()->Cell(r, RomListModel::kFilenameColumn));
        return names;
    }

    int HighlightedRow()
    {
        const QModelIndexList rows = Table()->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.front().row();
    }

    int Notices(const char* text = kMissingText)
    {
        int n = 0;
        for (const auto& m : messages_)
            n += m.kind == "notice" && m.text == QString::fromLatin1(text);
        return n;
    }

    // Every value label and the picture as the user sees them.
    std::vector<QString> PanelTexts()
    {
        std::vector<QString> t;
        for (const char* name : {"gameName", "releaseYear", "catalogueNumber", "gameModes", "description", "modeLine1",
                                 "modeLine2", "modeLine3", "modeLine4", "modeLine5", "modeLine6"})
            t.push_back(Label(name)->text());
        return t;
    }
    bool PanelEmpty()
    {
        for (const QString& s : PanelTexts())
            if (!s.isEmpty())
                return false;
        return Label("screenshot")->pixmap().isNull();
    }
    void ExpectPanelShows(int index)
    {
        const CatalogueEntry& e = Entry(index);
        std::vector<QString> want = {ToQ(e.name), ToQ(e.year), ToQ(e.catalogueNumber), ToQ(e.modes),
                                     ToQ(e.description)};
        for (const auto& line : e.modeLines)
            want.push_back(ToQ(line));
        EXPECT_EQ(PanelTexts(), want) << "entry " << index;
        EXPECT_FALSE(Label("screenshot")->pixmap().isNull()) << "entry " << index;
    }
    void ExpectPanelUnknown()
    {
        const QString na = QStringLiteral("n/a");
        std::vector<QString> want = {QStringLiteral("[unknown]"), na, na, na, na, {}, {}, {}, {}, {}, {}};
        EXPECT_EQ(PanelTexts(), want);
        EXPECT_TRUE(Label("screenshot")->pixmap().isNull());
    }

    test::TempDir dir_;
    test::WorkingFolder cwd_;  // back where it was however the test ends
    const Catalogue& catalogue_ = BuiltInCatalogue();
    std::unique_ptr<Session> session_;
    MainWindow* form_ = nullptr;  // the session's main window
    test::MessageLog log_;
    std::vector<QUrl> urls_;  // what the desktop shell was asked to open
    std::vector<test::Message>& messages_ = log_.messages;
    int exits_ = 0;
    bool realBoxes_ = false;
    QTimer boxAnswerer_;
};

}  // namespace zel
