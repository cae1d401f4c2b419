#include "FileRead.h"
#include "WinPath.h"
#include "WinText.h"

#include <algorithm>
#include <windows.h>

namespace zel::platform {

// Windows opens no file relative to a folder handle: the folder is kept by
// name, checked once to be one we can pass through.
struct ReadFolder::Impl {
    std::string path;  // a name is appended directly (a separator ends it)
};

ReadFolder::ReadFolder() = default;
ReadFolder::~ReadFolder() = default;

bool ReadFolder::Open(const std::string& path)
{
    if (path.empty())
        return false;
    const HANDLE h = CreateFileW(win::SystemName(path).c_str(), FILE_TRAVERSE | FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool folder = GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(h);
    if (!folder)
        return false;
    impl_ = std::make_unique<Impl>(Impl{WinJoin(path, {})});
    return true;
}

ReadOnlyFile::~ReadOnlyFile()
{
    Close();
}

void ReadOnlyFile::Close()
{
    if (handle_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = -1;
    size_ = 0;
}

bool ReadOnlyFile::Open(const std::string& name)
{
    return Open(ReadFolder(), name);
}

bool ReadOnlyFile::Open(const ReadFolder& folder, const std::string& name, bool /*listedRegular*/)
{
    Close();
    const std::wstring path = win::SystemName(folder.impl_ ? folder.impl_->path + name : name);
    // Folders are turned away before opening; devices and pipes, which have
    // no such attribute, once open and before any read.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    // Read-only access, shared with readers and writers: a file that another
    // program has open for writing is still read.
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info)
        || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(h);
        return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(h);
    size_ = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    return true;
}

void ReadOnlyFile::ExpectSequentialRead()
{
    // Said when the file was opened (FILE_FLAG_SEQUENTIAL_SCAN).
}

std::ptrdiff_t ReadOnlyFile::ReadFull(void* buf, std::size_t count)
{
    if (handle_ == -1)
        return -1;
    auto* bytes = static_cast<unsigned char*>(buf);
    std::size_t got = 0;
    while (got < count) {
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(count - got, 1u << 30));
        DWORD read = 0;
        if (!ReadFile(reinterpret_cast<HANDLE>(handle_), bytes + got, want, &read, nullptr))
            return -1;
        if (read == 0)
            break;
        got += read;
    }
    return static_cast<std::ptrdiff_t>(got);
}

}  // namespace zel::platform
