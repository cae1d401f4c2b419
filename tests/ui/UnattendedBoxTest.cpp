// With no sink and no screen, a box must never wait for an OK.
#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ui/Messages.h"

namespace zel {
namespace {

TEST(UnattendedBox, EveryKindOfBoxReturnsAtOnceAndIsReported)
{
    std::vector<std::string> seen;
    const Messages boxes = Messages::Unattended([&seen](const std::string& kind, const QString&, const QString& text) {
        seen.push_back(kind + ": " + text.toStdString());
    });
    boxes.ShowError("Unable to write to x");
    boxes.ShowValidationError(QStringLiteral("bad folder"));
    boxes.ShowNotice(QStringLiteral("hello"));
    EXPECT_EQ(seen, (std::vector<std::string>{"error: Unable to write to x.", "validation: bad folder",
                                              "notice: hello"}));
}

}  // namespace
}  // namespace zel
