// The main window's tests share this fixture: a window of its own session
// over a ROM folder and an emulator folder in a fresh temporary folder.
#pragma once

#include <QAbstractItemView>
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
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

#include "MessageLog.h"
#include "core/Catalogue.h"
#include "helpers/Guards.h"
#include "helpers/LaunchRecorder.h"
#include "helpers/TestFiles.h"
#include "ui/Centring.h"
#include "ui/ErrorBox.h"
#include "ui/QtText.h"
#include "ui/RomListModel.h"
#include "ui/Session.h"

#ifdef _WIN32
#include <QCoreApplication>
#include <windows.h>
#endif
#include "ui/Unit2CfgInterface.h"
#include "ui/Unit3CfgFunnymu.h"
#include "ui/UnitAbout.h"
#include "ui/Unit1Main.h"

namespace fs = std::filesystem;

namespace zel {

constexpr std::uint32_t kSoccerCRC = 0x90A7438Du;     // entry 17
constexpr std::uint32_t kMusicMakerCRC = 0xF8383D33u; // entry 14, six note lines
constexpr const char* kMissingText = "\"FunnyMu.exe\" not found. Install it then retry.";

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
        test::WriteFile(dir_.file("Zelvani.ini"), "[Interface]\nrompath=" + romPath + "\nfunnymupath=" + funnyMuPath
                                                      + "\nfirstrun=0\n");
    }

    TForm1& Open(const std::string& iniFile = {})
    {
        if (!test::FileExists(dir_.file("Zelvani.ini")))
            WriteIni(RomDir(), EmuDir());
        // A session of its own for each opening, with all five windows; no splash phase.
        form_ = nullptr;
        session_ = std::make_unique<Session>(iniFile.empty() ? dir_.file("Zelvani.ini") : iniFile);
        session_->StartupPending = false;
        session_->CreateWindows();
        form_ = session_->Form1.get();
        form_->ExitAction = [this] { ++exits_; };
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

    QPoint RowCentre(int row)
    {
        return form_->StringGrid1->visualRect(form_->RomModel->index(row, 1)).center();
    }
    void ClickRow(int row)
    {
        QTest::mouseClick(form_->StringGrid1->viewport(), Qt::LeftButton, {}, RowCentre(row));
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
        for (int r = 0; r < form_->RomModel->rowCount(); ++r)
            names.push_back(form_->RomModel->Cell(r, RomListModel::ColFilename));
        return names;
    }

    int HighlightedRow()
    {
        const QModelIndexList rows = form_->StringGrid1->selectionModel()->selectedRows();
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
        TForm1& f = *form_;
        std::vector<QString> t = {f.La_GName1->text(), f.La_GYear1->text(), f.La_GCatalogue1->text(),
                                  f.La_GModes1->text(), f.La_GDescript1->text()};
        for (QLabel* l : f.La_GModeInfo)
            t.push_back(l->text());
        return t;
    }
    bool PanelEmpty()
    {
        for (const QString& s : PanelTexts())
            if (!s.isEmpty())
                return false;
        return form_->Im_ScreenShotPos->pixmap().isNull();
    }
    void ExpectPanelShows(int index)
    {
        const CatalogueEntry& e = catalogue_.entries()[static_cast<std::size_t>(index - 1)];
        std::vector<QString> want = {ToQ(std::string(e.name)), ToQ(std::string(e.year)),
                                     ToQ(std::string(e.catalogueNumber)), ToQ(std::string(e.modes)),
                                     ToQ(std::string(e.description))};
        for (const auto& line : e.modeLines)
            want.push_back(ToQ(std::string(line)));
        EXPECT_EQ(PanelTexts(), want) << "entry " << index;
        EXPECT_FALSE(form_->Im_ScreenShotPos->pixmap().isNull()) << "entry " << index;
    }
    void ExpectPanelUnknown()
    {
        const QString na = QStringLiteral("n/a");
        std::vector<QString> want = {QStringLiteral("[unknown]"), na, na, na, na, {}, {}, {}, {}, {}, {}};
        EXPECT_EQ(PanelTexts(), want);
        EXPECT_TRUE(form_->Im_ScreenShotPos->pixmap().isNull());
    }

    test::TempDir dir_;
    test::WorkingFolder cwd_;  // back where it was however the test ends
    const Catalogue& catalogue_ = BuiltInCatalogue();
    std::unique_ptr<Session> session_;
    TForm1* form_ = nullptr;  // the session's main window
    test::MessageLog log_;
    std::vector<test::Message>& messages_ = log_.messages;
    int exits_ = 0;
};

}  // namespace zel
