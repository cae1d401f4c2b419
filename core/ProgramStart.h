// One program start, as a launch asks for it: a folder, a program in it and
// its one argument in; the start's result out.
#pragma once

#include "LaunchResult.h"
#include "WineStart.h"

#include <string>

namespace zel {

struct ProgramStart {
    std::string folder;          // the program's folder (ours when empty), its working folder
    std::string programName;     // the file name of the program in `folder`
    std::string argument;        // its one argument; empty: none
    std::string argumentFolder;  // the folder the argument names a file in (ours when empty)
};

// Starts programName of the folder with the argument, never through a shell,
// with the folder as the program's working folder (ours never changes) and
// its first window minimised where the system can. An 8-bit Windows program
// reads its command line in the ANSI code page: an argument outside it is
// handed over as the file's short name, found in argumentFolder, or not at
// all (a Start failure). A Windows program on POSIX goes through Wine, whose
// word on the start may still be pending (FinishLaunch).
LaunchResult StartProgram(const ProgramStart& start);

// A program folder as a start uses it: one trailing backslash goes, except
// from "\" and a drive root "C:\" (on Windows also "\\?\C:\").
std::string ProgramFolderForm(const std::string& path);

// The folder a start works in: the one given, or ours when it is empty.
std::string FolderOrHere(const std::string& folder);

// The error text for a name the program cannot receive and that has no
// short name to stand in for it.
std::string NameNotPassableText(const std::string& name, const std::string& exeName);

}  // namespace zel
