// What a launch or a program start reports.
#pragma once

#include <memory>
#include <string>

namespace zel {

enum class LaunchError { None, EmulatorMissing, WorkingFolder, Start };

// A start through Wine awaiting Wine's word (WineStart.h).
class WineStartWatch;

struct LaunchResult {
    LaunchError error = LaunchError::None;
    // The text to show: kEmulatorMissingText (Launcher.h) for EmulatorMissing; the
    // working folder's or the start's failure text otherwise.
    std::string message;
    std::shared_ptr<WineStartWatch> pending;  // non-null while Wine's word is awaited
    bool Ok() const { return error == LaunchError::None; }
};

inline LaunchResult LaunchFailure(LaunchError error, std::string message)
{
    return {error, std::move(message), nullptr};
}

}  // namespace zel
