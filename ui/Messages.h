// Message boxes: the error box (application title, error icon, the message
// ending in a full stop (WithFullStop), one OK), the settings dialogs' "Error" box and the
// plain notice. Every event handler runs its body through Guard, because
// exceptions must not cross Qt's event loop.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <string>

class QWidget;

namespace zel {

// The title of every error box and notice, and the program's name.
constexpr const char* kApplicationTitle = "Zelvani User Interface";

// kind: "error" (error box), "validation" ("Error" box), "notice",
// "question" (Yes and No).
using MessageSink = std::function<void(const std::string& kind, const QString& title, const QString& text)>;
// A watched run's answer to each question; without one, a question goes to
// the sink and is answered No.
using AnswerSink = std::function<bool(const QString& text)>;

// Where a session's boxes go. By default they are shown; with a sink they go
// there instead (a run watched whole).
class Messages {
public:
    Messages() = default;
    explicit Messages(MessageSink sink, AnswerSink answer = nullptr);

    // A long message shows its first lines, each cut to a width a screen
    // holds, and the whole of it (with `details`, what another program
    // said) behind the box's details button: the box never outgrows the screen.
    void ShowError(const std::string& message, QWidget* parent = nullptr, const std::string& details = {}) const;
    // Application title, a question icon, Yes and No (the default as
    // `yesIsDefault` says); true for Yes.
    bool Ask(const QString& text, QWidget* parent = nullptr, bool yesIsDefault = true) const;
    // Validation failure of a settings dialog: title "Error", error icon, OK.
    void ShowValidationError(const QString& text, QWidget* parent = nullptr) const;
    // Notice: application title, no icon, OK.
    void ShowNotice(const QString& text, QWidget* parent = nullptr) const;

    template <class F>
    void Guard(F&& body, QWidget* parent = nullptr) const
    {
        try {
            body();
        } catch (const std::exception& e) {
            ShowError(e.what(), parent);
        } catch (...) {
            ShowError("Unknown error", parent);
        }
    }

private:
    void Show(const char* kind, int icon, const QString& title, const QString& text, QWidget* parent,
              const QString& details = {}) const;

    MessageSink sink_;
    AnswerSink answer_;
};

}  // namespace zel
