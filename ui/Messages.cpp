/*
 * Error, validation and notice texts all go through Show, which hands them to the sink when one is
 * set and otherwise opens a box that blocks until it is dismissed. Ask goes its own way because it
 * needs a result: the answer function comes first, then the sink, then a real box.
 */
#include "Messages.h"

#include <QMessageBox>
#include <QStringList>

#include "launch/QtText.h"
#include "core/ErrorText.h"

namespace zel {

namespace {

// What a box shows of a long text: so many lines, each of so many characters.
constexpr int kBoxLines = 16;
constexpr int kBoxLineLength = 160;

// The start of `text` as a box shows it; empty when it shows all of it.
QString Shortened(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Either limit marks the text as cut: 20 short lines give the first 16 and a line of "...",
    // while a single line of 200 characters gives its first 160 and "...". A cut text is never
    // empty, so an empty result can stand for "fits".
    bool cut = lines.size() > kBoxLines;
    QStringList shown;
    for (const QString& line : lines.mid(0, kBoxLines)) {
        cut = cut || line.size() > kBoxLineLength;
        shown << (line.size() > kBoxLineLength ? line.left(kBoxLineLength) + QStringLiteral("...") : line);
    }
    if (!cut)
        return {};
    if (lines.size() > kBoxLines)
        shown << QStringLiteral("...");
    return shown.join(QLatin1Char('\n'));
}

}  // namespace

Messages::Messages(MessageSink sink, AnswerSink answer) : sink_(std::move(sink)), answer_(std::move(answer)) {}

void Messages::Show(const char* kind, int icon, const QString& title, const QString& text, QWidget* parent,
                    const QString& details) const
{
    // The sink gets the whole text, not the shortened one, and `details` is dropped here.
    if (sink_) {
        sink_(kind, title, text);
        return;
    }
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), title, QString(), QMessageBox::Ok, parent);
    // Folder and file names are shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    const QString shortened = Shortened(text);
    box.setText(shortened.isEmpty() ? text : shortened);
    // The details button appears only when something was cut or `details` were given; the full
    // text comes first there.
    if (!shortened.isEmpty() || !details.isEmpty())
        box.setDetailedText(details.isEmpty() ? text : text + QStringLiteral("\n\n") + details);
    box.exec();
}

void Messages::ShowError(const std::string& message, QWidget* parent, const std::string& details) const
{
    Show("error", QMessageBox::Critical, QString::fromLatin1(kApplicationTitle), ToQ(WithFullStop(message)), parent,
         ToQ(details));
}

bool Messages::Ask(const QString& text, QWidget* parent, bool yesIsDefault) const
{
    const QString title = QString::fromLatin1(kApplicationTitle);
    // Tested before the sink, so an answered question never reaches it.
    if (answer_)
        return answer_(text);
    if (sink_) {
        sink_("question", title, text);
        return false;
    }
    QMessageBox box(QMessageBox::Question, title, QString(), QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
    // Closing the box without choosing counts as No.
    return box.exec() == QMessageBox::Yes;
}

void Messages::ShowValidationError(const QString& text, QWidget* parent) const
{
    Show("validation", QMessageBox::Critical, QStringLiteral("Error"), text, parent);
}

void Messages::ShowNotice(const QString& text, QWidget* parent) const
{
    Show("notice", QMessageBox::NoIcon, QString::fromLatin1(kApplicationTitle), text, parent);
}

}  // namespace zel
