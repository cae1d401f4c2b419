// Running MAME: finding its program, starting it with arguments that arrive
// byte for byte, and the one game that may run at a time.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QProcess;

namespace zel {

// The program a MAME setting names: a bare name on the search path (on
// Linux also in /usr/games and /usr/local/games, where Debian puts it),
// anything else a path from the folder we were started in. Empty when no
// such program is there.
QString FindMameProgram(const std::string& program);

// Starts `process` in the program's own folder (stdin empty, output merged,
// on POSIX the arguments byte for byte), its output gathered; `failed`
// hears a start that never happened, `ended` the end with what it said.
// Both are connected through `context`, so disconnecting it silences them.
void StartGathering(QObject* context, QProcess* process, const QString& program,
                    const std::vector<std::string>& arguments, std::function<void(const QString&)> failed,
                    std::function<void(int, bool, const std::string&)> ended);

// One MAME game, started in its program's folder without waiting for it,
// its output kept (the start of it, as much as an error box can show) until
// it ends. On POSIX the arguments arrive byte for byte.
class MameGame : public QObject {
    Q_OBJECT
public:
    MameGame();
    // A game still running when the program ends is left running, as the
    // other emulator is.
    ~MameGame() override;

    bool Running() const;
    void Start(const QString& program, const std::vector<std::string>& arguments);

signals:
    // Not started at all: the system's reason.
    void StartFailed(const QString& reason);
    // The game has ended; crashed when a signal ended it.
    void Ended(int exitCode, bool crashed, const std::string& output);

private:
    QProcess* process_ = nullptr;
};

// MAME asked whether it finds a system's BIOS (-verifyroms), one question
// at a time: a new one ends the one before.
class BiosCheck : public QObject {
    Q_OBJECT
public:
    explicit BiosCheck(QObject* parent = nullptr);
    ~BiosCheck() override;
    void Ask(const QString& program, const std::vector<std::string>& arguments);
    void Stop();

signals:
    void Answered(int exitCode, const std::string& output);
    void NotStarted(const QString& reason);

private:
    QProcess* process_ = nullptr;
};

}  // namespace zel
