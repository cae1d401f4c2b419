#include "FunnyMuLaunch.h"

#include <QTimer>
#include <functional>

#include "ProgramRun.h"
#include "ProgramStart.h"
#include "core/LaunchErrors.h"
#include "core/WineText.h"

#include "platform/AnsiName.h"
#include "platform/DirList.h"
#include "platform/Process.h"

namespace zel {

namespace {

// As much of Wine's answer as a message uses.
constexpr qint64 kWineOutputKept = 4096;

}  // namespace

// One start through Wine: the argument's short name asked of winepath where
// the name needs it, then Wine's start, tried once more where Wine failed in
// passing. `done` hears the outcome, once.
class WineStartRun : public QObject {
public:
    WineStartRun(WineStartPlan plan, std::function<void(const LaunchResult&)> done, QObject* parent)
        : QObject(parent), plan_(std::move(plan)), done_(std::move(done))
    {
    }

    void Begin()
    {
        if (plan_.shortNameOf)
            AskShortName();
        else
            StartWine(plan_.argument, false);
    }

private:
    void AskShortName()
    {
        const std::string refused = NameNotPassableText(plan_.argument, plan_.programName);
        if (plan_.winepath.empty()) {
            Report(LaunchFailure(LaunchError::Start, refused));
            return;
        }
        // It answers with the path, its last component in the short form,
        // or with nothing for a file that is not there.
        auto* run = new ProgramRun(ProgramRun::AtOurEnd::Kill, this);
        connect(run, &ProgramRun::FailedToStart, this, [this, refused] {
            Report(LaunchFailure(LaunchError::Start, refused));
        });
        connect(run, &ProgramRun::Finished, this, [this, run, refused](int exitCode, bool crashed) {
            const std::string output = run->Output(kWineOutputKept);
            // Wine that cannot even name a file would not start the emulator either.
            if (crashed || exitCode != 0) {
                Report(LaunchFailure(LaunchError::Start,
                                    WineStartFailedText(plan_.programName, crashed ? 128 + exitCode : exitCode, output)));
                return;
            }
            const std::string alias = ShortNameFromWinepath(output);
            if (alias.empty() || !platform::SurvivesAnsiCodePage(alias)) {
                Report(LaunchFailure(LaunchError::Start, refused));
                return;
            }
            StartWine(alias, false);
        });
        run->Start(plan_.winepath, {"-s", *plan_.shortNameOf}, {});
    }

    void StartWine(const std::string& argument, bool retried)
    {
        std::vector<std::string> arguments(plan_.command.begin() + 1, plan_.command.end());
        // An empty argument is what "FunnyMu.exe " hands over on Windows: none.
        if (!argument.empty())
            arguments.push_back(argument);
        // The game runs on once Wine's start has handed over; Wine's start
        // itself is left to end when we go first.
        auto* run = new ProgramRun(ProgramRun::AtOurEnd::LeaveRunning, this);
        connect(run, &ProgramRun::FailedToStart, this, [this](const QString& reason) {
            Report(LaunchFailure(LaunchError::Start,
                                WineStartFailedText(plan_.programName, -1, reason.toStdString())));
        });
        connect(run, &ProgramRun::Finished, this, [this, run, argument, retried](int exitCode, bool crashed) {
            const int status = crashed ? 128 + exitCode : exitCode;
            if (status == 0) {
                Report({});
                return;
            }
            const std::string output = run->Output(kWineOutputKept);
            if (!retried && IsTransientWineFailure(output)) {
                run->deleteLater();  // and its wait with it
                StartWine(argument, true);
                return;
            }
            Report(LaunchFailure(LaunchError::Start, WineStartFailedText(plan_.programName, status, output)));
        });
        // Wine slow to answer, not seen failing: taken as started.
        QTimer::singleShot(kWineStartWaitMs, run, [this] { Report({}); });
        run->Start(plan_.command.front(), arguments, plan_.workDir);
    }

    // Once: a late word (Wine answering after the wait) goes unheard.
    void Report(const LaunchResult& result)
    {
        if (reported_)
            return;
        reported_ = true;
        done_(result);
    }

    const WineStartPlan plan_;
    const std::function<void(const LaunchResult&)> done_;
    bool reported_ = false;
};

FunnyMuLaunch::FunnyMuLaunch(QObject* parent) : GameLaunch(parent) {}

FunnyMuLaunch::~FunnyMuLaunch() = default;

void FunnyMuLaunch::Start(const GameRequest& request)
{
    if (Starting())
        return;
    const std::string folder = FolderOrHere(ProgramFolderForm(emulatorFolder_));
    // A missing folder reports as entering it would fail: the working
    // folder's text, not "FunnyMu.exe not found".
    if (const int err = platform::FolderUsable(folder); err != 0) {
        emit Failed(LaunchFailure(LaunchError::WorkingFolder, WorkingFolderFailureText(WorkingFolderFailureCode(err))));
        return;
    }
    // Any kind of entry counts, a dangling symbolic link included.
    if (!platform::EntryExists(folder, "FunnyMu.exe")) {
        emit Failed(LaunchFailure(LaunchError::EmulatorMissing, kEmulatorMissingText));
        return;
    }
    StartOutcome outcome = StartProgram({emulatorFolder_, "FunnyMu.exe", request.romFile, request.romFolder});
    if (outcome.throughWine) {
        wine_ = new WineStartRun(std::move(*outcome.throughWine), [this](const LaunchResult& result) { Finish(result); },
                                 this);
        wine_->Begin();
        return;
    }
    if (outcome.result.Ok())
        emit Started();
    else
        emit Failed(outcome.result);
}

void FunnyMuLaunch::Finish(const LaunchResult& result)
{
    wine_->deleteLater();
    wine_ = nullptr;
    if (result.Ok())
        emit Started();
    else
        emit Failed(result);
}

}  // namespace zel
