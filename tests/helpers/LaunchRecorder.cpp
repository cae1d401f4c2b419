/*
 * Puts a shell script in the emulator's place, waits for the record it leaves and parses that into
 * a LaunchRecord. Script and parser share one layout: five fixed fields, the fifth being the
 * argument count, then the arguments, then the descriptors. A change on one side needs the same on
 * the other. The script renames its finished record into place, so a file that exists can be read
 * at once.
 */
#include "LaunchRecorder.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "TestFiles.h"

namespace zel::test {

namespace {

// Fields NUL-separated, so any byte an argument may hold survives.
const char* const kRecorder =
    "#!/bin/sh\n"
    "PATH=/usr/bin:/bin; export PATH\n"
    "rec=\"${ZELVANI_LAUNCH_RECORD:-$(dirname \"$0\")/launch.txt}\"\n"
    "read -r stat < /proc/$$/stat\n"
    "sid=$(echo \"$stat\" | cut -d' ' -f6)\n"
    "{\n"
    "  printf '%s\\0' \"$0\" \"$$\" \"$sid\" \"$(pwd -P)\" \"$#\"\n"
    "  for a in \"$@\"; do printf '%s\\0' \"$a\"; done\n"
    "  for f in /proc/$$/fd/*; do printf '%s\\0' \"${f##*/}=$(readlink \"$f\")\"; done\n"
    "} > \"$rec.tmp\" && mv \"$rec.tmp\" \"$rec\"\n";

}  // namespace

void WriteRecordingEmulator(const std::string& path)
{
    namespace fs = std::filesystem;
    WriteFile(path, kRecorder);
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                              | fs::perms::others_read | fs::perms::others_exec);
}

bool AwaitFile(const std::string& path, std::chrono::seconds limit, const std::function<void()>& pause)
{
    // The steady clock keeps the limit right when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!FileExists(path)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (pause)
            pause();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::optional<LaunchRecord> AwaitLaunchRecord(const std::string& path, const std::function<void()>& pause)
{
    if (!AwaitFile(path, std::chrono::seconds(10), pause))
        return std::nullopt;
    const std::string raw = ReadFile(path);
    std::vector<std::string> f;
    std::size_t start = 0;
    // Each field ends in a NUL, so an empty argument survives as an empty field.
    for (std::size_t nul; (nul = raw.find('\0', start)) != std::string::npos; start = nul + 1)
        f.push_back(raw.substr(start, nul - start));
    if (f.size() < 5)
        return std::nullopt;
    LaunchRecord r{f[0], f[1], f[2], f[3], {}, {}};
    // With two arguments f[4] is "2", args are f[5] and f[6], and the descriptors start at f[7].
    const std::size_t argc = std::stoul(f[4]);
    if (f.size() < 5 + argc)
        return std::nullopt;
    r.args.assign(f.begin() + 5, f.begin() + 5 + static_cast<long>(argc));
    r.fds.assign(f.begin() + 5 + static_cast<long>(argc), f.end());
    return r;
}

}  // namespace zel::test
