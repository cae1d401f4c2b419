// What the windows show and write in the system's own forms: the folder
// picker names folders as the system does, and a file the program creates
// has the system's line ends.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <string>

#include "launch/QtText.h"

namespace zel::test {

// A folder as the system names it: on Windows with its drive and backslashes.
inline std::string SystemForm(const std::string& folder)
{
#ifdef _WIN32
    return FromQ(QDir::toNativeSeparators(QFileInfo(ToQ(folder)).absoluteFilePath()));
#else
    return folder;
#endif
}

// The text of a file the program creates, given with '\n' line ends.
inline std::string NewFileText(const std::string& lf)
{
#ifdef _WIN32
    std::string crlf;
    for (const char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
#else
    return lf;
#endif
}

// A folder stored as "D:\name" in the stored path form: Windows separates
// names with '\', POSIX keeps it as a byte of the name.
inline std::string StoredFormOfBackslashFolder(const std::string& drive, const std::string& name)
{
#ifdef _WIN32
    return drive + ":/" + name + "/";
#else
    return drive + ":\\" + name + "/";
#endif
}

}  // namespace zel::test
