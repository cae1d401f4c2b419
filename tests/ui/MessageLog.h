// Message boxes collected instead of shown, for the window tests.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/ErrorBox.h"

namespace zel::test {

struct Message {
    std::string kind;
    QString title;
    QString text;
};

// Records every box while it lives. `onEach`, when given, runs as each box
// arrives (already recorded): the moment to note what else held then.
class MessageLog {
public:
    explicit MessageLog(std::function<void(const Message&)> onEach = nullptr) : onEach_(std::move(onEach))
    {
        SetMessageSinkForTests([this](const std::string& kind, const QString& title, const QString& text) {
            messages.push_back({kind, title, text});
            if (onEach_)
                onEach_(messages.back());
        });
    }
    ~MessageLog() { SetMessageSinkForTests(nullptr); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    std::vector<Message> messages;

private:
    std::function<void(const Message&)> onEach_;
};

}  // namespace zel::test
