// The splash phase, the first-run check and screen centring.
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

#include "TestDesktop.h"
#include "SystemForms.h"
#include "core/ErrorText.h"
#include "core/Ini.h"
#include "helpers/Fixtures.h"
#include "helpers/Guards.h"
#include "helpers/TestFiles.h"
#include "ui/Centring.h"
#include "ui/FrontEndSettingsDialog.h"
#include "ui/MainWindow.h"
#include "ui/Session.h"
#include "ui/SplashScreen.h"

namespace fs = std::filesystem;

namespace zel {
namespace {

// The splash's one-shot timer, by its name.
QTimer* SplashTimer(QObject* splash)
{
    auto* timer = splash->findChild<QTimer*>(QStringLiteral("splashTimer"));
    EXPECT_NE(timer, nullptr);
    return timer;
}


QSize ScreenSize()
{
    return QGuiApplication::primaryScreen()->geometry().size();
}

// Expected screen-centred outer top-left, written out independently of Centring.cpp.
QPoint Centred(const QSize& outer)
{
    const QSize s = ScreenSize();
    return {std::max(0, (s.width() - outer.width()) / 2), std::max(0, (s.height() - outer.height()) / 2)};
}

class SplashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main_.resize(700, 370);
        main_.show();
        // As the session wires it: the splash's end ends the phase.
        QObject::connect(&splash_, &SplashScreen::Finished, &splash_, [this] { EndSplashPhase(&main_); });
    }

    test::TempDir dir_;
    std::string IniFileName = dir_.file("Zelvani.ini");
    QWidget main_;
    SplashScreen splash_;
    test::MessageLog log_;
};

TEST_F(SplashTest, WindowLayout)
{
    EXPECT_EQ(splash_.size(), QSize(336, 114));
    EXPECT_TRUE(splash_.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash_.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(splash_.findChild<QLabel*>("logo")->geometry(), QRect(8, 8, 320, 98));
    EXPECT_EQ(splash_.Logo().size(), QSize(320, 98));
    EXPECT_FALSE(splash_.isVisible());
    EXPECT_FALSE(SplashTimer(&splash_)->isActive());
    EXPECT_TRUE(SplashTimer(&splash_)->isSingleShot());
}

// The program activates its main window from inside the running event loop. Run
// there too: outside exec(), showing a splash screen spins the loop, and the
// offscreen platform then shifts windows at negative positions by its frame margin.
template <class F>
void InsideEventLoop(F body)
{
    QTimer::singleShot(0, qApp, [&] {
        body();
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
}

// Positions during and after the phase, for a window that fits the screen and one
// larger than it (clamped to 0 on both axes).
TEST_F(SplashTest, MainWindowOffScreenThenCentred)
{
    for (const QSize client : {QSize(700, 370), ScreenSize() + QSize(200, 150)}) {
        SCOPED_TRACE(client.width());
        QWidget main;
        main.resize(client);
        main.move(10, 20);
        main.show();
        SplashScreen splash;
        QObject::connect(&splash, &SplashScreen::Finished, &splash, [&] { EndSplashPhase(&main); });
        const QSize outer = OuterSize(&main);

        InsideEventLoop([&] {
            BeginSplashPhase(&main, splash);
            EXPECT_EQ(main.frameGeometry().topLeft(), QPoint(-(outer.width() + 100), -(outer.height() + 100)));
            EXPECT_EQ(OuterSize(&main), outer);
            EXPECT_TRUE(splash.isVisible());
            EXPECT_EQ(splash.frameGeometry(), QRect(Centred(QSize(336, 114)), QSize(336, 114)));
            EXPECT_TRUE(SplashTimer(&splash)->isActive());
            EXPECT_EQ(SplashTimer(&splash)->interval(), 1500);
            EXPECT_TRUE(SplashTimer(&splash)->isSingleShot());
        });

        splash.Finish();
        EXPECT_FALSE(splash.isVisible());
        EXPECT_FALSE(SplashTimer(&splash)->isActive());
        EXPECT_EQ(main.frameGeometry().topLeft(), Centred(outer));
        // The keys go to the main window again, not to where the splash was.
        EXPECT_TRUE(QTest::qWaitFor([&] { return main.isActiveWindow(); }, 2000));
        if (client.width() > ScreenSize().width()) {
            EXPECT_EQ(main.frameGeometry().topLeft(), QPoint(0, 0));
        }
    }
}

TEST_F(SplashTest, OnlyTheFirstActivationRunsThePhase)
{
    test::WriteFile(IniFileName, "[Interface]\nfirstrun=0\n");
    const auto activate = [](QWidget* window) {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    };

    // Shown and activated by the program: the first activation runs the phase.
    Session session(IniFileName, log_.MakeDesktop());
    session.Start();
    MainWindow* main = session.Main();
    session.ShowMainWindow();
    for (int i = 0; i < 500 && session.SplashPending(); ++i)
        QTest::qWait(10);
    ASSERT_FALSE(session.SplashPending()) << "the main window was never activated";
    EXPECT_TRUE(session.Splash()->isVisible());
    EXPECT_TRUE(SplashTimer(session.Splash())->isActive());
    session.Splash()->Finish();
    main->move(40, 50);
    const QPoint placed = main->frameGeometry().topLeft();

    // Later activations do nothing.
    QWidget elsewhere;
    elsewhere.show();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(activate(&elsewhere));
        ASSERT_TRUE(activate(main));
    }
    EXPECT_EQ(main->frameGeometry().topLeft(), placed);
    EXPECT_FALSE(session.Splash()->isVisible());
    EXPECT_FALSE(SplashTimer(session.Splash())->isActive());

    // Never pending (a main window shown some other way): the splash never
    // shows and nothing is read or written.
    Session other(IniFileName, log_.MakeDesktop());
    other.Start();
    const std::string written = test::ReadFile(IniFileName);
    other.Main()->move(70, 80);
    other.Main()->show();
    const QPoint otherPlaced = other.Main()->frameGeometry().topLeft();
    ASSERT_TRUE(activate(other.Main()));
    EXPECT_FALSE(other.SplashPending());
    EXPECT_EQ(other.Main()->frameGeometry().topLeft(), otherPlaced);
    EXPECT_FALSE(other.Splash()->isVisible());
    EXPECT_FALSE(SplashTimer(other.Splash())->isActive());
    EXPECT_EQ(test::ReadFile(IniFileName), written);
    EXPECT_TRUE(log_.messages.empty());
}

// The real timer, through the event loop: it fires once and ends the phase.
TEST_F(SplashTest, TimerEndsThePhaseThroughTheEventLoop)
{
    BeginSplashPhase(&main_, splash_);
    const QSize outer = OuterSize(&main_);

    QEventLoop loop;
    int fired = 0;
    QObject::connect(SplashTimer(&splash_), &QTimer::timeout, &loop, [&] {
        ++fired;
        // Let a second firing show up if the timer were not stopped.
        QTimer::singleShot(1700, &loop, &QEventLoop::quit);
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);  // bound only
    loop.exec();

    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(splash_.isVisible());
    EXPECT_FALSE(SplashTimer(&splash_)->isActive());
    EXPECT_EQ(main_.frameGeometry().topLeft(), Centred(outer));
}

// What held while a box was up.
struct Moment {
    int firstRunOnDisk;  // "firstrun" as read then
    bool splashVisible;
    QPoint mainTopLeft;
};

// Notes, at each showing of the window it watches, how many boxes came before.
class ShowWatch : public QObject {
public:
    ShowWatch(QWidget* window, const std::vector<test::Message>& boxes) : boxes_(boxes)
    {
        window->installEventFilter(this);
    }
    std::vector<size_t> showings;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            showings.push_back(boxes_.size());
        return false;
    }

private:
    const std::vector<test::Message>& boxes_;
};

// The first-run check at the end of a session's splash phase.
class FirstRunTest : public ::testing::Test {
protected:
    // A session over iniFileName_ (empty: none could be placed) whose settings
    // file is then as `before` leaves it (nullopt: none): the check reads it
    // as it stands at the phase's end, and start-up's own writes and boxes
    // are not what is tested here.
    void StartSession(const std::optional<std::string>& before)
    {
        session_ = std::make_unique<Session>(iniFileName_, log_.MakeDesktop());
        session_->Start();
        log_.messages.clear();
        if (!iniFileName_.empty()) {
            fs::remove(iniFileName_);
            if (before)
                test::WriteFile(iniFileName_, *before);
        }
        watch_ = std::make_unique<ShowWatch>(session_->FrontEndDialog(), log_.messages);
    }
    // The session's splash phase, run to its end.
    void RunSplashPhase()
    {
        session_->Main()->show();
        BeginSplashPhase(session_->Main(), *session_->Splash());
        session_->Splash()->Finish();
    }
    QPoint CentredMain() const { return Centred(OuterSize(session_->Main())); }

    test::TempDir dir_;
    std::string iniFileName_ = dir_.file("Zelvani.ini");
    std::vector<Moment> moments_;    // one for each box, in order
    test::MessageLog log_{[this](const test::Message&) {
        if (!session_->Splash())
            return;  // start-up's own, before the windows
        moments_.push_back({IniReadInteger(iniFileName_, "Interface", "firstrun", -99),
                            session_->Splash()->isVisible(), session_->Main()->frameGeometry().topLeft()});
    }};
    // Declared after the log its desktop writes to: gone first.
    std::unique_ptr<Session> session_;
    std::unique_ptr<ShowWatch> watch_;  // the front-end dialog's showings
};

struct FirstRunCase {
    const char* name;
    std::optional<std::string> before;  // nullopt: no settings file
    bool prompt;
    std::string after;
    int firstRunAfter;
};

TEST_F(FirstRunTest, FirstRunCheck)
{
    const std::string head = "[Interface]\nrompath=ROMS/\nfunnymupath=./\n";
    const std::vector<FirstRunCase> cases = {
        {"no file", std::nullopt, true, "[Interface]\nfirstRun=0\n", 0},
        {"missing key", head, true, head + "firstRun=0\n", 0},
        {"1", head + "firstrun=1\n", true, head + "firstrun=0\n", 0},
        {"0x1", "[Interface]\nfirstrun=0x1\nrompath=X/\n", true, "[Interface]\nfirstrun=0\nrompath=X/\n", 0},
        {"abc", head + "firstrun=abc\n", true, head + "firstrun=0\n", 0},
        {"empty", head + "firstrun=\n", true, head + "firstrun=0\n", 0},
        {"capitals", "[INTERFACE]\nFIRSTRUN=1\n", true, "[INTERFACE]\nFIRSTRUN=0\n", 0},
        {"0", head + "firstrun=0\n", false, head + "firstrun=0\n", 0},
        {"2", head + "firstrun=2\n", false, head + "firstrun=2\n", 2},
        {"-1", head + "firstrun=-1\n", false, head + "firstrun=-1\n", -1},
    };
    for (const FirstRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        iniFileName_ = dir.file("Zelvani.ini");
        moments_.clear();
        StartSession(c.before);
        RunSplashPhase();

        ASSERT_EQ(test::FileExists(iniFileName_), c.before.has_value() || c.prompt);
        EXPECT_EQ(test::ReadFile(iniFileName_), c.before ? c.after : test::NewFileText(c.after));
        EXPECT_EQ(session_->FirstRun(), c.firstRunAfter);
        if (!c.prompt) {
            EXPECT_TRUE(log_.messages.empty());
            EXPECT_TRUE(watch_->showings.empty());
            continue;
        }
        ASSERT_EQ(log_.messages.size(), 1u);
        const test::Message& m = log_.messages[0];
        const Moment& then = moments_[0];
        EXPECT_EQ(m.kind, "notice");
        EXPECT_EQ(m.title, QStringLiteral("Zelvani User Interface"));
        EXPECT_EQ(m.text, QStringLiteral("This is the first time you run Zelvani-UI. Please take a while to configure."));
        // Cleared before the box, which comes after the splash closed and the
        // main window was centred.
        EXPECT_EQ(then.firstRunOnDisk, 0);
        EXPECT_FALSE(then.splashVisible);
        EXPECT_EQ(then.mainTopLeft, CentredMain());
        // The settings dialog opens once, after the box.
        EXPECT_EQ(watch_->showings, std::vector<size_t>{1});
    }
}

TEST_F(FirstRunTest, WithNoPlaceForTheSettingsFileThereIsNoPromptAndNoSecondBox)
{
    iniFileName_.clear();  // start-up found no folder for it and said so
    StartSession(std::nullopt);
    RunSplashPhase();
    EXPECT_TRUE(log_.messages.empty());
    EXPECT_TRUE(watch_->showings.empty());
    EXPECT_FALSE(test::FileExists("Zelvani.ini"));
}

TEST_F(FirstRunTest, UnwritableSettingsFileShowsTheErrorAndNothingElse)
{
    if (!test::CanMakeImmutable(dir_.path()))
        GTEST_SKIP() << "cannot make a read-only file here (needs chattr +i)";
    const std::string content = "[Interface]\nrompath=ROMS/\nfirstrun=1\n";
    StartSession(content);
    test::ImmutableGuard readOnly(iniFileName_);
    ASSERT_TRUE(readOnly.on());
    RunSplashPhase();

    ASSERT_EQ(log_.messages.size(), 1u);
    EXPECT_EQ(log_.messages[0].kind, "error");
    EXPECT_EQ(log_.messages[0].title, QStringLiteral("Zelvani User Interface"));
    EXPECT_EQ(log_.messages[0].text, QString::fromStdString(WithFullStop(
                                         test::UnableToWriteMessage(iniFileName_, test::WriteFailure::Immutable))));
    EXPECT_TRUE(watch_->showings.empty());
    EXPECT_EQ(test::ReadFile(iniFileName_), content);
    EXPECT_EQ(session_->FirstRun(), 1);
    // The phase itself completed and does not repeat.
    EXPECT_FALSE(session_->Splash()->isVisible());
    EXPECT_FALSE(SplashTimer(session_->Splash())->isActive());
    EXPECT_EQ(session_->Main()->frameGeometry().topLeft(), CentredMain());
}

TEST(CentreOnScreen, TruncatesAndClampsEachAxis)
{
    struct Case {
        QSize screen, window;
        QPoint expected;
    } const cases[] = {
        {{800, 600}, {336, 114}, {232, 243}},
        {{1024, 768}, {711, 425}, {156, 171}},  // odd differences truncate
        {{640, 480}, {706, 420}, {0, 30}},      // too wide: left 0 only
        {{640, 400}, {600, 421}, {20, 0}},      // too tall: top 0 only
        {{100, 100}, {101, 300}, {0, 0}},       // -1 div 2 is 0, not -1
        {{706, 420}, {706, 420}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentreOnScreen(c.screen, c.window), c.expected) << c.window.width() << "x" << c.window.height();
}

}  // namespace
}  // namespace zel
