#include "HeldFile.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/WinText.h"

namespace zel::test {

namespace {

std::wstring BesideThisProgram(const wchar_t* name)
{
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, n);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

}  // namespace

HeldByAnotherProgram::HeldByAnotherProgram(const std::string& file, Way way) : way_(way), file_(file), ready_(file + ".held")
{
    using platform::win::Widen;
    DeleteFileW(Widen(ready_).c_str());
    const std::wstring program = BesideThisProgram(L"hold-file.exe");
    std::wstring line = L"\"" + program + L"\" \"" + Widen(file) + L"\" "
                        + (way == Way::LockAllBytes ? L"lock" : L"share") + L" \"" + Widen(ready_) + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &si, &pi))
        return;
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    // Holding once it says so, or never when it ends first.
    for (int i = 0; i < 1000; ++i) {
        if (GetFileAttributesW(Widen(ready_).c_str()) != INVALID_FILE_ATTRIBUTES) {
            held_ = true;
            return;
        }
        if (WaitForSingleObject(process_, 10) == WAIT_OBJECT_0)
            return;
    }
}

HeldByAnotherProgram::~HeldByAnotherProgram()
{
    DeleteFileW(platform::win::Widen(ready_).c_str());
    if (process_) {
        WaitForSingleObject(process_, 10000);
        CloseHandle(process_);
    }
}

bool HeldByAnotherProgram::keepsReadersOut() const
{
    // A plain read of our own, not the code under test.
    const HANDLE h = CreateFileW(platform::win::Widen(file_).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return true;
    char byte;
    DWORD got = 0;
    const bool read = ReadFile(h, &byte, 1, &got, nullptr);
    CloseHandle(h);
    return !read;
}

unsigned long HeldByAnotherProgram::readError() const
{
    return way_ == Way::LockAllBytes ? ERROR_LOCK_VIOLATION : ERROR_SHARING_VIOLATION;
}

}  // namespace zel::test
#endif
