#include "ExeDir.h"
#include "WinText.h"

#include <vector>
#include <windows.h>

namespace zel::platform {

// The system always knows the module's own file, so the first argument is
// never needed here.
void SetArgv0(const char*) {}

std::string ExecutablePath()
{
    std::vector<wchar_t> buf(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0)
            return {};
        if (n < buf.size())
            return win::Narrow(std::wstring_view(buf.data(), n));
        buf.resize(buf.size() * 2);  // cut short: try a bigger buffer
    }
}

}  // namespace zel::platform
