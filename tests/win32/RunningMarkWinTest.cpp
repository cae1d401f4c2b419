// The running program's mark, as the installer and the uninstaller look for
// it: a mutex in the global namespace that whoever asks may wait on.
#include <gtest/gtest.h>

#include <string>
#include <windows.h>

#include "core/RunningMark.h"

namespace zel {
namespace {

// What the installer's check does, with its answer: "absent", "open" or the error.
std::string LookForTheMark()
{
    HANDLE mark = OpenMutexW(SYNCHRONIZE, FALSE, L"Global\\ZelvaniUI-Running");
    if (mark) {
        CloseHandle(mark);
        return "open";
    }
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? "absent" : "error " + std::to_string(error);
}

TEST(RunningMarkWin, HeldUntilTheProcessEndsAndOpenToAnyone)
{
    ASSERT_EQ(LookForTheMark(), "absent") << "nothing else in this prefix leaves the mark";
    HoldRunningMark();
    EXPECT_EQ(LookForTheMark(), "open");
    HANDLE local = OpenMutexW(SYNCHRONIZE, FALSE, L"Local\\ZelvaniUI-Running");
    EXPECT_EQ(local, nullptr) << "the mark is in the global namespace, not only this session's";
    if (local)
        CloseHandle(local);
}

}  // namespace
}  // namespace zel
