// With a sink, every kind of box goes there, in its final words, and none waits for an OK.
#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ui/Messages.h"

namespace zel {
namespace {

TEST(MessageSink, EveryKindOfBoxGoesToTheSinkInItsFinalWords)
{
    std::vector<std::string> seen;
    const Messages boxes([&seen](const std::string& kind, const QString&, const QString& text) {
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
