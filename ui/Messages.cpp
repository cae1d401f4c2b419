#include "Messages.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>

#include "QtText.h"
#include "core/ErrorText.h"

namespace zel {

namespace {

void WriteToStderr(const std::string& kind, const QString& title, const QString& text)
{
    std::fprintf(stderr, "%s (%s): %s\n", qPrintable(title), kind.c_str(), qPrintable(text));
}

}  // namespace

Messages::Messages() : unattended_(WriteToStderr) {}

Messages::Messages(MessageSink sink) : sink_(std::move(sink)), unattended_(WriteToStderr) {}

Messages Messages::Unattended(MessageSink handler)
{
    Messages messages;
    messages.unattended_ = std::move(handler);
    return messages;
}

void Messages::Show(const char* kind, int icon, const QString& title, const QString& text, QWidget* parent) const
{
    if (sink_) {
        sink_(kind, title, text);
        return;
    }
    if (unattended_ && QGuiApplication::platformName() == QLatin1String("offscreen")) {
        unattended_(kind, title, text);
        return;
    }
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), title, QString(), QMessageBox::Ok, parent);
    // Folder and file names are shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

void Messages::ShowError(const std::string& message, QWidget* parent) const
{
    Show("error", QMessageBox::Critical, QString::fromLatin1(ApplicationTitle), ToQ(WithFullStop(message)), parent);
}

void Messages::ShowValidationError(const QString& text, QWidget* parent) const
{
    Show("validation", QMessageBox::Critical, QStringLiteral("Error"), text, parent);
}

void Messages::ShowNotice(const QString& text, QWidget* parent) const
{
    Show("notice", QMessageBox::NoIcon, QString::fromLatin1(ApplicationTitle), text, parent);
}

}  // namespace zel
