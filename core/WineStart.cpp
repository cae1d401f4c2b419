#include "WineStart.h"

#include "ErrorText.h"
#include "platform/Process.h"

#include <cctype>
#include <string_view>

namespace zel {

namespace {

// Wine's debug channels write "fixme:", "err:", "warn:" or "trace:" lines,
// optionally after a hexadecimal thread number and a colon.
bool IsWineDebugLine(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && std::isxdigit(static_cast<unsigned char>(line[i])))
        ++i;
    if (i > 0 && i < line.size() && line[i] == ':')
        line.remove_prefix(i + 1);
    for (std::string_view channel : {"fixme:", "err:", "warn:", "trace:"}) {
        if (line.substr(0, channel.size()) == channel)
            return true;
    }
    return false;
}

// Wine's own lines, each without its indentation, its debug lines left out.
std::string WineMessage(const std::string& output)
{
    const auto unindented = [](std::string_view line) {
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
            line.remove_prefix(1);
        return line;
    };
    std::string message;
    for (const std::string& line :
         ShownLines(output, [&](std::string_view line) { return IsWineDebugLine(unindented(line)); })) {
        if (!message.empty())
            message += '\n';
        message += unindented(line);
    }
    return message;
}

}  // namespace

std::string WineStartFailedText(const std::string& exeName, int exitStatus, const std::string& wineOutput)
{
    const std::string message = WineMessage(wineOutput);
    const std::string head = "Wine could not start \"" + exeName + "\"";
    if (message.empty())
        return head + " (exit status " + std::to_string(exitStatus) + ")";
    return head + ":\n" + message;
}

std::string WineMissingText(const std::string& exeName)
{
    return "\"" + exeName + "\" is a Windows program and Wine was not found";
}

class WineStartWatch {
public:
    WineStartWatch(int handle, std::string programName, std::function<LaunchResult()> retry)
        : handle_(handle), programName_(std::move(programName)), retry_(std::move(retry))
    {
    }
    // The report's descriptor is closed however the watch ends.
    ~WineStartWatch() { platform::TakeExitReport(handle_, 0); }
    WineStartWatch(const WineStartWatch&) = delete;
    WineStartWatch& operator=(const WineStartWatch&) = delete;

    int Handle() const { return handle_; }

    LaunchResult Finish(int waitMs)
    {
        const platform::ExitReport report = platform::TakeExitReport(handle_, waitMs);
        handle_ = -1;
        if (!report.known || report.exitStatus == 0)
            return {};
        // Seen now and then under load, gone on the next try.
        if (retry_ && report.errorOutput.find("Internal error") != std::string::npos)
            return retry_();
        return LaunchFailure(LaunchError::Start,
                             WineStartFailedText(programName_, report.exitStatus, report.errorOutput));
    }

private:
    int handle_;  // -1 once the report is taken
    const std::string programName_;
    const std::function<LaunchResult()> retry_;  // empty for the retry itself
};

std::shared_ptr<WineStartWatch> WatchWineStart(int exitReport, std::string programName,
                                               std::function<LaunchResult()> retry)
{
    return std::make_shared<WineStartWatch>(exitReport, std::move(programName), std::move(retry));
}

int PendingHandle(const WineStartWatch& watch)
{
    return watch.Handle();
}

LaunchResult FinishLaunch(WineStartWatch& watch, int waitMs)
{
    return watch.Finish(waitMs);
}

}  // namespace zel
