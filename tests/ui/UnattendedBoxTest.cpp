// With no sink and no screen, a box must never wait for an OK.
#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ui/ErrorBox.h"
#include "UnexpectedBox.h"

namespace zel {
namespace {

TEST(UnattendedBox, EveryKindOfBoxReturnsAtOnceAndIsReported)
{
    std::vector<std::string> seen;
    SetMessageSinkForTests(nullptr);
    {
        const test::UnattendedBoxesAllowed recording([&seen](const std::string& kind, const QString&,
                                                             const QString& text) {
            seen.push_back(kind + ": " + text.toStdString());
        });
        ShowErrorBox("Unable to write to x");
        ShowValidationError(QStringLiteral("bad folder"));
        ShowNotice(QStringLiteral("hello"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"error: Unable to write to x.", "validation: bad folder",
                                              "notice: hello"}));
}

}  // namespace
}  // namespace zel
