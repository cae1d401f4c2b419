// Hostile and broken entries in the ROM folder: each is listed as a row,
// identified only when its content is a known image, and nothing hangs.
// Scans run in a forked child with a deadline, so a hang or crash fails the
// case instead of the test binary, and the child can drop root's privileges.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/RomList.h"
#include "helpers/Fixtures.h"
#include "helpers/TestFiles.h"
#include "helpers/Unprivileged.h"

namespace fs = std::filesystem;
using zel::RomList;
using zel::RomRow;
using zel::test::EntryNumber;
using zel::test::kSoccerCrc;
using zel::test::kSoccerNumber;
using zel::test::TempDir;
using zel::test::WriteFile;
using zel::test::WriteFileWithCRC;

namespace {

// At most one of `skip` and `problem` is set. The rows count only when both are empty: a report
// that breaks off halfway leaves the rows read so far.
struct ChildScan {
    std::string skip;     // why the scan could not be made as asked
    std::string problem;  // hang, crash, garbled report
    std::vector<RomRow> rows;
};

// Native byte order is enough, as writer and reader are a process and its own fork on one machine.
void PutU32(std::string& out, std::uint32_t v)
{
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

bool GetU32(const std::string& in, std::size_t& pos, std::uint32_t& v)
{
    // Too few bytes left: `pos` and `v` stay untouched. In a 10-byte report with `pos` at 8, the
    // value would end at 12, so it is refused.
    if (pos + sizeof v > in.size())
        return false;
    std::memcpy(&v, in.data() + pos, sizeof v);
    pos += sizeof v;
    return true;
}

// Strings carry their length in front, so a name with line breaks or bytes that are not UTF-8
// comes through exactly. When the length is there but the bytes are not, `pos` has already moved
// past the length; the caller gives up on the report.
bool GetStr(const std::string& in, std::size_t& pos, std::string& s)
{
    std::uint32_t n;
    if (!GetU32(in, pos, n) || pos + n > in.size())
        return false;
    s.assign(in, pos, n);
    pos += n;
    return true;
}

// Scans in a child process. With `asNobody` the child first becomes uid/gid
// 65534; `mustNotRead`, when given, must then be unreadable, proving the drop
// took effect. `reach` must be searchable by the child.
ChildScan ScanInChild(const std::string& romPath, const std::string& reach, bool asNobody = false,
                      const std::string& mustNotRead = {})
{
    ChildScan result;
    int fds[2];
    if (pipe(fds) != 0) {
        result.problem = "pipe failed";
        return result;
    }
    // Empties the stdio buffers before the fork, so the child holds no copy of pending test output
    // that could be printed a second time.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // With its own read end closed, the child's write fails if the parent is gone, rather than
        // blocking on a full pipe.
        close(fds[0]);
        // Root reads files whatever their permission bits say, so the permission cases mean
        // something only for an ordinary user. The checks below come after the switch because they
        // must be made as the user who scans.
        if (asNobody) {
            if (!zel::test::BecomeNobody())
                _exit(zel::test::kCannotSwitchUser);
            if (!mustNotRead.empty() && access(mustNotRead.c_str(), R_OK) == 0)
                _exit(78);
        }
        // X_OK on a folder asks for the right to pass through it. Without this check an
        // unreachable temporary folder would look like a wrong scan result.
        if (access(reach.c_str(), X_OK) != 0)
            _exit(79);
        // Set in the child because fork does not pass on a pending alarm. The default action of
        // SIGALRM ends the process, which the parent reports as a hang.
        alarm(30);
        const RomList list = zel::ScanRomFolder(romPath, zel::BuiltInCatalogue());
        std::string out;
        // The report is the row count, then for each row the name, crcOk, the checksum and the
        // entry number. The parent reads the fields in this same order, so a change here needs the
        // same change there. The entry goes as a number (0 for none) because it is a pointer
        // inside this process.
        PutU32(out, static_cast<std::uint32_t>(list.rows.size()));
        for (const RomRow& r : list.rows) {
            PutU32(out, static_cast<std::uint32_t>(r.filename.size()));
            out += r.filename;
            PutU32(out, r.crcOk ? 1 : 0);
            PutU32(out, r.crc);
            PutU32(out, static_cast<std::uint32_t>(EntryNumber(r)));
        }
        // A write to a pipe may take only part of the data, so the loop goes on from where the
        // last one stopped.
        for (std::size_t done = 0; done < out.size();) {
            const ssize_t n = write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0)
                _exit(3);
            done += static_cast<std::size_t>(n);
        }
        // _exit, not exit: the child must not run the exit handlers and static destructors it
        // inherited from the test program.
        _exit(0);
    }
    // The parent's copy of the write end must go, or the read loop below would never see the end
    // of the data.
    close(fds[1]);
    std::string report;
    char buf[4096];
    // Reads to the end before waiting. The other way round, a report larger than the pipe's buffer
    // would leave the child stuck in write and the parent in waitpid. After a failed fork there is
    // no writer, so the loop ends at once.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        report.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    // A failed fork is ruled out first, since waitpid with -1 would wait for any child.
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        result.problem = "fork/wait failed";
        return result;
    }
    if (WIFSIGNALED(status)) {
        result.problem = WTERMSIG(status) == SIGALRM ? "the scan hung" : "the scan died of signal " + std::to_string(WTERMSIG(status));
        return result;
    }
    // Only a normal exit is left here, so the status is a code chosen in the child. Codes about
    // the environment become a skip; any unknown code is a problem.
    switch (WEXITSTATUS(status)) {
    case 0: break;
    case zel::test::kCannotSwitchUser: result.skip = "cannot switch to uid 65534"; return result;
    case 78: result.skip = "uid 65534 can still read the unreadable file"; return result;
    case 79: result.skip = "the temporary folder is not reachable for the scanning user"; return result;
    default: result.problem = "child exit " + std::to_string(WEXITSTATUS(status)); return result;
    }
    std::size_t pos = 0;
    std::uint32_t count;
    if (!GetU32(report, pos, count)) {
        result.problem = "short report";
        return result;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        RomRow r;
        std::uint32_t ok, crc, number;
        if (!GetStr(report, pos, r.filename) || !GetU32(report, pos, ok) || !GetU32(report, pos, crc)
            || !GetU32(report, pos, number)) {
            result.problem = "garbled report";
            return result;
        }
        r.crcOk = ok != 0;
        r.crc = crc;
        const auto entries = zel::BuiltInCatalogue().Entries();
        // Numbers count from 1, so entries.size() is the highest valid one: 1 means entries[0], 0
        // means not identified. Checked before the index is used, so a damaged report cannot point
        // past the catalogue.
        if (number > entries.size()) {
            result.problem = "garbled report";
            return result;
        }
        r.entry = number ? &entries[number - 1] : nullptr;
        result.rows.push_back(std::move(r));
    }
    return result;
}

// What crcOk must be for a row. Either leaves crcOk unchecked, while the row must still be listed
// with the right identification.
enum class Read { Fails, Succeeds, Either };

struct Expect {
    std::string filename;
    Read read;
    int entryNumber;  // 0: not identified
};

struct BadCase {
    const char* what;
    // Scan as uid 65534; for the cases that depend on permission bits.
    bool asNobody;
    // Makes the entries in `dir` (with a trailing '/'), says what the scan
    // must report for them; returns a reason to skip, or "".
    std::function<std::string(const std::string& dir, std::vector<Expect>& expect)> make;
};

// Builds a skip reason from errno, so errno must still be that of the failed call.
std::string Bad(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

// A file that claims more bytes than it delivers (sysfs attributes report a
// page); deterministic stand-in for a file shrinking under the reader.
std::string ShortDeliveringFile()
{
    // Not every system has all of these, so they are tried in turn and the first that really falls
    // short is used.
    for (const char* path : {"/sys/devices/system/cpu/online", "/sys/kernel/mm/transparent_hugepage/enabled",
                              "/sys/kernel/profiling"}) {
        struct stat st {};
        if (stat(path, &st) != 0 || st.st_size <= 0)
            continue;
        const int fd = open(path, O_RDONLY);
        if (fd < 0)
            continue;
        char buf[8192];
        const ssize_t n = read(fd, buf, sizeof buf);
        close(fd);
        // A file that claims 4096 bytes and delivers 4 qualifies, and so does one that delivers
        // none; a read error does not.
        if (n >= 0 && n < st.st_size)
            return path;
    }
    return {};
}

// The list is built on the first call. The instantiation below needs it while tests are being
// registered, and a static inside a function is ready then, whatever the order of initialisation.
// The lambdas only run later, inside the test, each on its own new folder.
const std::vector<BadCase>& Cases()
{
    static const std::vector<BadCase> cases = {
        {"FIFO without a writer", false,
         [](const std::string& d, std::vector<Expect>& e) {
             // A plain open for reading would wait here until a writer comes; this is the kind of
             // hang the deadline is for.
             if (mkfifo((d + "pipe.bin").c_str(), 0644) != 0)
                 return Bad("mkfifo");
             e = {{"pipe.bin", Read::Fails, 0}};
             return std::string();
         }},
        {"socket", false,
         [](const std::string& d, std::vector<Expect>& e) {
             const std::string path = d + "sock.bin";
             sockaddr_un addr{};
             // The path needs room for its terminating NUL too, which the copy below includes with
             // size() + 1; hence >= and not >.
             if (path.size() >= sizeof addr.sun_path)
                 return std::string("temporary path too long for a socket");
             addr.sun_family = AF_UNIX;
             std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
             const int s = socket(AF_UNIX, SOCK_STREAM, 0);
             if (s < 0)
                 return Bad("socket");
             const int rc = bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
             // Closing the socket leaves its name in the folder, and that name is what the scan
             // meets.
             close(s);
             if (rc != 0)
                 return Bad("bind");
             e = {{"sock.bin", Read::Fails, 0}};
             return std::string();
         }},
        {"character device", false,
         [](const std::string& d, std::vector<Expect>& e) {
             // Making a device node takes privileges, so a run as an ordinary user skips this
             // case.
             if (mknod((d + "null.bin").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                 return Bad("mknod");
             e = {{"null.bin", Read::Fails, 0}};
             return std::string();
         }},
        {"dangling symbolic link", false,
         [](const std::string& d, std::vector<Expect>& e) {
             if (symlink("no-such-target.bin", (d + "dangling.bin").c_str()) != 0)
                 return Bad("symlink");
             e = {{"dangling.bin", Read::Fails, 0}};
             return std::string();
         }},
        {"symbolic link loops", false,
         [](const std::string& d, std::vector<Expect>& e) {
             // One link to itself and two that point at each other. Opening any of them fails, yet
             // each must get its own row.
             if (symlink("self.bin", (d + "self.bin").c_str()) != 0
                 || symlink("pong.bin", (d + "ping.bin").c_str()) != 0
                 || symlink("ping.bin", (d + "pong.bin").c_str()) != 0)
                 return Bad("symlink");
             e = {{"self.bin", Read::Fails, 0}, {"ping.bin", Read::Fails, 0}, {"pong.bin", Read::Fails, 0}};
             return std::string();
         }},
        {"symbolic links to a ROM and to a folder", false,
         [](const std::string& d, std::vector<Expect>& e) {
             // Only the two links are expected: the folder "elsewhere" and the image in it get no
             // row. link.bin is identified through the link by the target's content, although the
             // target is not named .bin.
             fs::create_directory(d + "elsewhere");
             WriteFileWithCRC(d + "elsewhere/soccer.rom", 12288, kSoccerCrc);
             if (symlink("elsewhere/soccer.rom", (d + "link.bin").c_str()) != 0
                 || symlink("elsewhere", (d + "dirlink.bin").c_str()) != 0)
                 return Bad("symlink");
             e = {{"link.bin", Read::Succeeds, kSoccerNumber}, {"dirlink.bin", Read::Fails, 0}};
             return std::string();
         }},
        {"subfolder named x.bin", false,
         [](const std::string& d, std::vector<Expect>& e) {
             fs::create_directory(d + "x.bin");
             // A real image inside the folder shows that the scan does not go down into it: the
             // row count would be off if inner.bin were listed.
             WriteFileWithCRC(d + "x.bin/inner.bin", 12288, kSoccerCrc);
             e = {{"x.bin", Read::Fails, 0}};
             return std::string();
         }},
        {"empty file", false,
         [](const std::string& d, std::vector<Expect>& e) {
             // An empty file is a successful read that matches no catalogue entry, not a failed
             // one.
             WriteFile(d + "empty.bin", "");
             e = {{"empty.bin", Read::Succeeds, 0}};
             return std::string();
         }},
        {"file that reports size 0 and delivers bytes", false,
         [](const std::string& d, std::vector<Expect>& e) {
             // The link is followed by whichever process opens it, so the scanning child reads its
             // own status. Whether such a read counts as good is left open; it must not be
             // identified.
             if (symlink("/proc/self/status", (d + "proc.bin").c_str()) != 0)
                 return Bad("symlink");
             e = {{"proc.bin", Read::Either, 0}};
             return std::string();
         }},
        {"file that delivers fewer bytes than its size", false,
         [](const std::string& d, std::vector<Expect>& e) {
             const std::string target = ShortDeliveringFile();
             if (target.empty())
                 return std::string("no sysfs attribute found that reports more bytes than it delivers");
             if (symlink(target.c_str(), (d + "short.bin").c_str()) != 0)
                 return Bad("symlink");
             // Content that ends before the stated size is a failed read, not a checksum of the
             // part that came.
             e = {{"short.bin", Read::Fails, 0}};
             return std::string();
         }},
        // Odd names carry a real image: the name must not stop the file being
        // read and identified.
        {"names with line breaks", false,
         [](const std::string& d, std::vector<Expect>& e) {
             // The files are made from the expected names, so the two lists cannot drift apart.
             e = {{"new\nline.bin", Read::Succeeds, kSoccerNumber},
                  {"\r\n.bin", Read::Succeeds, kSoccerNumber},
                  {"tab\there.bin", Read::Succeeds, kSoccerNumber}};
             for (const Expect& x : e)
                 WriteFileWithCRC(d + x.filename, 12288, kSoccerCrc);
             return std::string();
         }},
        {"names that are not UTF-8", false,
         [](const std::string& d, std::vector<Expect>& e) {
             e = {{"\xFF\xFE.bin", Read::Succeeds, kSoccerNumber},
                  {"caf\xE9.bin", Read::Succeeds, kSoccerNumber},
                  {"\xC3(.bin", Read::Succeeds, kSoccerNumber},
                  {"\xED\xA0\x80surrogate.bin", Read::Succeeds, kSoccerNumber}};
             for (const Expect& x : e)
                 WriteFileWithCRC(d + x.filename, 12288, kSoccerCrc);
             return std::string();
         }},
        {"names with a leading dash", false,
         [](const std::string& d, std::vector<Expect>& e) {
             e = {{"-rf.bin", Read::Succeeds, kSoccerNumber}, {"--help.bin", Read::Succeeds, kSoccerNumber},
                  {"-.bin", Read::Succeeds, kSoccerNumber}};
             for (const Expect& x : e)
                 WriteFileWithCRC(d + x.filename, 12288, kSoccerCrc);
             return std::string();
         }},
        {"names with quotes and shell characters", false,
         [](const std::string& d, std::vector<Expect>& e) {
             // Covers command substitution, wildcards, redirections and printf directives.
             // "$(touch pwned)" would leave a file called "pwned" if a shell ever saw it; the test
             // looks for that at the end.
             e = {{"it's \"quoted\".bin", Read::Succeeds, kSoccerNumber},
                  {"$(touch pwned).bin", Read::Succeeds, kSoccerNumber},
                  {"a;b|c&d`e`>f<g.bin", Read::Succeeds, kSoccerNumber},
                  {"*.bin", Read::Succeeds, kSoccerNumber},
                  {"?[a-z]{x}~.bin", Read::Succeeds, kSoccerNumber},
                  {" lead and trail .bin", Read::Succeeds, kSoccerNumber},
                  {"back\\slash.bin", Read::Succeeds, kSoccerNumber},
                  {"%s%n%x.bin", Read::Succeeds, kSoccerNumber}};
             for (const Expect& x : e)
                 WriteFileWithCRC(d + x.filename, 12288, kSoccerCrc);
             return std::string();
         }},
        {"name of 255 bytes", false,
         [](const std::string& d, std::vector<Expect>& e) {
             // 251 letters and ".bin" make 255 bytes, the longest name common Linux file systems
             // take.
             e = {{std::string(251, 'L') + ".bin", Read::Succeeds, kSoccerNumber}};
             WriteFileWithCRC(d + e[0].filename, 12288, kSoccerCrc);
             return std::string();
         }},
        {"file without read permission", true,
         [](const std::string& d, std::vector<Expect>& e) {
             WriteFileWithCRC(d + "secret.bin", 12288, kSoccerCrc);
             chmod((d + "secret.bin").c_str(), 0);
             e = {{"secret.bin", Read::Fails, 0}};
             return std::string();
         }},
        {"subfolder without read permission", true,
         [](const std::string& d, std::vector<Expect>& e) {
             // Listing the parent folder is enough to find the name, so the row must appear
             // although the subfolder itself cannot be opened.
             fs::create_directory(d + "locked.bin");
             chmod((d + "locked.bin").c_str(), 0);
             e = {{"locked.bin", Read::Fails, 0}};
             return std::string();
         }},
    };
    return cases;
}

// The parameter is an index into Cases().
class BadEntries : public ::testing::TestWithParam<std::size_t> {};

TEST_P(BadEntries, ListedAsTheRulesSay)
{
    const BadCase& c = Cases()[GetParam()];
    TempDir dir;
    std::vector<Expect> expect;
    // `make` creates the entries and fills `expect`; a reason returned here means this system
    // cannot set up the case.
    const std::string skip = c.make(dir.path(), expect);
    if (!skip.empty())
        GTEST_SKIP() << c.what << ": " << skip;
    // A good image beside the bad entries must still be found.
    WriteFileWithCRC(dir.file("good.bin"), 12288, kSoccerCrc);
    expect.push_back({"good.bin", Read::Succeeds, kSoccerNumber});

    std::string mustNotRead;
    if (c.asNobody) {
        // Lets uid 65534 list and pass through the folder; otherwise every entry would fail, the
        // good image included.
        chmod(dir.path().c_str(), 0755);
        // Picks the entry that must be unreadable as proof of the user switch. Each asNobody case
        // has exactly one that fails.
        for (const Expect& x : expect)
            if (x.read == Read::Fails)
                mustNotRead = dir.file(x.filename);
    }
    const ChildScan scan = ScanInChild(dir.path(), dir.path(), c.asNobody, mustNotRead);
    if (!scan.skip.empty())
        GTEST_SKIP() << c.what << ": " << scan.skip;
    // Must come before any look at the rows, which may be incomplete when there is a problem.
    ASSERT_EQ(scan.problem, "") << c.what;

    // Equal counts, together with finding every expected name below, rule out extra rows.
    ASSERT_EQ(scan.rows.size(), expect.size()) << c.what;
    for (const Expect& x : expect) {
        const auto it = std::find_if(scan.rows.begin(), scan.rows.end(),
                                     [&](const RomRow& r) { return r.filename == x.filename; });
        ASSERT_NE(it, scan.rows.end()) << c.what << ": " << x.filename;
        if (x.read != Read::Either) {
            EXPECT_EQ(it->crcOk, x.read == Read::Succeeds) << c.what << ": " << x.filename;
        }
        EXPECT_EQ(EntryNumber(*it), x.entryNumber) << c.what << ": " << x.filename;
        EXPECT_EQ(it->Name(), x.entryNumber ? "Soccer" : "") << c.what << ": " << x.filename;
    }
    // Neighbours may be equal, but no row may sort before the one above it. Written as i + 1 <
    // size because size - 1 would wrap around for an empty list.
    for (std::size_t i = 0; i + 1 < scan.rows.size(); ++i)
        EXPECT_FALSE(zel::RomRowLess(scan.rows[i + 1], scan.rows[i])) << c.what << ": row " << i;
    // Nothing in a name was ever run.
    EXPECT_FALSE(zel::test::FileExists(dir.file("pwned")));
}

// gtest allows only letters, digits and underscores in these names, so "FIFO without a writer"
// becomes "FIFO_without_a_writer". Two cases must not end up with the same name after that.
INSTANTIATE_TEST_SUITE_P(Cases, BadEntries, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const auto& info) {
                             std::string name;
                             for (const char ch : std::string(Cases()[info.param].what))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST(BadRomFolder, UnreadableFolderGivesAnEmptyList)
{
    TempDir dir;
    chmod(dir.path().c_str(), 0755);
    // A file nobody but root can read, used as proof of the user switch. The ROM folder cannot
    // serve for this, since an empty result from it is the very thing under test.
    WriteFile(dir.file("probe"), "proves the switch of user took effect");
    chmod(dir.file("probe").c_str(), 0);
    for (const mode_t mode : {mode_t{0}, mode_t{0311}}) {  // no access at all; search without listing
        // to_string writes the mode in decimal, so 0311 gives "roms201/" and 0 gives "roms0/".
        const std::string roms = dir.file("roms" + std::to_string(mode) + "/");
        fs::create_directory(roms);
        // A good image goes in before the permissions are taken away, so an empty list can only
        // come from the folder being unreadable.
        WriteFileWithCRC(roms + "good.bin", 12288, kSoccerCrc);
        chmod(roms.c_str(), mode);
        // `reach` is the parent folder here: the ROM folder itself is closed on purpose and would
        // turn the case into a skip.
        const ChildScan scan = ScanInChild(roms, dir.path(), true, dir.file("probe"));
        if (!scan.skip.empty())
            GTEST_SKIP() << scan.skip;
        ASSERT_EQ(scan.problem, "") << std::oct << mode;
        EXPECT_TRUE(scan.rows.empty()) << std::oct << mode;
    }
}

// A ROM folder whose own name is hostile: it is a literal prefix, never a
// pattern or a command.
TEST(BadRomFolder, HostileFolderNameIsTakenLiterally)
{
    TempDir dir;
    const std::string roms = dir.file("-we*ird $(touch pwned) [x]\n?/");
    fs::create_directory(roms);
    WriteFileWithCRC(roms + "game.bin", 12288, kSoccerCrc);
    WriteFileWithCRC(dir.file("-we*ird.bin"), 12288, kSoccerCrc);  // what a glob on the folder would hit
    const ChildScan scan = ScanInChild(roms, dir.path());
    ASSERT_EQ(scan.problem, "");
    // Exactly one row: the image beside the folder must not be picked up.
    ASSERT_EQ(scan.rows.size(), 1u);
    EXPECT_EQ(scan.rows[0].filename, "game.bin");
    EXPECT_EQ(EntryNumber(scan.rows[0]), kSoccerNumber);
    EXPECT_FALSE(zel::test::FileExists(dir.file("pwned")));
}

// A file truncated and regrown while scans run: every outcome must be one of
// the file's real states (empty, or all zeros of the full size) or a failed
// read; never an identification, a hang or a crash.
TEST(BadRomFolder, FileChangingSizeDuringScans)
{
    constexpr off_t kFull = 8 << 20;
    TempDir dir;
    WriteFileWithCRC(dir.file("good.bin"), 12288, kSoccerCrc);
    const std::string moving = dir.file("moving.bin");
    // The descriptor stays open throughout, so ftruncate changes the size of this same file
    // without replacing it.
    const int fd = open(moving.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    const std::vector<unsigned char> zeros(kFull, 0);
    // Growing a file with ftruncate fills it with zeros, so its full state is 8 MiB of zero bytes,
    // and this is the only checksum besides 0 that a good read may give.
    const std::uint32_t fullCrc = zel::test::ReferenceCRC32(zeros.data(), zeros.size());

    std::atomic<bool> stop{false};
    std::thread churn([&] {
        // Hold each size for a moment so scans meet both, and some reads
        // are cut short.
        while (!stop.load()) {
            (void)!ftruncate(fd, kFull);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            (void)!ftruncate(fd, 0);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });
    int empty = 0, full = 0, failed = 0;
    for (int i = 0; i < 40; ++i) {
        const RomList list = zel::ScanRomFolder(dir.path(), zel::BuiltInCatalogue());
        ASSERT_EQ(list.rows.size(), 2u);
        // The row without a catalogue entry comes first, so moving.bin is row 0 and good.bin row 1
        // despite their names.
        const RomRow& m = list.rows[0];
        ASSERT_EQ(m.filename, "moving.bin");
        EXPECT_EQ(EntryNumber(m), 0);
        if (m.crcOk) {
            EXPECT_TRUE(m.crc == 0 || m.crc == fullCrc) << std::hex << m.crc;
            // A checksum of 0 stands for the empty state. The three tallies are only recorded, not
            // checked, because timing decides how often each occurs.
            ++(m.crc == 0 ? empty : full);
        } else {
            ++failed;
        }
        EXPECT_EQ(EntryNumber(list.rows[1]), kSoccerNumber);
    }
    stop = true;
    // The thread uses `fd`, so it must have ended before the descriptor is closed.
    churn.join();
    close(fd);
    RecordProperty("reads_empty", empty);
    RecordProperty("reads_full", full);
    RecordProperty("reads_failed", failed);
}

}  // namespace
