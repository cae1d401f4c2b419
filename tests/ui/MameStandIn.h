// MAME's stand-in for the window tests: a program that writes down how it
// was started (its words, working folder, show state) to mame-record.txt
// beside itself, prints mame-output.txt, waits while mame-wait exists and
// ends with the code in mame-exit.txt, leaving mame-done just before; with
// mame-stubborn there (POSIX) it ignores being asked to end. MAME's
// questions are answered as MAME prints its answers, from files beside it,
// at once, each noted as a line of mame-queries.txt: -listxml prints
// answer-listxml.txt (none: MAME's "no such machine", code 5), -showconfig
// answer-showconfig.txt, -verifyroms X answer-verifyroms-X.txt with the code
// in answer-verifyroms-X.exit (without that file it goes on as a game does),
// and -romident identifies a file by its content (a zip: by its lines,
// "member=content") in answer-romident.tsv, lines of content, ROM, machine,
// description split by tabs. On Linux a shell script, on Windows a copy of
// mame-standin.exe (built next to the tests). Never a real MAME.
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
# MAME's questions: answered from answer-* files, never waiting, noted in
# mame-queries.txt; -verifyroms without an answer file of its own goes on
# like a game.
pad='                     '
ident() {  # $1: the name shown, $2: the content
  found=0
  if [ -f "$here/answer-romident.tsv" ]; then
    while IFS='	' read -r key rom machine description; do
      [ "$key" = "$2" ] || continue
      if [ $found = 0 ]; then printf '%-20s ' "$1"; else printf '%s' "$pad"; fi
      printf '= %-20s  %-10s  %s\n' "$rom" "$machine" "$description"
      found=1
    done <"$here/answer-romident.tsv"
  fi
  [ $found = 1 ] || printf '%-20s NO MATCH\n' "$1"
  [ $found = 1 ]
}
case "$1" in
-listxml|-showconfig|-romident|-verifyroms)
  q=${1#-}
  [ "$q" = verifyroms ] && [ ! -f "$here/answer-verifyroms-$2.txt" ] && verify=1
  if [ -z "$verify" ]; then
    printf '%s\n' "$*" >>"$here/mame-queries.txt"
    case "$q" in
    romident)
      echo "Identifying $2...."
      [ -f "$2" ] || { echo "$2: error opening file (No such file or directory)" >&2; exit 2; }
      any=1
      case "$2" in
      *.zip) while IFS='=' read -r member content; do ident "$member" "$content" && any=0; done <"$2" ;;
      *) ident "$(basename "$2")" "$(cat "$2")" && any=0 ;;
      esac
      [ $any = 0 ] || { echo "No roms matched." >&2; exit 9; }
      exit 0 ;;
    verifyroms)
      cat "$here/answer-verifyroms-$2.txt"
      exit "$(cat "$here/answer-verifyroms-$2.exit" 2>/dev/null || echo 0)" ;;
    *)
      if [ -f "$here/answer-$q.txt" ]; then cat "$here/answer-$q.txt"; exit 0; fi
      [ "$q" = listxml ] && { echo "No matching machines found for '$2'" >&2; exit 5; }
      exit 0 ;;
    esac
  fi ;;
esac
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

// MAME's answer to the stand-in's `question` ("listxml", "showconfig",
// "verifyroms-<system>"), and what -romident knows: content, ROM, machine,
// description.
inline void AnswerMame(const std::string& folder, const std::string& question, const std::string& text,
                       int exitCode = 0)
{
    WriteFile(folder + "answer-" + question + ".txt", text);
    WriteFile(folder + "answer-" + question + ".exit", std::to_string(exitCode));
}
struct KnownRom {
    std::string content;
    std::string rom;
    std::string machine;
    std::string description;
};
inline void AnswerRomIdent(const std::string& folder, const std::vector<KnownRom>& known)
{
    std::string table;
    for (const KnownRom& k : known)
        table += k.content + "\t" + k.rom + "\t" + k.machine + "\t" + k.description + "\n";
    WriteFile(folder + "answer-romident.tsv", table);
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
