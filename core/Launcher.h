// The launch behind "Start emulation": FunnyMu.exe of the emulator folder,
// started on the selected file. A request in, a result out.
#pragma once

#include "LaunchResult.h"
#include "WineStart.h"

#include <string>

namespace zel {

// The message box text when the emulator is missing.
inline constexpr const char* kEmulatorMissingText = "\"FunnyMu.exe\" not found. Install it then retry.";

struct LaunchRequest {
    std::string emulatorFolder;  // the emulator folder setting ("" = ours)
    std::string romFile;         // the selected file name
    std::string romFolder;       // the folder it lies in ("" = ours)
};

// The whole "Start emulation" action short of the message box: the emulator
// folder must exist (else WorkingFolder) and hold "FunnyMu.exe" (else
// EmulatorMissing, and nothing is started), which is then started with the
// selected file as its one argument, minimised. Through Wine, the result
// may await Wine's word (FinishLaunch).
LaunchResult LaunchEmulator(const LaunchRequest& request);

}  // namespace zel
