// The window tests' rule for message boxes nobody asked for: offscreen, no
// one could press OK, so such a box fails the running test at once.
#pragma once

#include <QString>
#include <gtest/gtest.h>
#include <string>

#include "ui/ErrorBox.h"

namespace zel::test {

inline void FailOnUnexpectedBoxes()
{
    SetUnattendedMessageHandler([](const std::string& kind, const QString& title, const QString& text) {
        ADD_FAILURE() << "unexpected " << kind << " box \"" << title.toStdString() << "\": " << text.toStdString();
    });
}

// Lets a test see real boxes (or its own handler) and puts the rule back after.
class UnattendedBoxesAllowed {
public:
    explicit UnattendedBoxesAllowed(MessageSink handler = nullptr) { SetUnattendedMessageHandler(std::move(handler)); }
    ~UnattendedBoxesAllowed() { FailOnUnexpectedBoxes(); }
    UnattendedBoxesAllowed(const UnattendedBoxesAllowed&) = delete;
    UnattendedBoxesAllowed& operator=(const UnattendedBoxesAllowed&) = delete;
};

}  // namespace zel::test
