// GoogleTest entry for the window tests: one QApplication, offscreen by default.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "ui/Fonts.h"

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    zel::MapDesignFonts();  // as the program does at start-up
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
