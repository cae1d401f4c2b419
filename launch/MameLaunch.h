// MAME as the emulator: finding its program and the one game that may run
// at a time.
#pragma once

#include <QObject>
#include <QString>
#include <string>

#include "GameLaunch.h"
#include "core/MameSettings.h"

namespace zel {

class ProgramRun;

inline constexpr const char* kMameStillRunningText = "MAME is still running. End that game and start this one?";

// The program a MAME setting names: a bare name on the search path (on
// Linux also in /usr/games and /usr/local/games, where Debian puts it),
// anything else a path from the folder we were started in. Empty when no
// such program is there.
QString FindMameProgram(const std::string& program);

// One MAME game at a time, started in its program's folder on the row's
// file. Its end is heard, with what MAME said; a game still running when we
// end goes on, as the other emulator does.
class MameLaunch : public GameLaunch {
    Q_OBJECT
public:
    explicit MameLaunch(QObject* parent = nullptr);

    // What the next start uses.
    void SetSettings(const MameSettings& settings) { settings_ = settings; }

    void Start(const GameRequest& request) override;
    bool Starting() const override { return starting_; }
    bool Running() const override;
    // Asked to end, then killed after a short grace.
    void EndGame() override;
    std::string EndGameQuestion() const override { return kMameStillRunningText; }

private:
    MameSettings settings_;
    MameSettings gameSettings_;  // what the running or last game was started with
    ProgramRun* game_ = nullptr;
    bool starting_ = false;
    bool endedByUs_ = false;
};

}  // namespace zel
