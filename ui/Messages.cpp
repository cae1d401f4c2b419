#include "Messages.h"

#include <QMessageBox>

#include "QtText.h"
#include "core/ErrorText.h"

namespace zel {

Messages::Messages(MessageSink sink) : sink_(std::move(sink)) {}

void Messages::Show(const char* kind, int icon, const QString& title, const QString& text, QWidget* parent) const
{
    if (sink_) {
        sink_(kind, title, text);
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
    Show("error", QMessageBox::Critical, QString::fromLatin1(kApplicationTitle), ToQ(WithFullStop(message)), parent);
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
