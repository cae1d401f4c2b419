#include "MameQuery.h"

#include <QProcess>

#include "MameProcess.h"

namespace zel {

MameQuery::MameQuery(QObject* parent) : QObject(parent) {}

MameQuery::~MameQuery()
{
    Stop();
}

void MameQuery::Stop()
{
    reply_ = nullptr;
    if (!process_)
        return;
    QProcess* process = process_;
    process_ = nullptr;
    process->disconnect(this);
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    // Killed, and gone once it has ended: nobody waits for it. Should this
    // object go first, its child goes with it, already killed.
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->kill();
}

void MameQuery::Ask(const QString& program, const std::vector<std::string>& arguments, Reply reply)
{
    Stop();
    reply_ = std::move(reply);
    process_ = new QProcess(this);
    StartGathering(
        this, process_, program, arguments,
        [this](const QString& reason) {
            MameAnswer answer;
            answer.started = false;
            answer.reason = reason;
            Finish(answer);
        },
        [this](int exitCode, bool, const std::string& output) {
            MameAnswer answer;
            answer.exitCode = exitCode;
            answer.output = output;
            Finish(answer);
        });
}

void MameQuery::Finish(const MameAnswer& answer)
{
    if (process_) {
        process_->disconnect(this);
        process_->deleteLater();
        process_ = nullptr;
    }
    // The reply may ask the next question, which sets a reply of its own.
    const Reply reply = std::move(reply_);
    reply_ = nullptr;
    if (reply)
        reply(answer);
    emit Answered(answer);
}

}  // namespace zel
