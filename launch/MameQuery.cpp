#include "MameQuery.h"

#include <QFileInfo>

#include "ProgramRun.h"
#include "QtText.h"

namespace zel {

namespace {

// Enough for what a question prints (-listxml of one machine and its devices).
constexpr qint64 kAnswerKept = 4 * 1024 * 1024;

}  // namespace

MameQuery::MameQuery(QObject* parent) : QObject(parent) {}

MameQuery::~MameQuery() = default;

void MameQuery::Stop()
{
    reply_ = nullptr;
    // Killed, and gone once it has ended: nothing waits for that.
    delete run_;
    run_ = nullptr;
}

void MameQuery::Ask(const QString& program, const std::vector<std::string>& arguments, Reply reply)
{
    Stop();
    reply_ = std::move(reply);
    ProgramRun* run = run_ = new ProgramRun(ProgramRun::AtOurEnd::Kill, this);
    connect(run, &ProgramRun::FailedToStart, this, [this](const QString& reason) {
        MameAnswer answer;
        answer.started = false;
        answer.reason = reason;
        Finish(answer);
    });
    connect(run, &ProgramRun::Finished, this, [this, run](int exitCode, bool) {
        MameAnswer answer;
        answer.exitCode = exitCode;
        answer.output = run->Output(kAnswerKept);
        Finish(answer);
    });
    run->Start(FileNameBytes(program), arguments, FileNameBytes(QFileInfo(program).absolutePath()));
}

void MameQuery::Finish(const MameAnswer& answer)
{
    if (run_) {
        run_->disconnect(this);
        run_->deleteLater();
        run_ = nullptr;
    }
    // The reply may ask the next question, which sets a reply of its own.
    const Reply reply = std::move(reply_);
    reply_ = nullptr;
    if (reply)
        reply(answer);
    emit Answered(answer);
}

}  // namespace zel
