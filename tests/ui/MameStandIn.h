// MAME's stand-in for the window tests: a program that writes down how it
// was started (its words, working folder, show state) to mame-record.txt
// beside itself, prints mame-output.txt, waits while mame-wait exists and
// ends with the code in mame-exit.txt, leaving mame-done just before; with
// mame-stubborn there (POSIX) it ignores being asked to end. On Linux a shell script, on Windows
// a copy of mame-standin.exe (built next to the tests). Never a real MAME.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "helpers/TestFiles.h"

namespace zel::test {

struct MameRecord {
    std::vector<std::string> args;
    std::string cwd;
    std::string show;  // "normal", "minimised"; "none" where the system has no such thing
    std::string output;  // POSIX: "a pipe" or "not a pipe", what its standard output is
};

// Puts the stand-in into `folder` (ending in '/') and returns its full name.
inline std::string WriteMameStandIn(const std::string& folder)
{
#ifdef _WIN32
    const std::string program = folder + "mame.exe";
    const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/mame-standin.exe");
    QFile::remove(QString::fromUtf8(program.c_str()));
    QFile::copy(built, QString::fromUtf8(program.c_str()));
#else
    const std::string program = folder + "mame";
    WriteFile(program, R"sh(#!/bin/sh
here=$(dirname "$0")
if [ -f "$here/mame-stubborn" ]; then trap '' TERM; fi
if [ -p /dev/stdout ]; then output='a pipe'; else output='not a pipe'; fi
{
  i=1
  for a in "$@"; do printf 'arg%d=%s\n' "$i" "$a"; i=$((i + 1)); done
  printf 'cwd=%s\n' "$(pwd -P)"
  printf 'show=none\n'
  printf 'output=%s\n' "$output"
} >"$here/mame-record.part" && mv "$here/mame-record.part" "$here/mame-record.txt"
if [ -f "$here/mame-output.txt" ]; then cat "$here/mame-output.txt" >&2; fi
while [ -f "$here/mame-wait" ]; do sleep 0.05; done
: >"$here/mame-done"
if [ -f "$here/mame-exit.txt" ]; then exit "$(cat "$here/mame-exit.txt")"; fi
exit 0
)sh");
    QFile::setPermissions(QString::fromUtf8(program.c_str()),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
    return program;
}

// The record in `folder`, or nothing when there is none (yet).
inline std::optional<MameRecord> ReadMameRecord(const std::string& folder)
{
    if (!FileExists(folder + "mame-record.txt"))
        return std::nullopt;
    const std::string text = ReadFile(folder + "mame-record.txt");
    MameRecord record;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        if (key.rfind("arg", 0) == 0)
            record.args.push_back(value);
        else if (key == "cwd")
            record.cwd = value;
        else if (key == "show")
            record.show = value;
        else if (key == "output")
            record.output = value;
    }
    return record;
}

// A folder in a form two names of it compare equal in.
inline QString SameFolder(const std::string& path)
{
    return QFileInfo(QString::fromUtf8(path.c_str())).canonicalFilePath();
}

}  // namespace zel::test
