/*
 * Gives tests a scratch folder that cleans up after itself, and files whose content, checksum or
 * attributes are set on purpose. The forged-checksum path fills a buffer, runs the table-driven
 * register over it, solves for four closing bytes and then checks the result with the bitwise
 * reference before anything reaches the disk. The immutable-attribute helpers build on the plain
 * file helpers; under Wine they go through a shell whose status comes back as a file. Most
 * failures to set up a fixture throw, while cleanup and probing report quietly.
 */
#include "TestFiles.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#include <atomic>
#include <random>
#include <windows.h>

#include "LaunchRecorder.h"
#include "core/WindowsCommandLine.h"
#include "platform/WinText.h"
#else
#include <dirent.h>
#endif

namespace fs = std::filesystem;

namespace zel::test {

namespace {

// Entry n is what eight single-bit steps make of a register holding just n, so one lookup later
// replaces eight steps per byte.
std::array<std::uint32_t, 256> MakeTable()
{
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        t[n] = c;
    }
    return t;
}

// Built on the first call and shared afterwards; initialisation of a local static is thread-safe.
const std::array<std::uint32_t, 256>& Table()
{
    static const auto t = MakeTable();
    return t;
}

}  // namespace

#ifdef _WIN32
TempDir::TempDir()
{
    wchar_t base[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, base);
    // On success the result is the length without the terminator; a larger value is the buffer
    // size that would have been needed, and then `base` holds no usable path.
    if (n == 0 || n > MAX_PATH)
        throw std::runtime_error("GetTempPathW failed");
    std::random_device seed;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring dir = std::wstring(base, n) + L"zelvani-test-" + std::to_wstring(seed());
        // Creation fails when the name exists, so success means the folder is new and ours; a
        // clash just draws another number.
        if (CreateDirectoryW(dir.c_str(), nullptr)) {
            path_ = platform::win::Narrow(dir);
            std::replace(path_.begin(), path_.end(), '\\', '/');
            path_ += '/';
            return;
        }
    }
    throw std::runtime_error("CreateDirectoryW failed");
}
#else
TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/zelvani-test-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs a writable, terminated copy.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = std::string(buf.data()) + "/";
}
#endif

TempDir::~TempDir()
{
    // The error_code overloads keep filesystem errors from throwing out of the destructor.
    std::error_code ec;
    // Undo chmod/chattr tricks of a test so the folder can go.
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code ec2;
        // Changing permissions follows links, so a link is skipped lest its target, perhaps
        // outside the folder, be changed. A directory gets its rights back here before the
        // iterator steps into it.
        if (!it->is_symlink(ec2))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec2);
    }
    fs::remove_all(path_, ec);
}

// Uses no table, so it can catch a mistake in Table() as well as in the forging. Zero bytes give
// 0, the complement of the untouched preset.
std::uint32_t ReferenceCRC32(const void* data, std::size_t n)
{
    auto p = static_cast<const unsigned char*>(data);
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
    }
    return ~c;
}

std::vector<unsigned char> BytesWithCRC(std::size_t size, std::uint32_t crc, unsigned seed)
{
    // Also keeps `size - 4` below from wrapping around.
    if (size < 4)
        throw std::invalid_argument("BytesWithCRC needs at least 4 bytes");
    std::vector<unsigned char> out(size);
    std::uint32_t x = seed * 2654435761u + 12345u;
    for (std::size_t i = 0; i < size - 4; ++i) {
        x = x * 1103515245u + 12345u;
        out[i] = static_cast<unsigned char>(x >> 16);
    }
    // Register after the filler (preset, not complemented).
    const auto& T = Table();
    std::uint32_t reg = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size - 4; ++i)
        reg = (reg >> 8) ^ T[(reg ^ out[i]) & 0xFFu];
    // Walk back from the wanted final register through four unknown bytes.
    std::array<unsigned char, 256> inv{};
    // The top bytes of the 256 entries are all different, so each top byte identifies exactly one
    // index.
    for (unsigned i = 0; i < 256; ++i)
        inv[T[i] >> 24] = static_cast<unsigned char>(i);
    std::uint32_t t = crc ^ 0xFFFFFFFFu;
    // A forward step is (reg >> 8) ^ T[idx], so the top byte of its result comes from T[idx] alone
    // and reveals idx. Each round undoes one such step as if the input byte had been zero.
    for (int k = 0; k < 4; ++k) {
        const unsigned idx = inv[t >> 24];
        t = ((t ^ T[idx]) << 8) | idx;
    }
    // Feeding four bytes equals XORing them into the register and then feeding four zeros, so the
    // difference is the patch. With size 4 and crc 0xFFFFFFFF, t starts and stays 0, reg is still
    // 0xFFFFFFFF, and the patch is four 0xFF bytes.
    const std::uint32_t patch = t ^ reg;
    // Low byte first, the order in which the register consumes its bits.
    for (int k = 0; k < 4; ++k)
        out[size - 4 + k] = static_cast<unsigned char>(patch >> (8 * k));
    if (ReferenceCRC32(out.data(), out.size()) != crc)
        throw std::logic_error("BytesWithCRC: forging failed");
    return out;
}

void WriteFileWithCRC(const std::string& path, std::size_t size, std::uint32_t crc, unsigned seed)
{
    const auto bytes = BytesWithCRC(size, crc, seed);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Catches a failed open too, since writing to an unopened stream leaves it failed.
    if (!f)
        throw std::runtime_error("cannot write " + path);
}

void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << content;
    if (!f)
        throw std::runtime_error("cannot write " + path);
}

std::string Utf16LeFile(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        // U+00E9 becomes E9 00; a surrogate pair simply passes as its two units.
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream ss;
    // An empty file sets the failbit on `ss`, which is harmless: str() still returns an empty
    // string.
    ss << f.rdbuf();
    return ss.str();
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    // Looks at the entry itself, not through a link, so a dangling link counts as existing.
    return fs::exists(fs::symlink_status(path, ec));
}

std::vector<std::string> ListDir(const std::string& dir)
{
    std::vector<std::string> names;
#ifdef _WIN32
    WIN32_FIND_DATAW found;
    const HANDLE h = FindFirstFileW(platform::win::Widen(dir + "/*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        // FindFirstFileW has already delivered an entry, so it is handled before asking for the
        // next.
        do {
            const std::string n = platform::win::Narrow(found.cFileName);
            if (n != "." && n != "..")
                names.push_back(n);
        } while (FindNextFileW(h, &found));
        FindClose(h);
    }
#else
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..")
                names.push_back(n);
        }
        closedir(d);
    }
#endif
    std::sort(names.begin(), names.end());
    return names;
}

#ifdef _WIN32
std::string UnixFileName(const std::string& path)
{
    using Converter = char*(__cdecl*)(const wchar_t*);
    const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    // Looked up at run time because only Wine's kernel32 exports it; linking to it would tie the
    // program to Wine.
    const auto convert = kernel32 ? reinterpret_cast<Converter>(
                             reinterpret_cast<void*>(GetProcAddress(kernel32, "wine_get_unix_file_name")))
                                  : nullptr;
    char* unix = convert ? convert(platform::win::Widen(path).c_str()) : nullptr;
    if (!unix)
        return {};
    std::string name = unix;
    // Wine allocates the name on the process heap, so it is copied first and released here.
    HeapFree(GetProcessHeap(), 0, unix);
    return name;
}

#endif

bool SetImmutable(const std::string& path, bool on)
{
#ifdef _WIN32
    // Windows has no such attribute (a folder's read-only one stops no
    // writes). Under Wine the Unix file behind the name can have it: Wine
    // starts Unix programs too, though it cannot wait for them, so chattr's
    // status comes back in a file.
    static std::atomic<unsigned> count{0};
    wchar_t temp[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    if (n == 0 || n > MAX_PATH)
        return false;
    // Process id and counter keep parallel test processes and repeated calls from reading each
    // other's status.
    const std::string status = platform::win::Narrow(std::wstring_view(temp, n)) + "zelvani-chattr-"
        + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(count++) + ".status";
    const std::string unixPath = UnixFileName(path);
    const std::string unixStatus = UnixFileName(status);
    if (unixPath.empty() || unixStatus.empty())
        return false;
    // The paths travel as $0 and $1, so the shell never parses them as code. The status is written
    // to a .part file and renamed, so the awaited name appears only once its content is complete.
    std::wstring commandLine = platform::win::Widen(WindowsCommandLine(
        "sh", {"-c", std::string("chattr ") + (on ? "+i" : "-i")
                         + " -- \"$0\" 2>/dev/null; echo $? >\"$1.part\" && mv \"$1.part\" \"$1\"",
               unixPath, unixStatus}));
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(L"/bin/sh", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    if (!AwaitFile(status, std::chrono::seconds(20)))
        return false;
    const std::string code = ReadFile(status);
    DeleteFileW(platform::win::Widen(status).c_str());
    // A prefix test: "0\n" is success, "1\n" is not.
    return code.rfind("0\n", 0) == 0;
#else
    const std::string cmd = std::string("chattr ") + (on ? "+i" : "-i") + " -- '" + path + "' 2>/dev/null";
    return std::system(cmd.c_str()) == 0;
#endif
}

bool CanMakeImmutable(const std::string& dir)
{
    // Plain concatenation, so `dir` needs its trailing '/': "/tmp/a/" gives
    // "/tmp/a/.immutable-probe", whereas "/tmp/a" would put the probe beside the folder.
    const std::string probe = dir + ".immutable-probe";
    WriteFile(probe, "x");
    const bool ok = SetImmutable(probe, true);
    // The attribute must go before the removal, as an immutable file cannot be deleted.
    if (ok)
        SetImmutable(probe, false);
    std::error_code ec;
    fs::remove(probe, ec);
    return ok;
}

}  // namespace zel::test
