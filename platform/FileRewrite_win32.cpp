#include "FileRewrite.h"
#include "WinText.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <windows.h>

namespace zel::platform {

namespace {

class Handle {
public:
    explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
    // Closing on the way out of a failed step keeps that step's error code.
    ~Handle()
    {
        const DWORD error = GetLastError();
        reset();
        SetLastError(error);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
    void reset(HANDLE h = INVALID_HANDLE_VALUE)
    {
        if (valid())
            CloseHandle(h_);
        h_ = h;
    }
    // Close and report whether the system accepted it.
    bool close()
    {
        const HANDLE h = h_;
        h_ = INVALID_HANDLE_VALUE;
        return h == INVALID_HANDLE_VALUE || CloseHandle(h);
    }

private:
    HANDLE h_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool IsSeparator(wchar_t c)
{
    return c == L'/' || c == L'\\';
}

// A regular file on disk (a folder cannot be opened without backup
// semantics; a pipe or device is turned away here).
bool IsRegular(HANDLE h, BY_HANDLE_FILE_INFORMATION& info)
{
    return GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info)
        && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ReadAll(HANDLE h, const BY_HANDLE_FILE_INFORMATION& info, std::string& content)
{
    const ULONGLONG size = (ULONGLONG{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    content.resize(static_cast<std::size_t>(size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == content.size())
            content.resize(content.size() * 2);
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(content.size() - used, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(h, content.data() + used, want, &got, nullptr))
            return false;
        if (got == 0) {
            content.resize(used);
            return true;
        }
        used += got;
    }
}

bool WriteAll(HANDLE h, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1u << 30));
        DWORD wrote = 0;
        if (!WriteFile(h, data.data() + done, want, &wrote, nullptr) || wrote == 0)
            return false;
        done += wrote;
    }
    return true;
}

// The file a symbolic link leads to, so the link stays a link; the name as
// given when it cannot be resolved (a missing file, a dangling link).
std::wstring FinalName(const std::wstring& path)
{
    Handle h(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!h.valid())
        return path;
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetFinalPathNameByHandleW(h.get(), buf.data(), static_cast<DWORD>(buf.size()),
                                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0)
            return path;
        if (n < buf.size()) {
            buf.resize(n);
            return buf;
        }
        buf.resize(n);
    }
}

std::wstring TempPrefix(const std::wstring& base)
{
    return L"." + base.substr(0, 100) + L".zeltmp.";
}

// A writer killed between creating its temporary file and the replace
// leaves the file behind; its name carries the writer's process id.
void RemoveStaleTemps(const std::wstring& dir, const std::wstring& base)
{
    const std::wstring prefix = TempPrefix(base);
    WIN32_FIND_DATAW found;
    const HANDLE h = FindFirstFileExW((dir + prefix + L"*").c_str(), FindExInfoBasic, &found,
                                      FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE)
        return;
    const DWORD self = GetCurrentProcessId();
    do {
        const std::wstring name = found.cFileName;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        wchar_t* end = nullptr;
        const unsigned long pid = wcstoul(name.c_str() + prefix.size(), &end, 10);
        if (pid == 0 || pid == self || end == name.c_str() + prefix.size() || *end != L'.')
            continue;
        const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
        if (process) {
            const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
            CloseHandle(process);
            if (running)
                continue;
        } else if (GetLastError() != ERROR_INVALID_PARAMETER) {
            continue;  // exists, but we may not look at it
        }
        DeleteFileW((dir + name).c_str());
    } while (FindNextFileW(h, &found));
    FindClose(h);
}

// The careful in-place write, for a file that a replace would split from its
// other names (hard links) or whose folder we may not write. The end of the
// file never moves ahead of its text: space is claimed without moving it, the
// new text goes over the old in one write, and a shorter text is padded with
// line breaks to the old length before the rest is cut off, so a crash leaves
// the old settings or the new ones.
bool WriteInPlace(const std::wstring& target, const std::string& fresh)
{
    Handle out(CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out.valid())
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(out.get(), &info))
        return false;
    const ULONGLONG oldSize = (ULONGLONG{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    if (fresh.size() > oldSize) {
        // A full disk fails here, before a byte of the old text is lost; a
        // file system that cannot reserve just goes without.
        FILE_ALLOCATION_INFO alloc{};
        alloc.AllocationSize.QuadPart = static_cast<LONGLONG>(fresh.size());
        if (!SetFileInformationByHandle(out.get(), FileAllocationInfo, &alloc, sizeof alloc)
            && (GetLastError() == ERROR_DISK_FULL || GetLastError() == ERROR_HANDLE_DISK_FULL))
            return false;
    }
    if (fresh.size() >= oldSize)
        return WriteAll(out.get(), fresh) && FlushFileBuffers(out.get()) && out.close();
    std::string padded = fresh;
    padded.append(static_cast<std::size_t>(oldSize - fresh.size()), '\n');
    LARGE_INTEGER size;
    size.QuadPart = static_cast<LONGLONG>(fresh.size());
    // The padding reaches the disk before the cut.
    return WriteAll(out.get(), padded) && FlushFileBuffers(out.get())
        && SetFilePointerEx(out.get(), size, nullptr, FILE_BEGIN) && SetEndOfFile(out.get())
        && FlushFileBuffers(out.get()) && out.close();
}

// Two running copies may write the same file, and each write reads, edits and
// replaces it: the read-edit-replace holds an exclusive LockFileEx lock so
// that neither loses the other's keys. Not a lock on the file itself: a
// replace puts another file under its name, and ReplaceFileW is no single step
// (the name is missing for a moment), so a writer arriving then could not tell
// the file from none. The lock is on a hidden companion beside it
// (".<name>.zellock"), there only while writes are under way: each writer
// tries to remove it when done, which succeeds only for the last one (an open
// that shares nothing fails while another writer holds or waits on it), and a
// writer arriving in that instant tries again; one left by a writer that died
// goes with the next write. Where no companion can be made (a folder we may
// not write, where the file is written in place and keeps its identity) the
// file itself is locked, far past its end: Windows locks keep other handles
// out of the bytes they cover, and readers must not be. Where neither lock can
// be had the write goes on unlocked: a settings file written without a lock
// beats one not written.
class WriteLock {
public:
    explicit WriteLock(const std::wstring& dir, const std::wstring& base)
        : companion_(dir + L"." + base.substr(0, 100) + L".zellock")
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            companionHandle_.reset(CreateFileW(companion_.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_ALWAYS,
                                               FILE_ATTRIBUTE_HIDDEN, nullptr));
            if (companionHandle_.valid() || GetLastError() != ERROR_SHARING_VIOLATION)
                break;
            Sleep(1);  // the last writer is removing it
        }
        OVERLAPPED at{};
        if (companionHandle_.valid() && LockFileEx(companionHandle_.get(), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at))
            locked_ = companionHandle_.get();
    }
    ~WriteLock()
    {
        const DWORD error = GetLastError();  // of the step that failed, if one did
        if (locked_ != INVALID_HANDLE_VALUE) {
            OVERLAPPED at = OnCompanion() ? OVERLAPPED{} : FarPastTheEnd();
            UnlockFileEx(locked_, 0, 1, 0, &at);
        }
        if (companionHandle_.valid()) {
            companionHandle_.reset();
            Handle last(CreateFileW(companion_.c_str(), DELETE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE,
                                    nullptr));
        }
        SetLastError(error);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    bool OnCompanion() const { return locked_ != INVALID_HANDLE_VALUE && locked_ == companionHandle_.get(); }

    // Without a companion: locks the open `file`, which must then stay open
    // while this lock lives.
    void LockFileInstead(HANDLE file)
    {
        OVERLAPPED at = FarPastTheEnd();
        if (locked_ == INVALID_HANDLE_VALUE && LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at))
            locked_ = file;
    }

private:
    static OVERLAPPED FarPastTheEnd()
    {
        OVERLAPPED at{};
        at.OffsetHigh = 0x40000000;  // byte 2^62
        return at;
    }

    std::wstring companion_;
    Handle companionHandle_;
    HANDLE locked_ = INVALID_HANDLE_VALUE;
};

}  // namespace

bool ReadRegularFile(const std::string& path, std::string& content)
{
    std::string whyNot;
    return ReadRegularFile(path, content, whyNot);
}

bool ReadRegularFile(const std::string& path, std::string& content, std::string& whyNot)
{
    whyNot.clear();
    if (path.empty())
        return false;
    const auto reason = [](DWORD code) {
        const std::string text = win::ErrorMessage(code);
        return text.empty() ? "error " + std::to_string(code) : text;
    };
    // Another program's open that shares no reading fails here
    // (ERROR_SHARING_VIOLATION); its lock on the bytes fails the read
    // (ERROR_LOCK_VIOLATION).
    Handle h(CreateFileW(win::SystemName(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid()) {
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND)
            whyNot = reason(code);
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!IsRegular(h.get(), info)) {
        whyNot = "it is no regular file";
        return false;
    }
    if (!ReadAll(h.get(), info, content)) {
        whyNot = reason(GetLastError());
        return false;
    }
    return true;
}

bool RewriteFile(const std::string& path,
                 const std::function<std::string(const std::string&)>& edit)
{
    if (path.empty() || IsSeparator(static_cast<wchar_t>(path.back())))
        return false;
    const std::wstring target = FinalName(win::SystemName(path));
    const auto sep = target.find_last_of(L"/\\");
    const std::wstring dir = sep == std::wstring::npos ? std::wstring() : target.substr(0, sep + 1);
    const std::wstring base = sep == std::wstring::npos ? target : target.substr(sep + 1);
    if (base.empty() || base == L"." || base == L"..")
        return false;

    std::string old;
    BY_HANDLE_FILE_INFORMATION info{};
    Handle in;
    WriteLock lock(dir, base);  // after the handle it may lock: released first
    in.reset(CreateFileW(target.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr));
    const bool exists = in.valid();
    if (!exists) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND)
            return false;  // unreadable, a folder, or no such folder
    } else {
        if (!IsRegular(in.get(), info))
            return false;
        lock.LockFileInstead(in.get());
        if (!GetFileInformationByHandle(in.get(), &info) || !ReadAll(in.get(), info, old))
            return false;
        if (lock.OnCompanion())
            in.reset();
    }
    if (exists) {
        // A replace needs only the folder's permission; the file's own
        // read-only attribute and access rights are honoured here.
        if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
            SetLastError(ERROR_ACCESS_DENIED);  // what opening it for writing says
            return false;
        }
        Handle probe(CreateFileW(target.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!probe.valid())
            return false;
    }

    const std::string fresh = edit(old);
    if (exists && info.nNumberOfLinks > 1)
        return WriteInPlace(target, fresh);

    RemoveStaleTemps(dir, base);
    static std::atomic<unsigned> counter{0};
    const std::wstring prefix = dir + TempPrefix(base) + std::to_wstring(GetCurrentProcessId()) + L".";
    std::wstring temp;
    Handle out;
    for (int attempt = 0; attempt < 100 && !out.valid(); ++attempt) {
        temp = prefix + std::to_wstring(counter++);
        out.reset(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!out.valid() && GetLastError() != ERROR_FILE_EXISTS) {
            // A folder we may not write: the file itself may still be writable.
            if (exists && GetLastError() == ERROR_ACCESS_DENIED)
                return WriteInPlace(target, fresh);
            return false;
        }
    }
    if (!out.valid())
        return false;

    bool ok = WriteAll(out.get(), fresh) && FlushFileBuffers(out.get());
    ok = out.close() && ok;
    // ReplaceFileW keeps the target's attributes, security and streams.
    ok = ok
        && (exists ? ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                   : MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH));
    if (!ok) {
        const DWORD error = GetLastError();
        DeleteFileW(temp.c_str());
        SetLastError(error);
        return false;
    }
    return true;
}

bool RewriteFile(const std::string& path,
                 const std::function<std::string(const std::string&)>& edit, std::string& failure)
{
    SetLastError(ERROR_SUCCESS);
    if (RewriteFile(path, edit))
        return true;
    const DWORD error = GetLastError();
    failure = error != ERROR_SUCCESS ? win::ErrorMessage(error) : std::string();
    return false;
}

}  // namespace zel::platform
