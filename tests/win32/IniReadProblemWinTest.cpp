// A settings file another program holds on Windows: the reads give the
// defaults, and IniReadProblem says why in the system's words.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <windows.h>

#include "core/Ini.h"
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

    const struct {
        const char* how;
        DWORD share;
        bool lock;
        DWORD error;
    } cases[] = {
        {"opened sharing nothing", 0, false, ERROR_SHARING_VIOLATION},
        {"its bytes locked", FILE_SHARE_READ | FILE_SHARE_WRITE, true, ERROR_LOCK_VIOLATION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const HANDLE other = CreateFileW(platform::win::Widen(ini).c_str(), GENERIC_READ | GENERIC_WRITE, c.share,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(other, INVALID_HANDLE_VALUE);
        OVERLAPPED all{};
        if (c.lock)
            ASSERT_TRUE(LockFileEx(other, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &all));
        const std::string reason = platform::win::ErrorMessage(c.error);
        ASSERT_FALSE(reason.empty());
        EXPECT_EQ(IniReadString(ini, "Interface", "rompath", "default"), "default");
        EXPECT_EQ(IniReadProblem(ini), "Unable to read " + ini + ": " + reason);
        CloseHandle(other);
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
