// What Wine's answers to a start mean, as texts to show.
#pragma once

#include <string>

namespace zel {

// The error text when Wine ended with a failure: its own message where it
// gave one (its debug channels' lines and the notes of a first run in a new
// prefix left out), else the exit status.
std::string WineStartFailedText(const std::string& exeName, int exitStatus, const std::string& wineOutput);

// True when Wine failed in passing ("Internal error", seen now and then
// under load, gone on the next try).
bool IsTransientWineFailure(const std::string& wineOutput);

// The error text when the program found is a Windows program and there is
// no Wine to run it: "\"FunnyMu.exe\" is a Windows program and Wine was not found".
std::string WineMissingText(const std::string& exeName);

// The last component of winepath's answer for a file (its short name), out
// of all it wrote (Wine's own lines may come with it); empty when it gave none.
std::string ShortNameFromWinepath(const std::string& output);

}  // namespace zel
