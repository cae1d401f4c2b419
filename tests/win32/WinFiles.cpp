#include "WinFiles.h"

#include <stdexcept>
#include <windows.h>

#include "platform/WinText.h"

namespace zel::test::win {

using platform::win::Widen;

void WriteFile(const std::string& path, const std::string& content)
{
    const HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot create " + path);
    DWORD wrote = 0;
    const bool ok = ::WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &wrote, nullptr)
        && wrote == content.size();
    CloseHandle(h);
    if (!ok)
        throw std::runtime_error("cannot write " + path);
}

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
    const DWORD wanted = on ? (now | attribute) : (now & ~attribute);
    if (now == INVALID_FILE_ATTRIBUTES
        || !SetFileAttributesW(wide.c_str(), wanted != 0 ? wanted : FILE_ATTRIBUTE_NORMAL))
        throw std::runtime_error("cannot change the attributes of " + path);
}

}  // namespace zel::test::win
