// Another program holding a file, for the tests of what a settings file
// that cannot be read does: opens FILE sharing nothing ("share") or sharing
// all but locking all its bytes ("lock"), creates READY, and holds on until
// READY is removed (or a minute has passed).
// Usage: hold-file FILE share|lock READY
#include <string>
#include <windows.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4)
        return 2;
    const std::wstring how = argv[2];
    const bool lock = how == L"lock";
    const HANDLE file = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, lock ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 3;
    OVERLAPPED all{};
    if (lock && !LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &all))
        return 4;
    const HANDLE ready = CreateFileW(argv[3], GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready == INVALID_HANDLE_VALUE)
        return 5;
    CloseHandle(ready);
    for (int i = 0; i < 3000 && GetFileAttributesW(argv[3]) != INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(20);
    CloseHandle(file);
    return 0;
}
