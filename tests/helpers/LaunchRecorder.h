// The emulator's stand-in for launch tests: a FunnyMu.exe script that writes
// down how it was started. Never a real emulator.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zel::test {

// What the stand-in saw: $0, its pid and session id, its working folder (all
// links resolved), its arguments and its open descriptors ("fd=target").
struct LaunchRecord {
    std::string program;
    std::string pid;
    std::string session;
    std::string cwd;
    std::vector<std::string> args;
    std::vector<std::string> fds;
};

// Writes the stand-in to `path`, executable. It records to the file that
// $ZELVANI_LAUNCH_RECORD names or, without it, to launch.txt beside itself
// (written whole under another name, then renamed).
void WriteRecordingEmulator(const std::string& path);

// A launch does not wait for its program: waits up to `limit` (calling
// `pause` between looks; a short sleep without one) for the file at `path`
// to appear. False when it never came.
bool AwaitFile(const std::string& path, std::chrono::seconds limit = std::chrono::seconds(10),
               const std::function<void()>& pause = {});

// Waits (as AwaitFile, ten seconds) for the record at `path` and reads it;
// nothing when it never came or is incomplete.
std::optional<LaunchRecord> AwaitLaunchRecord(const std::string& path, const std::function<void()>& pause = {});

}  // namespace zel::test
