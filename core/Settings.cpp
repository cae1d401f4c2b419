#include "Settings.h"

#include "platform/ExeDir.h"

namespace zel {

std::string AppDir()
{
    const std::string exe = platform::ExecutablePath();
#ifdef _WIN32
    const auto sep = exe.find_last_of("/\\");
#else
    const auto sep = exe.rfind('/');
#endif
    // Unknown executable: the bare file name then resolves in the working directory.
    if (sep == std::string::npos)
        return {};
    return exe.substr(0, sep + 1);
}

std::string IniFileNameFor(const std::string& appDir)
{
    return appDir + "Zelvani.ini";
}

}  // namespace zel
