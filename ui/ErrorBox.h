// The error box: application title, error icon, message with the full-stop
// rule, one OK. Every event handler runs its body through Guard, because
// exceptions must not cross Qt's event loop.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <string>

class QWidget;

namespace zel {

// The title of every error box and notice, and the program's name.
constexpr const char* ApplicationTitle = "Zelvani User Interface";

void ShowErrorBox(const std::string& message, QWidget* parent = nullptr);

// Test hook: when set, boxes are reported here instead of being shown.
// kind: "error" (error box), "validation" ("Error" box), "notice".
using MessageSink = std::function<void(const std::string& kind, const QString& title, const QString& text)>;
void SetMessageSinkForTests(MessageSink sink);
// Where a box goes when there is no sink and no screen to show it on (the
// offscreen platform): nobody could ever press OK, so it must not block.
// Default: the message is written to stderr and the program goes on. An empty
// handler shows the real box even there (for tests that press its OK).
void SetUnattendedMessageHandler(MessageSink handler);

// Validation failure of a settings dialog: title "Error", error icon, OK.
void ShowValidationError(const QString& text, QWidget* parent = nullptr);
// Notice: application title, no icon, OK.
void ShowNotice(const QString& text, QWidget* parent = nullptr);

template <class F>
void Guard(F&& body, QWidget* parent = nullptr)
{
    try {
        body();
    } catch (const std::exception& e) {
        ShowErrorBox(e.what(), parent);
    } catch (...) {
        ShowErrorBox("Unknown error", parent);
    }
}

}  // namespace zel
