#include "Settings.h"

#include "platform/ExeDir.h"

#include <optional>
#include <stdexcept>

namespace zel {

void RecordProgramArgument(const char* argv0)
{
    platform::SetArgv0(argv0);
}

std::string FolderOfProgram(const std::string& exe)
{
#ifdef _WIN32
    const auto sep = exe.find_last_of("/\\");
#else
    const auto sep = exe.rfind('/');
#endif
    // Never a bare name: that would read and create the settings file in
    // whatever the working directory is.
    if (sep == std::string::npos)
        throw std::runtime_error("Unable to find the program's folder");
    return exe.substr(0, sep + 1);
}

std::string AppDir()
{
    return FolderOfProgram(platform::ExecutablePath());
}

std::string IniFileNameFor(const std::string& appDir)
{
    return appDir + "Zelvani.ini";
}

}  // namespace zel
