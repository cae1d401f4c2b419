#include "UserGuide.h"

#include "platform/Process.h"
#include "platform/WorkDir.h"

// Set by the build from the install layout, relative to the program's folder.
#ifndef ZELVANI_DOC_FROM_BIN
#define ZELVANI_DOC_FROM_BIN "../share/doc/zelvani-ui"
#endif

namespace zel {

std::vector<std::string> UserGuideCandidates(const std::string& workDir, const std::string& appDir)
{
    std::vector<std::string> names{workDir + kUserGuideName};
    // Without a known program folder the other two would name the working
    // folder again, or a folder relative to it.
    if (!appDir.empty()) {
        names.push_back(appDir + kUserGuideName);
        names.push_back(appDir + ZELVANI_DOC_FROM_BIN "/" + kUserGuideName);
    }
    return names;
}

std::string FindUserGuide(const std::string& workDir, const std::string& appDir,
                       const std::function<bool(const std::string&)>& exists)
{
    const std::vector<std::string> names = UserGuideCandidates(workDir, appDir);
    for (const std::string& name : names)
        if (exists(name))
            return name;
    return names.front();
}

std::string FindUserGuide(const std::string& appDir)
{
    std::string workDir = platform::CurrentDirectory();
    if (!workDir.empty() && workDir.back() != '/')
        workDir += '/';
    return FindUserGuide(workDir, appDir, platform::IsRegularFile);
}

}  // namespace zel
