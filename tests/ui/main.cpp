// GoogleTest entry for the window tests: one QApplication, offscreen by default.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "ui/ErrorBox.h"

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A box that no test expected fails that test at once instead of
    // waiting forever for an OK nobody can press.
    zel::SetUnattendedMessageHandler([](const std::string& kind, const QString& title, const QString& text) {
        ADD_FAILURE() << "unexpected " << kind << " box \"" << title.toStdString() << "\": " << text.toStdString();
    });
    return RUN_ALL_TESTS();
}
