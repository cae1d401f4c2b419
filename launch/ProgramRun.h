// A program run beside us with QProcess, heard of by signals and never
// waited for: the part every launch that watches a program shares.
#pragma once

#include <QObject>
#include <QString>
#include <string>
#include <vector>

class QProcess;
class QTemporaryFile;

namespace zel {

class ProgramRun : public QObject {
    Q_OBJECT
public:
    // What becomes of a run still going when its ProgramRun goes.
    enum class AtOurEnd { LeaveRunning, Kill };

    explicit ProgramRun(AtOurEnd atOurEnd, QObject* parent = nullptr);
    ~ProgramRun() override;
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Starts `program` (a full name) once, in `workDir`, with the arguments
    // (on POSIX byte for byte), stdin empty, in a session of its own. What
    // it writes to its standard output and error goes to a file of ours, not
    // a pipe: once we had ended, its next write to a pipe would kill it.
    void Start(const std::string& program, const std::vector<std::string>& arguments, const std::string& workDir);
    bool Running() const;
    // Asked to end (its windows closed on Windows), killed when it has not
    // ended within graceMs.
    void End(int graceMs);
    // What it has written so far, at most `limit` bytes from the start.
    std::string Output(qint64 limit) const;

signals:
    void Started();
    void FailedToStart(const QString& reason);
    // crashed: a signal ended it.
    void Finished(int exitCode, bool crashed);

private:
    const AtOurEnd atOurEnd_;
    QProcess* process_ = nullptr;
    QTemporaryFile* output_ = nullptr;
};

}  // namespace zel
