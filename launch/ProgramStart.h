// One program start, as FunnyMu's launch asks for it: a folder, a program in
// it and its one argument in. Started here with our own process start, whose
// failure is the system's own error code (the launch's failure tables are
// keyed by it); a Windows program on POSIX is only prepared for Wine.
#pragma once

#include "GameLaunch.h"

#include <optional>
#include <string>
#include <vector>

namespace zel {

struct ProgramStart {
    std::string folder;          // the program's folder (ours when empty), its working folder
    std::string programName;     // the file name of the program in `folder`
    std::string argument;        // its one argument; empty: none
    std::string argumentFolder;  // the folder the argument names a file in (ours when empty)
};

// A start Wine is to make: `wine start /min /unix <program>`, then the
// argument, which may first need its short name from Wine's winepath.
struct WineStartPlan {
    std::vector<std::string> command;  // wine's full name first, without the argument
    std::string workDir;
    std::string programName;
    std::string argument;              // empty: none
    // The argument's file in full when the name is outside Wine's code page.
    std::optional<std::string> shortNameOf;
    std::string winepath;              // Wine's own tool; empty when there is none
};

struct StartOutcome {
    LaunchResult result;                  // of the start made here, or of a refusal
    std::optional<WineStartPlan> throughWine;  // set instead when Wine is to start it
};

// Starts programName of the folder with the argument, never through a shell,
// with the folder as the program's working folder (ours never changes) and
// its first window minimised where the system can. An 8-bit Windows program
// reads its command line in the ANSI code page: an argument outside it is
// handed over as the file's short name, found in argumentFolder, or not at
// all (a Start failure). A Windows program on POSIX is not started here: the
// outcome says how Wine is to start it.
StartOutcome StartProgram(const ProgramStart& start);

// A program folder as a start uses it: one trailing backslash goes, except
// from "\" and a drive root "C:\" (on Windows also "\\?\C:\").
std::string ProgramFolderForm(const std::string& path);

// The folder a start works in: the one given, or ours when it is empty.
std::string FolderOrHere(const std::string& folder);

// The error text for a name the program cannot receive and that has no
// short name to stand in for it.
std::string NameNotPassableText(const std::string& name, const std::string& exeName);

}  // namespace zel
