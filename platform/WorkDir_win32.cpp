/*
 * Serves the working-directory calls on Windows by widening names for the system and narrowing its
 * replies, with the path rules left to FullName and WinJoin.
 */
#include "WorkDir.h"
#include "WinPath.h"
#include "WinText.h"

#include <vector>
#include <windows.h>

namespace zel::platform {

std::string CurrentDirectory()
{
    std::vector<wchar_t> buf(MAX_PATH);
    for (;;) {
        const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(buf.size()), buf.data());
        if (n == 0)
            return {};
        // Success gives a length without the terminator, so n below the buffer size means the
        // whole name arrived.
        if (n < buf.size())
            return win::Narrow(std::wstring_view(buf.data(), n));
        buf.resize(n);  // n is the size needed, terminator included
    }
}

int ChangeDirectory(const std::string& path)
{
    return SetCurrentDirectoryW(win::Widen(path).c_str()) ? 0 : static_cast<int>(GetLastError());
}

std::string FullPathName(const std::string& path)
{
    return win::Narrow(win::FullName(win::Widen(path)));
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    return WinJoin(folder, name);
}

}  // namespace zel::platform
