// Entries that are not regular files are turned away by their kind alone and
// never opened: opening a device can have side effects, and opening a FIFO
// wakes whoever waits at its other end. inotify queues an event for every
// open in the watched folder during the open itself, so the events read after
// the calls return are exactly the opens they made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <set>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

#include "core/CRC.h"
#include "core/Ini.h"
#include "core/RomList.h"
#include "helpers/Fixtures.h"
#include "helpers/TestFiles.h"

namespace {

using zel::test::EntryNumber;
using zel::test::kSoccerCrc;
using zel::test::kSoccerNumber;
using zel::test::TempDir;

// The names of entries of one folder opened since the last call.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& dir)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ >= 0 && inotify_add_watch(fd_, dir.c_str(), IN_OPEN) < 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~OpenWatch()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    bool ok() const { return fd_ >= 0; }

    std::multiset<std::string> Opened()
    {
        std::multiset<std::string> names;
        alignas(inotify_event) char buf[8192];
        ssize_t n;
        while ((n = read(fd_, buf, sizeof buf)) > 0) {
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                if (e->len > 0)  // no name: the folder itself, listed
                    names.insert(e->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return names;
    }

private:
    int fd_;
};

struct KindCase {
    const char* what;
    const char* name;  // the *.bin entry the scan lists
    // Makes the entry in `dir` (trailing '/'); returns a reason to skip, or "".
    std::function<std::string(const std::string& dir)> make;
};

std::string Failed(const char* call)
{
    return std::string(call) + ": " + std::strerror(errno);
}

std::string MakeCharDevice(const std::string& path)
{
    // /dev/null's numbers: harmless even if something did open it.
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        return Failed("mknod (needs CAP_MKNOD)");
    return {};
}

const KindCase kCases[] = {
    {"FIFO", "pipe.bin",
     [](const std::string& d) { return mkfifo((d + "pipe.bin").c_str(), 0644) == 0 ? "" : Failed("mkfifo"); }},
    {"character device", "null.bin", [](const std::string& d) { return MakeCharDevice(d + "null.bin"); }},
    {"link to a character device", "devlink.bin",
     [](const std::string& d) {
         const std::string skip = MakeCharDevice(d + "node");
         if (!skip.empty())
             return skip;
         return symlink("node", (d + "devlink.bin").c_str()) == 0 ? "" : Failed("symlink");
     }},
    {"link to a FIFO", "fifolink.bin",
     [](const std::string& d) {
         if (mkfifo((d + "fifo").c_str(), 0644) != 0)
             return Failed("mkfifo");
         return symlink("fifo", (d + "fifolink.bin").c_str()) == 0 ? "" : Failed("symlink");
     }},
    {"folder", "sub.bin", [](const std::string& d) { return mkdir((d + "sub.bin").c_str(), 0755) == 0 ? "" : Failed("mkdir"); }},
};

void PrintTo(const KindCase& c, std::ostream* out)
{
    *out << c.what;
}

class EntryKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(EntryKind, NeverOpenedButListedBesideReadableImages)
{
    const KindCase& c = GetParam();
    TempDir dir;
    const std::string skip = c.make(dir.path());
    if (!skip.empty())
        GTEST_SKIP() << c.what << ": " << skip;
    // Beside it: an image, and a link to one, which still counts as a file.
    zel::test::WriteFileWithCRC(dir.file("good.bin"), 12288, kSoccerCrc);
    zel::test::WriteFileWithCRC(dir.file("real.rom"), 12288, kSoccerCrc);
    ASSERT_EQ(symlink("real.rom", dir.file("link.bin").c_str()), 0);
    const zel::Catalogue& catalogue = zel::BuiltInCatalogue();

    OpenWatch watch(dir.path());
    if (!watch.ok())
        GTEST_SKIP() << Failed("inotify");

    const zel::RomList list = zel::ScanRomFolder(dir.path(), catalogue);
    ASSERT_EQ(list.rows.size(), 3u);
    for (const zel::RomRow& row : list.rows) {
        const bool image = row.filename != c.name;
        EXPECT_EQ(row.crcOk, image) << row.filename;
        EXPECT_EQ(EntryNumber(row), image ? kSoccerNumber : 0) << row.filename;
    }
    // The same through the single-file checksum and the settings reader.
    std::uint32_t crc = 0;
    EXPECT_FALSE(zel::FileCRC32(dir.file(c.name), crc));
    EXPECT_EQ(zel::IniReadString(dir.file(c.name), "S", "k", "none"), "none");

    // The images were opened (the watch sees opens), the entry never.
    const std::multiset<std::string> opened = watch.Opened();
    EXPECT_EQ(opened.count("good.bin"), 1u);
    EXPECT_EQ(opened.count("real.rom"), 1u) << "the link's target is read";
    for (const std::string& name : opened)
        EXPECT_TRUE(name == "good.bin" || name == "real.rom") << c.what << ": " << name << " was opened";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EntryKind, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char ch : std::string(info.param.what))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});


// A ROM folder without its final '/': the listing of "S/roms*.bin" speaks of
// S/romsa.bin, but the file read is S/roms + "romsa.bin". What the listing
// said of the one must not let the other be opened unchecked.
struct UnslashedCase {
    const char* what;
    const char* target;  // what S/romsromsa.bin leads to, made in S
    std::function<std::string(const std::string& path)> make;
};

const UnslashedCase kUnslashedCases[] = {
    {"link to a FIFO", "fifo",
     [](const std::string& p) { return mkfifo(p.c_str(), 0644) == 0 ? "" : Failed("mkfifo"); }},
    {"link to a device like /dev/zero", "zero",
     [](const std::string& p) {
         return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0 ? "" : Failed("mknod (needs CAP_MKNOD)");
     }},
};

void PrintTo(const UnslashedCase& c, std::ostream* out)
{
    *out << c.what;
}

class UnslashedRomFolder : public ::testing::TestWithParam<UnslashedCase> {};

TEST_P(UnslashedRomFolder, OpensOnlyRegularFilesAndGivesTheRightRows)
{
    const UnslashedCase& c = GetParam();
    TempDir dir;
    const std::string skip = c.make(dir.file(c.target));
    if (!skip.empty())
        GTEST_SKIP() << c.what << ": " << skip;
    // Listed as regular files; read as romsromsa.bin and romsromsb.bin.
    zel::test::WriteFileWithCRC(dir.file("romsa.bin"), 12288, kSoccerCrc);
    zel::test::WriteFileWithCRC(dir.file("romsb.bin"), 4096, 0x12345678);
    ASSERT_EQ(symlink(c.target, dir.file("romsromsa.bin").c_str()), 0);
    zel::test::WriteFileWithCRC(dir.file("romsromsb.bin"), 12288, kSoccerCrc);

    OpenWatch watch(dir.path());
    if (!watch.ok())
        GTEST_SKIP() << Failed("inotify");
    const zel::RomList list = zel::ScanRomFolder(dir.file("roms"), zel::BuiltInCatalogue());

    struct Row {
        std::string file;
        bool crcOk;
        int game;
    };
    // romsromsa.bin and romsromsb.bin are listed too; read as romsroms... they are missing.
    const std::vector<Row> want = {
        {"romsa.bin", false, 0}, {"romsromsa.bin", false, 0}, {"romsromsb.bin", false, 0}, {"romsb.bin", true, kSoccerNumber}};
    ASSERT_EQ(list.rows.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(list.rows[i].filename, want[i].file) << "row " << i;
        EXPECT_EQ(list.rows[i].crcOk, want[i].crcOk) << want[i].file;
        EXPECT_EQ(EntryNumber(list.rows[i]), want[i].game) << want[i].file;
    }
    const std::multiset<std::string> opened = watch.Opened();
    EXPECT_EQ(opened.count("romsromsb.bin"), 1u);
    for (const std::string& name : opened)
        EXPECT_EQ(name, "romsromsb.bin") << c.what << ": " << name << " was opened";
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnslashedRomFolder, ::testing::ValuesIn(kUnslashedCases), [](const auto& info) {
    std::string name;
    for (const char ch : std::string(info.param.what))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

}  // namespace
