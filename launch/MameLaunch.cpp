/*
 * Checks a request, runs MAME on it through a ProgramRun and passes that run's signals on as
 * Started, Failed or Ended. Start makes its checks before it touches the previous run, so a
 * refused request leaves the state as it was. The two flags then tell the handlers' outcome:
 * starting_ falls once the run reports, and endedByUs_ decides how its exit is told.
 */
#include "MameLaunch.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "ProgramRun.h"
#include "launch/QtText.h"
#include "core/MameCommand.h"

namespace zel {

namespace {

// As much of MAME's output as an error box and its details can use.
constexpr qint64 kOutputKept = 256 * 1024;

// How long a game asked to end has before it is killed.
constexpr int kEndGraceMs = 3000;

}  // namespace

QString FindMameProgram(const std::string& program)
{
    const QString name = FileNameText(program);
    if (name.isEmpty())
        return {};
    if (IsBareProgramName(program)) {
        QString found = QStandardPaths::findExecutable(name);
#ifndef _WIN32
        if (found.isEmpty())
            found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/games"), QStringLiteral("/usr/local/games")});
#endif
        return found;
    }
    // An absolute name ignores the folder given here; "mame/mame" is looked up below the current
    // one.
    const QFileInfo file(QDir::current(), name);
    if (!file.isFile() || !file.isExecutable())
        return {};
    return file.absoluteFilePath();
}

MameLaunch::MameLaunch(QObject* parent) : GameLaunch(parent) {}

bool MameLaunch::Running() const
{
    return game_ && game_->Running();
}

void MameLaunch::Start(const GameRequest& request)
{
    if (starting_ || Running())
        return;
    // The game runs in MAME's own folder, where a relative path would mean another place.
    const MameSettings settings = WithFullFolders(settings_);
    const QString program = FindMameProgram(settings.program);
    if (program.isEmpty()) {
        emit Failed(LaunchFailure(LaunchError::Start, MameMissingText(settings_.program)));
        return;
    }
    // Before any row is chosen there is no game to give MAME.
    if (request.romFile.empty()) {
        emit Failed(LaunchFailure(LaunchError::NothingChosen, "Choose a game in the list first."));
        return;
    }
    // Deleted later, not at once: a handler of Ended may call Start while the old run is still
    // emitting Finished.
    if (game_)
        game_->deleteLater();
    gameSettings_ = settings;
    // Set before game->Start, which may report a failure before it returns.
    starting_ = true;
    endedByUs_ = false;
    ProgramRun* game = game_ = new ProgramRun(ProgramRun::AtOurEnd::LeaveRunning, this);
    connect(game, &ProgramRun::Started, this, [this] {
        starting_ = false;
        emit Started();
    });
    connect(game, &ProgramRun::FailedToStart, this, [this](const QString& reason) {
        starting_ = false;
        emit Failed(LaunchFailure(LaunchError::Start, MameNotStartedText(settings_.program, FromQ(reason))));
    });
    connect(game, &ProgramRun::Finished, this, [this, game](int exitCode, bool crashed) {
        // A crash counts as a failure even with exit code 0, unless EndGame asked for the end.
        if (endedByUs_ || (!crashed && exitCode == 0)) {
            emit Ended({});
            return;
        }
        const std::string output = game->Output(kOutputKept);
        // settings_ may have changed during the game, so the text uses gameSettings_.
        emit Ended(LaunchFailure(LaunchError::Start, MameFailedText(exitCode, crashed, output, gameSettings_), output));
    });
    game->Start(FileNameBytes(program),
                MameArguments(settings, CartridgePath(request.romFolder, request.romFile), request.game),
                FileNameBytes(QFileInfo(program).absolutePath()));
}

void MameLaunch::EndGame()
{
    if (!Running())
        return;
    endedByUs_ = true;
    game_->End(kEndGraceMs);
}

}  // namespace zel
