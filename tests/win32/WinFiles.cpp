/*
 * Gives the Windows tests their files, folders and folder names. LocalNames and UncShare::Names
 * spell one folder in several ways, each with the surroundings it needs, and NameContext sets
 * those surroundings up before a test uses the name and puts them back afterwards. UncShare builds
 * a share inside Wine's prefix and takes it down with RemoveTree. The current folder and the
 * environment belong to the whole process, so a relative name means the intended folder only while
 * its NameContext lives, and nested contexts must end in reverse order.
 */
#include "WinFiles.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <windows.h>

#include "helpers/TestFiles.h"
#include "platform/WinPath.h"
#include "platform/WinText.h"

namespace zel::test::win {

using platform::win::Narrow;
using platform::win::Widen;

void WriteFile(const std::string& path, const std::string& content)
{
    const HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot create " + path);
    DWORD wrote = 0;
    // The leading :: reaches the system's function, which this namespace's own WriteFile would
    // otherwise hide. A short write counts as a failure, and the handle is closed before either
    // outcome is reported.
    const bool ok = ::WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &wrote, nullptr)
        && wrote == content.size();
    CloseHandle(h);
    if (!ok)
        throw std::runtime_error("cannot write " + path);
}

// Returns the bytes as they stand, with no change of line ends. A file that cannot be opened
// throws, which StandIn::Record relies on to try again.
std::string ReadFile(const std::string& path)
{
    const HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open " + path);
    std::string content;
    char buf[4096];
    DWORD got = 0;
    while (::ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0)
        content.append(buf, got);
    CloseHandle(h);
    return content;
}

void MakeFolder(const std::string& path)
{
    if (!CreateDirectoryW(Widen(path).c_str(), nullptr))
        throw std::runtime_error("cannot create folder " + path);
}

void SetAttribute(const std::string& path, unsigned long attribute, bool on)
{
    const std::wstring wide = Widen(path);
    const DWORD now = GetFileAttributesW(wide.c_str());
    // Only the given bits change. Clearing the last one, say read-only from a file that has
    // nothing else, leaves 0, which is passed on as FILE_ATTRIBUTE_NORMAL, the value Windows uses
    // for no other attribute.
    const DWORD wanted = on ? (now | attribute) : (now & ~attribute);
    if (now == INVALID_FILE_ATTRIBUTES
        || !SetFileAttributesW(wide.c_str(), wanted != 0 ? wanted : FILE_ATTRIBUTE_NORMAL))
        throw std::runtime_error("cannot change the attributes of " + path);
}

// Makes spellings comparable: "C:\Emu" and "C:/Emu/" both become "C:/Emu/". Letter case is kept,
// and an empty path becomes "/".
std::string SlashForm(std::string path)
{
    for (char& c : path)
        if (c == '\\')
            c = '/';
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

namespace {

std::string WithBackslashes(std::string path)
{
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// The closing backslash is a promise to LocalNames and FolderOfLength, which cut and extend the
// name by it.
std::string FullFolderName(const std::string& folder)
{
    std::string full = Narrow(platform::win::FullName(Widen(WithBackslashes(folder))));
    if (full.empty() || full.back() != '\\')
        full += '\\';
    return full;
}

// A drive other than `drive` ("C:") whose root is there, e.g. Wine's Z:.
std::string OtherDrive(const std::string& drive)
{
    const DWORD drives = GetLogicalDrives();
    // Bit 0 of the mask stands for A:, bit 2 for C:, bit 25 for Z:. With C: and Z: present and
    // "C:" given, the answer is "Z:".
    for (int i = 0; i < 26; ++i) {
        const std::string other{static_cast<char>('A' + i), ':'};
        if ((drives & (1u << i)) && _stricmp(other.c_str(), drive.c_str()) != 0
            && GetFileAttributesW(Widen(other + "\\").c_str()) != INVALID_FILE_ATTRIBUTES)
            return other;
    }
    return {};
}

// The first call counts the terminating null and the second does not: a value of 4 characters
// gives 5, then 4, so the resize drops the null.
std::optional<std::wstring> Variable(const std::wstring& name)
{
    const DWORD size = GetEnvironmentVariableW(name.c_str(), nullptr, 0);
    if (size == 0)
        return std::nullopt;
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name.c_str(), value.data(), size));
    return value;
}

}  // namespace

// Only composes the name; the caller makes the folders. A base already that long comes back
// unchanged, with its closing backslash.
std::string FolderOfLength(const std::string& base, std::size_t length)
{
    std::string folder = FullFolderName(base);
    char letter = 'a';
    while (platform::Utf16Length(folder) < length) {
        if (folder.back() != '\\')
            folder += '\\';
        const std::size_t left = length - platform::Utf16Length(folder);
        std::size_t part = std::min<std::size_t>(left, 100);
        // With 101 left, a part of 100 would leave room for a separator alone and the name would
        // end in it. Taking 99 leaves 2: a separator and one letter.
        if (left - part == 1)
            --part;  // room for a separator and a part after it
        folder.append(part, letter++);
    }
    return folder;
}

// Wine's ntdll exports this function; that of Windows does not.
bool UnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

std::vector<FolderName> LocalNames(const std::string& folder)
{
    const std::string full = FullFolderName(folder);  // "C:\...\leaf\"
    const std::string drive = full.substr(0, 2);
    const std::string rest = full.substr(2);
    // The search starts before the closing backslash. "C:\Tmp\Emu\" has 11 characters, so it
    // starts at 9 and finds 6: the parent is "C:\Tmp\" and the leaf "Emu\".
    const std::size_t leafStart = full.find_last_of('\\', full.size() - 2) + 1;
    const std::string parent = full.substr(0, leafStart);
    const std::string leaf = full.substr(leafStart);
    std::vector<FolderName> names = {
        {"drive-absolute", full, "", ""},
        {"drive-relative", drive + leaf, parent, ""},
        {"root-relative", rest, parent, ""},
        {"root-relative with '/'", SlashForm(rest), parent, ""},
        {"verbatim", "\\\\?\\" + full, "", ""},
    };
    // Replaces by position, so the entry with '/' must stay fourth in the list above.
    if (const std::string unix = UnixFileName(full); UnderWine() && !unix.empty())
        names[3] = {"root-relative with '/', on Z:", SlashForm(unix), "Z:\\", ""};
    if (const std::string other = OtherDrive(drive); !other.empty())
        names.push_back({"drive-relative, that drive's own current folder", drive + leaf, other + "\\",
                         parent.substr(0, parent.size() - 1)});
    return names;
}

NameContext::NameContext(const FolderName& name)
{
    if (!name.workingFolder.empty()) {
        savedFolder_ = platform::win::FullName(L".");
        if (!SetCurrentDirectoryW(Widen(name.workingFolder).c_str()))
            throw std::runtime_error("cannot enter " + name.workingFolder);
    }
    if (!name.driveFolder.empty()) {
        // Windows keeps a drive's own current folder in a hidden variable such as "=C:", and
        // "C:Emu\" is resolved against it while another drive is current.
        driveVariable_ = L"=" + Widen(name.name.substr(0, 2));
        savedDriveFolder_ = Variable(driveVariable_);
        SetEnvironmentVariableW(driveVariable_.c_str(), Widen(name.driveFolder).c_str());
    }
}

NameContext::~NameContext()
{
    // A variable that did not exist before is removed again, since a null value deletes it.
    if (!driveVariable_.empty())
        SetEnvironmentVariableW(driveVariable_.c_str(), savedDriveFolder_ ? savedDriveFolder_->c_str() : nullptr);
    if (!savedFolder_.empty())
        SetCurrentDirectoryW(savedFolder_.c_str());
}

UncShare::UncShare()
{
    // Wine names its prefix in WINECONFIGDIR, as an NT name (\??\Z:\...).
    const std::optional<std::wstring> config = Variable(L"WINECONFIGDIR");
    // Leaving here keeps folder_ empty, and the tests skip when the share is not ok.
    if (!UnderWine() || !config)
        return;
    std::string prefix = Narrow(*config);
    if (prefix.rfind("\\??\\", 0) == 0)
        prefix.erase(0, 4);
    std::random_device seed;
    const std::string server = "zelvani-test-" + std::to_string(seed());
    const std::string unc = prefix + "\\dosdevices\\unc";
    server_ = unc + "\\" + server;
    // Succeeds only if the folder was not there, so the destructor tries to remove just what this
    // object made.
    if (CreateDirectoryW(Widen(unc).c_str(), nullptr))
        uncMade_ = unc;
    if (!CreateDirectoryW(Widen(server_).c_str(), nullptr)) {
        // Forgetting the name keeps the destructor from removing a folder this object did not
        // create.
        server_.clear();
        return;
    }
    CreateDirectoryW(Widen(server_ + "\\share").c_str(), nullptr);
    unc_ = "\\\\" + server + "\\share\\";
    // The folder was made through the prefix; folder_ is set only if the UNC name reaches it too.
    const DWORD attributes = GetFileAttributesW(Widen(unc_).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        folder_ = SlashForm(server_ + "\\share");
}

UncShare::~UncShare()
{
    if (!server_.empty())
        RemoveTree(server_);
    if (!uncMade_.empty())
        RemoveDirectoryW(Widen(uncMade_).c_str());  // when no other share is left in it
}

std::vector<FolderName> UncShare::Names(const std::string& sub) const
{
    const std::string below = WithBackslashes(sub);
    return {
        {"UNC", unc_ + below, "", ""},
        {"UNC with '/'", SlashForm(unc_ + below), "", ""},
        {"verbatim UNC", "\\\\?\\UNC\\" + unc_.substr(2) + below, "", ""},
    };
}

// Empties the folder depth first, because RemoveDirectoryW takes only an empty one. Each removal
// is tried for about 5 seconds (500 times 10 ms), then given up without an error.
void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAW found;
    const HANDLE h = FindFirstFileW(platform::win::SystemName(platform::WinJoin(path, "*")).c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = Narrow(found.cFileName);
            if (name == "." || name == "..")
                continue;
            const std::string child = platform::WinJoin(path, name);
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                && !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                RemoveTree(child);
            } else {
                const std::wstring system = platform::win::SystemName(child);
                // DeleteFileW refuses a read-only file, so the attributes are cleared first.
                SetFileAttributesW(system.c_str(), FILE_ATTRIBUTE_NORMAL);
                // A program just started from here may still be ending.
                for (int tries = 0; !DeleteFileW(system.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND
                                    && tries < 500;
                     ++tries)
                    Sleep(10);
            }
        } while (FindNextFileW(h, &found));
        // The search must be closed before the removal below, as its open handle holds the folder.
        FindClose(h);
    }
    // A program started in it may still be ending there.
    const std::wstring folder = platform::win::SystemName(path);
    for (int tries = 0; !RemoveDirectoryW(folder.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND
                        && GetLastError() != ERROR_PATH_NOT_FOUND && tries < 500;
         ++tries)
        Sleep(10);
}

}  // namespace zel::test::win
