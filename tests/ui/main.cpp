// GoogleTest entry for the window tests: one QApplication, offscreen by default.
#include <QApplication>
#include <QByteArray>
#include <gtest/gtest.h>
#include <string>

#include "ui/Fonts.h"

namespace {

#ifdef _WIN32
// The window tests that need POSIX, and why; everything else runs on the
// Windows build too (under Wine in the test command).
constexpr struct {
    const char* test;
    const char* reason;
} kPosixOnly[] = {
    {"MainWindowTest.AFailedStartThroughWine*", "Wine starts Windows programs for the Linux build only"},
    {"MainWindowTest.NameThatIsNotUtf8*", "Windows names are UTF-16: there are no names that are not text"},
    {"FrontEndSettingsDialogTest.FolderNamesThatAreNotUtf8*", "Windows names are UTF-16: there are no names that are not text"},
    {"MessageBoxes.ShowTheirTextAsPlainTextNeverAsMarkup", "its folder a<b>c is no name Windows allows"},
};

std::string WithoutPosixOnly(std::string filter)
{
    const auto dash = filter.find('-');
    std::string positive = dash == std::string::npos ? filter : filter.substr(0, dash);
    std::string negative = dash == std::string::npos ? std::string() : filter.substr(dash + 1);
    for (const auto& t : kPosixOnly) {
        if (!negative.empty())
            negative += ':';
        negative += t.test;
    }
    return (positive.empty() ? "*" : positive) + "-" + negative;
}
#endif

}  // namespace

int main(int argc, char** argv)
{
    // Wine passes no variable beginning with QT_ to a Windows program, so
    // the default is set here rather than by the caller.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR") && !qEnvironmentVariableIsEmpty("ZELVANI_TEST_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", qgetenv("ZELVANI_TEST_FONTDIR"));
    QApplication app(argc, argv);
    zel::MapDesignFonts();  // as the program does at start-up
    ::testing::InitGoogleTest(&argc, argv);
#ifdef _WIN32
    GTEST_FLAG_SET(filter, WithoutPosixOnly(GTEST_FLAG_GET(filter)));
#endif
    return RUN_ALL_TESTS();
}
