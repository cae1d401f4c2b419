/*
 * Routes each message through Show, which takes the first outlet that applies: the installed sink,
 * the unattended handler on the offscreen platform, or a modal box. The public Show functions
 * differ in kind, icon, title and parent. Both handlers are shared by the whole process and stay
 * until replaced.
 */
#include "ErrorBox.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>

#include "QtText.h"
#include "core/ErrorText.h"

namespace zel {

namespace {

// Built on first use and returned by reference, so the setter replaces the very object Show tests.
MessageSink& Sink()
{
    static MessageSink sink;
    return sink;
}

MessageSink& Unattended()
{
    static MessageSink handler = [](const std::string& kind, const QString& title, const QString& text) {
        std::fprintf(stderr, "%s (%s): %s\n", qPrintable(title), kind.c_str(), qPrintable(text));
    };
    return handler;
}

void Show(const char* kind, QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* parent)
{
    if (Sink()) {
        Sink()(kind, title, text);
        return;
    }
    if (Unattended() && QGuiApplication::platformName() == QLatin1String("offscreen")) {
        Unattended()(kind, title, text);
        return;
    }
    QMessageBox box(icon, title, QString(), QMessageBox::Ok, parent);
    // Folder and file names are shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // Runs a nested event loop: the caller resumes only after the box closes, while other events
    // are still handled.
    box.exec();
}

}  // namespace

void SetMessageSinkForTests(MessageSink sink)
{
    Sink() = std::move(sink);
}

void SetUnattendedMessageHandler(MessageSink handler)
{
    Unattended() = std::move(handler);
}

void ShowErrorBox(const std::string& message, QWidget* parent)
{
    Show("error", QMessageBox::Critical, QString::fromLatin1(ApplicationTitle), ToQ(WithFullStop(message)), parent);
}

void ShowValidationError(const QString& text, QWidget* parent)
{
    Show("validation", QMessageBox::Critical, QStringLiteral("Error"), text, parent);
}

void ShowNotice(const QString& text, QWidget* parent)
{
    Show("notice", QMessageBox::NoIcon, QString::fromLatin1(ApplicationTitle), text, parent);
}

}  // namespace zel
