#include "FileSystem.h"

#include <string>
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "WinPath.h"
#include "WinText.h"

namespace zel::platform {

bool PathExists(const std::string& path)
{
    return GetFileAttributesW(win::SystemName(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsWritableFolder(const std::string& path)
{
    const std::wstring folder = win::SystemName(path);
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    // Access rights on Windows come from ACLs that no attribute shows: only
    // creating a file tells. It is gone again when its handle closes.
    std::wstring probe = folder;
    if (!probe.empty() && probe.back() != L'\\' && probe.back() != L'/')
        probe += L'\\';
    probe += L"zelvani-write-probe-" + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    const HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(h);
    return true;
}

bool MakeFolders(const std::string& path, unsigned /*mode: the folder's ACL is inherited*/)
{
    if (path.empty())
        return false;
    const std::wstring wide = win::SystemName(path);
    // The root ("C:\", "\\server\share\", "\\?\C:\") is there or not, never made;
    // a verbatim name has no '/' separators.
    const std::string name = win::Narrow(wide);
    const std::size_t root = win::Widen(std::string_view(name).substr(0, WinRootLength(name))).size();
    const wchar_t* separators = WinPathKindOf(name) == WinPathKind::Verbatim ? L"\\" : L"/\\";
    for (std::size_t pos = root;; ++pos) {
        pos = wide.find_first_of(separators, pos);
        const std::wstring part = wide.substr(0, pos);
        if (part.size() > root && !CreateDirectoryW(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
        if (pos == std::wstring::npos)
            break;
    }
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<unsigned> OwnerOfNearestExisting(const std::string&)
{
    return std::nullopt;
}

unsigned EffectiveUser()
{
    return 0;
}

std::optional<std::string> PasswordDatabaseHome()
{
    return std::nullopt;
}

std::optional<std::string> RoamingAppDataFolder()
{
    // The variable as the system keeps it in UTF-16: getenv would hand over
    // the ANSI code page's bytes.
    const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (size > 1) {
        std::wstring value(size, L'\0');
        const DWORD n = GetEnvironmentVariableW(L"APPDATA", value.data(), size);
        if (n > 0 && n < size)
            return win::Narrow(std::wstring_view(value.data(), n));
    }
    PWSTR known = nullptr;
    std::optional<std::string> folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &known)) && known && *known)
        folder = win::Narrow(known);
    CoTaskMemFree(known);
    return folder;
}

}  // namespace zel::platform
