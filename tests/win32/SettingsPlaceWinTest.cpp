// Where Zelvani.ini goes on Windows: a portable copy keeps it beside itself,
// and the folder questions behind that choice answer for Windows paths.
#include <gtest/gtest.h>

#include <string>

#include "core/Settings.h"
#include "helpers/TestFiles.h"
#include "platform/FileSystem.h"

namespace zel {
namespace {

using test::TempDir;

TEST(SettingsPlaceWin, PortableCopyKeepsItsSettingsBesideItself)
{
    TempDir dir;
    EXPECT_EQ(SettingsFileName(dir.path()), dir.file("Zelvani.ini"));
    EXPECT_TRUE(test::ListDir(dir.path()).empty()) << "the writability probe leaves nothing behind";
}

TEST(SettingsPlaceWin, FolderQuestions)
{
    TempDir dir;
    test::WriteFile(dir.file("plain"), "x");
    EXPECT_TRUE(platform::IsWritableFolder(dir.path()));
    EXPECT_FALSE(platform::IsWritableFolder(dir.file("missing")));
    EXPECT_FALSE(platform::IsWritableFolder(dir.file("plain")));
    EXPECT_TRUE(platform::PathExists(dir.file("plain")));
    EXPECT_FALSE(platform::PathExists(dir.file("missing")));

    // Both separators, and parents made on the way.
    const std::string nested = dir.file("a\\b/c");
    EXPECT_TRUE(platform::MakeFolders(nested, 0700));
    EXPECT_TRUE(platform::IsWritableFolder(nested));
    EXPECT_TRUE(platform::MakeFolders(nested, 0700)) << "an existing folder is fine";
    EXPECT_FALSE(platform::MakeFolders(dir.file("plain/sub"), 0700)) << "a file is in the way";
}

}  // namespace
}  // namespace zel
