// Why a settings file that is there cannot be read, in the system's words;
// nothing for one that can be read or is missing.
#include "core/Ini.h"
#include "helpers/TestFiles.h"
#include "helpers/Unprivileged.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zel {
namespace {

using test::TempDir;

TEST(IniReadProblem, AFileThatIsThereButCannotBeReadIsToldWhy)
{
    TempDir dir;
    const std::string readable = dir.file("readable.ini");
    test::WriteFile(readable, "[Interface]\nrompath=ROMS/\n");
    const std::string folder = dir.file("folder.ini");
    std::filesystem::create_directory(folder);
    const std::string fifo = dir.file("fifo.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        std::string file;
        std::string told;
    } cases[] = {
        {readable, ""},
        {dir.file("missing.ini"), ""},
        {dir.file("missing/Zelvani.ini"), ""},
        {folder, "Unable to read " + folder + ": Is a directory"},
        {fifo, "Unable to read " + fifo + ": it is no regular file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IniReadProblem(c.file), c.told) << c.file;
        if (!c.told.empty()) {
            EXPECT_EQ(IniReadString(c.file, "Interface", "rompath", "default"), "default") << c.file;
        }
    }
}

// A file its user may not read (root may read any: the check runs as
// another user then).
TEST(IniReadProblem, AFileWithoutReadPermissionIsToldWhy)
{
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const std::string file = dir.file("Zelvani.ini");
    test::WriteFile(file, "[Interface]\nrompath=ROMS/\n");
    ASSERT_EQ(::chmod(file.c_str(), 0200), 0);
    const std::string told = "Unable to read " + file + ": Permission denied";
    const int rc = test::RunUnprivileged([&] {
        if (IniReadProblem(file) != told)
            return 1;
        return IniReadString(file, "Interface", "rompath", "default") == "default" ? 0 : 2;
    });
    if (rc == test::kCannotSwitchUser)
        GTEST_SKIP() << "cannot switch to an unprivileged user here";
    EXPECT_EQ(rc, 0);
}

}  // namespace
}  // namespace zel
