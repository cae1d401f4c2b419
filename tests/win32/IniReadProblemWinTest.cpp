// A settings file another program holds on Windows: the reads give the
// defaults, and IniReadProblem says why in the system's words. (Wine lets
// a process read past its own lock, so the holder is another process.)
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <windows.h>

#include "core/Ini.h"
#include "helpers/HeldFile.h"
#include "helpers/TestFiles.h"
#include "platform/WinText.h"

namespace zel {
namespace {

using test::TempDir;

TEST(IniReadProblemWin, AFileAnotherProgramHoldsIsToldWithTheSystemsReason)
{
    TempDir dir;
    const std::string ini = dir.file("Zelvani.ini");
    test::WriteFile(ini, "[Interface]\r\nrompath=C:/Games/\r\n");
    EXPECT_EQ(IniReadProblem(ini), "");
    EXPECT_EQ(IniReadProblem(dir.file("missing.ini")), "");
    EXPECT_EQ(IniReadProblem(dir.file("missing/Zelvani.ini")), "");

    using Way = test::HeldByAnotherProgram::Way;
    const struct {
        const char* how;
        Way way;
    } cases[] = {{"opened sharing nothing", Way::ShareNothing}, {"its bytes locked", Way::LockAllBytes}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        {
            const test::HeldByAnotherProgram other(ini, c.way);
            ASSERT_TRUE(other.held());
            if (!other.keepsReadersOut()) {
                std::cout << "[   NOTE   ] " << c.how << ": this system lets readers past it (Wine does a lock)\n";
                continue;
            }
            const std::string reason = platform::win::ErrorMessage(other.readError());
            ASSERT_FALSE(reason.empty());
            EXPECT_EQ(IniReadString(ini, "Interface", "rompath", "default"), "default");
            EXPECT_EQ(IniReadProblem(ini), "Unable to read " + ini + ": " + reason);
        }
        EXPECT_EQ(IniReadProblem(ini), "") << "readable again once let go";
        EXPECT_EQ(IniReadString(ini, "Interface", "rompath", "default"), "C:/Games/");
    }

    // A folder in the file's place cannot be opened as a file.
    const std::string folder = dir.file("folder.ini");
    std::filesystem::create_directory(std::filesystem::u8path(folder));
    EXPECT_EQ(IniReadProblem(folder), "Unable to read " + folder + ": " + platform::win::ErrorMessage(ERROR_ACCESS_DENIED));
}

}  // namespace
}  // namespace zel
