// Wine's word on a start it was asked for: awaited, read, and tried once
// more where Wine failed in passing.
#pragma once

#include "LaunchResult.h"

#include <functional>
#include <memory>
#include <string>

namespace zel {

// How long a start through Wine is waited for before it is taken to work.
inline constexpr int kWineStartWaitMs = 5000;

// The error text when Wine ended with a failure: its own message where it
// gave one (its debug channels' lines left out), else the exit status.
std::string WineStartFailedText(const std::string& exeName, int exitStatus, const std::string& wineOutput);

// The error text when the program found is a Windows program and there is
// no Wine to run it: "\"FunnyMu.exe\" is a Windows program and Wine was not found".
std::string WineMissingText(const std::string& exeName);

// A watch on Wine's start of programName: exitReport is the start's exit
// watch (closed however the watch ends); retry starts it once more, and is
// empty for a start that already is the retry.
std::shared_ptr<WineStartWatch> WatchWineStart(int exitReport, std::string programName,
                                               std::function<LaunchResult()> retry);

// Readable (poll, QSocketNotifier) once Wine's outcome is known.
int PendingHandle(const WineStartWatch& watch);

// Takes the outcome, waiting up to waitMs; the result may be pending again
// (the retry of Wine's transient "Internal error"). Unknown by then (Wine is
// slow, not seen failing) counts as started.
LaunchResult FinishLaunch(WineStartWatch& watch, int waitMs);

}  // namespace zel
