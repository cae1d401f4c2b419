// The message boxes as the user gets them: real modal boxes, closed by the
// test once they are up.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "core/ErrorText.h"
#include "core/Ini.h"
#include "helpers/Fixtures.h"
#include "helpers/TestFiles.h"
#include "ui/Messages.h"
#include "launch/QtText.h"

namespace zel {
namespace {

// Copies of what a box showed, taken while it was still open, so a test can check them after it
// has closed. While `seen` is false the other fields hold only their defaults and say nothing
// about a box.
struct ShownBox {
    bool seen = false;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    Qt::TextFormat labelFormat = Qt::AutoText;
    QString labelText;
    QString detailedText;
    int height = 0;
    QString defaultButton;
};

// Runs `show`, which opens a modal box; notes what the box shows and presses its OK.
ShownBox WhileShown(const std::function<void()>& show)
{
    ShownBox shown;
    // The timer must be running before `show` is called: `show` blocks in the box's own event
    // loop, and that loop delivers the timeouts.
    auto* timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [&shown, timer, tries] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A modal widget that is not a QMessageBox casts to null and counts as no box. At 5 ms a
        // tick, the first 1999 misses return and the 2000th gives up, after about ten seconds.
        if (!box && ++*tries < 2000)
            return;
        timer->stop();
        // The timer is still emitting its timeout here, so its deletion is left to the event loop.
        timer->deleteLater();
        if (!box)
            return;
        // Everything is read before the click that ends this handler, because the click closes the
        // box. A box without an OK button, such as a question, gets No instead.
        shown.seen = true;
        shown.title = box->windowTitle();
        shown.text = box->text();
        shown.format = box->textFormat();
        // Finds the label by the object name Qt gives it. If it is not found, `labelFormat` stays
        // AutoText and a check for PlainText fails.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shown.labelFormat = label->textFormat();
            shown.labelText = label->text();
        }
        shown.detailedText = box->detailedText();
        shown.height = box->sizeHint().height();
        if (box->defaultButton())
            shown.defaultButton = box->defaultButton()->text();
        (box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok) : box->button(QMessageBox::No))->click();
    });
    timer->start(5);
    // Turns null once the timer is deleted, so the delete after `show` does nothing if deleteLater
    // has already run.
    const QPointer<QTimer> watch(timer);
    show();
    delete watch.data();  // no box came up: it must not outlive `shown`
    return shown;
}

TEST(MessageBoxes, ShowTheirTextAsPlainTextNeverAsMarkup)
{
    const Messages boxes;  // the real boxes
    test::TempDir dir;
    // Only the outer folder is created. `missing` is not, so the write below fails for want of a
    // folder, with a tag-like name in its path.
    std::filesystem::create_directory(dir.file("a<b>c"));
    const std::string unwritable = dir.file("a<b>c/missing/Zelvani.ini");
    const QString markup = QStringLiteral("<b>bold</b> & <i>folder</i>");
    struct Case {
        const char* kind;
        std::function<void()> show;
        QString title;
        QString text;
    };
    const Case cases[] = {
        // A write into a folder named a<b>c fails: the error box names it as it is.
        {"error box",
         [&] { boxes.Guard([&] { IniWriteString(unwritable, "Interface", "rompath", "ROMS/"); }); },
         QStringLiteral("Zelvani User Interface"),
         ToQ(WithFullStop(test::UnableToWriteMessage(unwritable, test::WriteFailure::NoFolder)))},
        {"validation error", [&] { boxes.ShowValidationError(markup); }, QStringLiteral("Error"), markup},
        {"notice", [&] { boxes.ShowNotice(markup); }, QStringLiteral("Zelvani User Interface"), markup},
    };
    // A box that never comes up ends the whole test, so later cases do not run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const ShownBox shown = WhileShown(c.show);
        ASSERT_TRUE(shown.seen) << "no box came up";
        EXPECT_EQ(shown.title, c.title);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.format, Qt::PlainText);
        EXPECT_EQ(shown.labelFormat, Qt::PlainText);
        EXPECT_EQ(shown.labelText, c.text);
    }
}

TEST(MessageBoxes, ALongMessageNeverOutgrowsTheScreenAndKeepsTheWholeInItsDetails)
{
    const Messages boxes;
    std::string said;
    // The 40 short lines test the limit on line count, and the 3000 unbroken characters added
    // after them test the limit on line length.
    for (int i = 1; i <= 40; ++i)
        said += "line " + std::to_string(i) + "\n";
    said += std::string(3000, 'x');
    const std::string message = "MAME could not run the game: it met a fatal error.\n\nMAME said:\n" + said;
    const ShownBox shown = WhileShown([&] { boxes.ShowError(message, nullptr, "the whole output"); });
    ASSERT_TRUE(shown.seen);
    EXPECT_TRUE(shown.text.startsWith("MAME could not run the game: it met a fatal error.")) << shown.text.toStdString();
    // 20 line breaks allow at most 21 lines.
    EXPECT_LE(shown.text.count(QLatin1Char('\n')), 20);
    for (const QString& line : shown.text.split(QLatin1Char('\n')))
        EXPECT_LE(line.size(), 200);
    EXPECT_LE(shown.height, QApplication::primaryScreen()->availableGeometry().height());
    EXPECT_TRUE(shown.detailedText.contains(ToQ(said))) << "the whole message is in the details";
    EXPECT_TRUE(shown.detailedText.contains("the whole output"));

    // A short one shows whole, with no details.
    const ShownBox plain = WhileShown([&] { boxes.ShowError("File not found"); });
    // The message was passed without a full stop; the box adds it.
    EXPECT_EQ(plain.text, "File not found.");
    EXPECT_TRUE(plain.detailedText.isEmpty());
}

TEST(MessageBoxes, AQuestionOffersYesAsTheDefault)
{
    const Messages boxes;
    // Starts as true, so the false expected below can only have come from `Ask`.
    bool answer = true;
    const ShownBox shown = WhileShown([&] { answer = boxes.Ask(QStringLiteral("End that game?")); });
    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(shown.title, "Zelvani User Interface");
    EXPECT_EQ(shown.text, "End that game?");
    EXPECT_EQ(shown.defaultButton, "&Yes");
    EXPECT_FALSE(answer) << "No was pressed";
}

}  // namespace
}  // namespace zel
