// zelvani-scan whose output cannot be written: exit 1 with a message, never
// success and never death by signal.
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "RunScan.h"
#include "helpers/Fixtures.h"
#include "helpers/TestFiles.h"

namespace {

using zel::test::RunScan;
using zel::test::ScanRun;
using zel::test::TempDir;

// Starts the scanner with its standard output on a descriptor that cannot take data and expects an
// orderly failure. RunInto opens the chosen sink, passes it to RunScan and closes its own copy;
// the test tries each command on each usable sink. A write to /dev/full fails for lack of space,
// while a write to a pipe without a reader also raises SIGPIPE, which kills a process that leaves
// it at its default.
enum class Sink { DevFull, ClosedPipe };

// Runs the scanner with standard output on a sink that refuses every byte.
ScanRun RunInto(Sink sink, const std::vector<std::string>& args)
{
    int outFd = -1;
    if (sink == Sink::DevFull) {
        outFd = open("/dev/full", O_WRONLY | O_CLOEXEC);
    } else {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) == 0) {
            close(ends[0]);  // nobody will ever read
            outFd = ends[1];
        }
    }
    EXPECT_GE(outFd, 0);
    // EXPECT does not stop the function, so this return keeps a bad descriptor from reaching
    // RunScan.
    if (outFd < 0)
        return {};
    const ScanRun run = RunScan(args, {}, outFd);
    close(outFd);
    return run;
}

TEST(WriteFailureCli, ExitsOneWithAMessage)
{
    TempDir dir;
    zel::test::WriteFile(dir.file("a.bin"), "hello");
    zel::test::WriteFileWithCRC(dir.file("soccer.bin"), 12288, zel::test::kSoccerCrc);
    const std::vector<std::vector<std::string>> commands = {
        {dir.path()},
        {"--format", "tsv", dir.path()},
        {"--format", "json", dir.path()},
        {"--format", "tsv", dir.file("missing/")},  // only the header line
        {"--catalogue"},
        {"--help"},
    };
    std::vector<Sink> sinks = {Sink::ClosedPipe};
    // The device is not present on every system; the pipe case runs regardless.
    if (access("/dev/full", W_OK) == 0)
        sinks.push_back(Sink::DevFull);
    else
        std::printf("no /dev/full here: only the closed pipe is tried\n");
    for (const Sink sink : sinks) {
        for (const auto& args : commands) {
            const std::string shown = (sink == Sink::DevFull ? "/dev/full: " : "closed pipe: ") + args[0]
                + (args.size() > 1 ? " " + args[1] : "");
            const ScanRun run = RunInto(sink, args);
            // A signal would mean that SIGPIPE ended the scanner before it could report.
            EXPECT_EQ(run.signal, 0) << shown;
            EXPECT_EQ(run.exitCode, 1) << shown;
            EXPECT_EQ(run.err, "zelvani-scan: cannot write the output\n") << shown;
        }
    }
}

}  // namespace
