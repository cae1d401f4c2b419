// What the window tests give a session or a window for its desktop: boxes
// recorded or failing the test, and no exit, link or picker unless a test
// asks for one.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "ui/Desktop.h"

namespace zel::test {

// Offscreen nobody could press OK: a box no test expected fails the running test.
inline Messages FailingBoxes()
{
    return Messages([](const std::string& kind, const QString& title, const QString& text) {
        ADD_FAILURE() << "unexpected " << kind << " box \"" << title.toStdString() << "\": " << text.toStdString();
    });
}

// Boxes fail the test; exit, the shell, the pickers and questions are not
// expected.
inline Desktop TestDesktop()
{
    Desktop desktop;
    desktop.messages = FailingBoxes();
    desktop.exit = [] { ADD_FAILURE() << "unexpected exit"; };
    desktop.openUrl = [](const QUrl& url) { ADD_FAILURE() << "unexpected open of " << url.toString().toStdString(); };
    desktop.pickFolder = [](QWidget*, const QString& headline, const std::string&) -> std::optional<std::string> {
        ADD_FAILURE() << "unexpected folder picker: " << headline.toStdString();
        return std::nullopt;
    };
    desktop.pickFile = [](QWidget*, const QString& caption, const std::string&,
                          const QString&) -> std::optional<std::string> {
        ADD_FAILURE() << "unexpected file picker: " << caption.toStdString();
        return std::nullopt;
    };
    return desktop;
}

struct Message {
    std::string kind;
    QString title;
    QString text;
};

// Records the boxes of the desktops it makes. `onEach`, when given, runs as
// each box arrives (already recorded): the moment to note what else held then.
class MessageLog {
public:
    explicit MessageLog(std::function<void(const Message&)> onEach = nullptr) : onEach_(std::move(onEach)) {}
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    // Records each box.
    MessageSink Sink()
    {
        return [this](const std::string& kind, const QString& title, const QString& text) {
            messages.push_back({kind, title, text});
            if (onEach_)
                onEach_(messages.back());
        };
    }
    // Boxes recorded; a question is recorded too (kind "question") and answered No.
    Messages Boxes() { return Messages(Sink()); }
    // TestDesktop with its boxes recorded here.
    Desktop MakeDesktop()
    {
        Desktop desktop = TestDesktop();
        desktop.messages = Boxes();
        return desktop;
    }

    std::vector<Message> messages;

private:
    std::function<void(const Message&)> onEach_;
};

}  // namespace zel::test
