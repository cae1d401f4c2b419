#include "Readme.h"

#include "platform/Process.h"
#include "platform/WorkDir.h"

// Set by the build from the install layout, relative to the program's folder.
#ifndef ZELVANI_DOC_FROM_BIN
#define ZELVANI_DOC_FROM_BIN "../share/doc/zelvani-ui"
#endif

namespace zel {

std::vector<std::string> ReadmeCandidates(const std::string& workDir, const std::string& appDir)
{
    std::vector<std::string> names{workDir + kReadmeName};
    // Without a known program folder the other two would name the working
    // folder again, or a folder relative to it.
    if (!appDir.empty()) {
        names.push_back(appDir + kReadmeName);
        names.push_back(appDir + ZELVANI_DOC_FROM_BIN "/" + kReadmeName);
    }
    return names;
}

std::string FindReadme(const std::string& workDir, const std::string& appDir,
                       const std::function<bool(const std::string&)>& exists)
{
    const std::vector<std::string> names = ReadmeCandidates(workDir, appDir);
    for (const std::string& name : names)
        if (exists(name))
            return name;
    return names.front();
}

std::string LocateReadme(const std::string& appDir)
{
    std::string workDir = platform::CurrentDirectory();
    if (!workDir.empty() && workDir.back() != '/')
        workDir += '/';
    return FindReadme(workDir, appDir, platform::IsRegularFile);
}

}  // namespace zel
