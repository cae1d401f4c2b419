// GoogleTest entry for the window tests: one QApplication, offscreen by default.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "UnexpectedBox.h"
#include "ui/Fonts.h"

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    zel::MapDesignFonts();  // as the program does at start-up
    ::testing::InitGoogleTest(&argc, argv);
    // A box that no test expected fails that test at once instead of
    // waiting forever for an OK nobody can press.
    zel::test::FailOnUnexpectedBoxes();
    return RUN_ALL_TESTS();
}
