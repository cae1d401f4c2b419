#include "MameProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "QtText.h"
#include "core/ExactExec.h"

namespace zel {

namespace {

// As much of MAME's output as a message can use; the rest is read and dropped.
constexpr qsizetype kOutputKept = 64 * 1024;

bool IsBareName(const QString& program)
{
    return !program.contains(QLatin1Char('/')) && !program.contains(QLatin1Char('\\'))
        && !program.contains(QLatin1Char(':'));
}

void Append(std::string& kept, const QByteArray& more)
{
    const qsizetype room = kOutputKept - static_cast<qsizetype>(kept.size());
    if (room > 0)
        kept.append(more.constData(), static_cast<std::size_t>(std::min(room, more.size())));
}

}  // namespace

QString FindMameProgram(const std::string& program)
{
    const QString name = FileNameText(program);
    if (name.isEmpty())
        return {};
    if (IsBareName(name)) {
        QString found = QStandardPaths::findExecutable(name);
#ifndef _WIN32
        if (found.isEmpty())
            found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/games"), QStringLiteral("/usr/local/games")});
#endif
        return found;
    }
    const QFileInfo file(QDir::current(), name);
    if (!file.isFile() || !file.isExecutable())
        return {};
    return file.absoluteFilePath();
}

void StartInOwnFolder(QProcess& process, const QString& program, const std::vector<std::string>& arguments)
{
    QStringList texts;
    for (const std::string& argument : arguments)
        texts << FileNameText(argument);
    process.setProgram(program);
    process.setArguments(texts);
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::MergedChannels);
#ifndef _WIN32
    // Everything the child uses is made here: after the fork it only execs.
    // A failed exec falls through to QProcess's own, which fails the same
    // way and reports it.
    auto exec = std::make_shared<const ExactExec>(FileNameBytes(program), arguments);
    process.setChildProcessModifier([exec] { exec->Exec(); });
#endif
    process.start();
}

MameGame::MameGame() = default;

MameGame::~MameGame()
{
    if (Running()) {
        // QProcess would end the game with itself.
        process_->disconnect(this);
        process_->setParent(nullptr);
        process_ = nullptr;  // deliberately not deleted
    }
}

bool MameGame::Running() const
{
    return process_ && process_->state() != QProcess::NotRunning;
}

void MameGame::Start(const QString& program, const std::vector<std::string>& arguments)
{
    if (process_)
        process_->deleteLater();
    process_ = new QProcess(this);
    output_.clear();
    QProcess* process = process_;
    connect(process, &QProcess::readyReadStandardOutput, this,
            [this, process] { Append(output_, process->readAllStandardOutput()); });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            emit StartFailed(process->errorString());
    });
    connect(process, &QProcess::finished, this, [this, process](int exitCode, QProcess::ExitStatus status) {
        Append(output_, process->readAllStandardOutput());
        emit Ended(exitCode, status == QProcess::CrashExit, output_);
    });
    StartInOwnFolder(*process, program, arguments);
}

BiosCheck::BiosCheck(QObject* parent) : QObject(parent) {}

BiosCheck::~BiosCheck()
{
    Stop();
}

void BiosCheck::Stop()
{
    if (!process_)
        return;
    QProcess* process = process_;
    process_ = nullptr;
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(2000);
    }
    delete process;
}

void BiosCheck::Ask(const QString& program, const std::vector<std::string>& arguments)
{
    Stop();
    auto* process = new QProcess(this);
    process_ = process;
    auto output = std::make_shared<std::string>();
    connect(process, &QProcess::readyReadStandardOutput, this,
            [process, output] { Append(*output, process->readAllStandardOutput()); });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            emit NotStarted(process->errorString());
    });
    connect(process, &QProcess::finished, this, [this, process, output](int exitCode, QProcess::ExitStatus) {
        Append(*output, process->readAllStandardOutput());
        emit Answered(exitCode, *output);
    });
    StartInOwnFolder(*process, program, arguments);
}

}  // namespace zel
