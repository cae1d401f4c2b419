/*
 * Checks folder names as text: one table pins when a closing slash is added, and a second test,
 * left out on Windows, pins how relative names are joined to the working directory.
 */
#include "core/PathForm.h"

#include <gtest/gtest.h>

#include "helpers/Guards.h"
#include "helpers/TestFiles.h"
#include "platform/WorkDir.h"

namespace zel {
namespace {

TEST(NormaliseFolderPath, Table)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // A name already ending in '/' stays as it is, so "a//" keeps both; the empty name stays
    // empty, as a lone '/' would mean the root.
    const Case cases[] = {
        {"ROMS/", "ROMS/"},
        {"./", "./"},
        {"/", "/"},
        {"/home/user/CV ROMs", "/home/user/CV ROMs/"},
        {"D:/emu", "D:/emu/"},
        {"relative", "relative/"},
        {"a//", "a//"},
        {"", ""},
#ifdef _WIN32
        {"C:\\Games\\ROMs", "C:/Games/ROMs/"},
        {"C:\\", "C:/"},
        {"D:\\emu", "D:/emu/"},
#else
        // '\' is part of a POSIX file name: changing it would name another folder.
        {"/srv/C:\\Games\\ROMs", "/srv/C:\\Games\\ROMs/"},
        {"/srv/back\\", "/srv/back\\/"},
        {"D:\\emu", "D:\\emu/"},
#endif
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormaliseFolderPath(c.in), c.out) << '"' << c.in << '"';
}

#ifndef _WIN32
// Windows' forms are tested under Wine (win32/PathFormWinTest.cpp).
TEST(FullFolderName, RelativeNamesLieBelowTheWorkingDirectory)
{
    test::TempDir dir;
    // Declared after dir, so the old working directory is back before dir is destroyed.
    test::WorkingFolder cwd(dir.path());
    ASSERT_TRUE(cwd.ok());
    const std::string here = platform::CurrentDirectory();
    EXPECT_EQ(FullFolderName("roms/"), here + "/roms/");
    // The join is purely textual: the "./" is kept, not resolved away.
    EXPECT_EQ(FullFolderName("./"), here + "/./");
    EXPECT_EQ(FullFolderName("/srv/roms/"), "/srv/roms/");
    EXPECT_EQ(FullFolderName("C:roms\\"), here + "/C:roms\\");  // '\\' and ':' are name bytes here
}
#endif

}  // namespace
}  // namespace zel
