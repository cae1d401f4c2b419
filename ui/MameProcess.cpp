#include "MameProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <functional>
#include <memory>

#include "QtText.h"
#include "core/ErrorText.h"
#include "core/ExactExec.h"
#include "core/LaunchErrors.h"
#include "core/MameCommand.h"

namespace zel {

namespace {

// As much of MAME's output as a message can use; the rest is read and dropped.
constexpr qsizetype kOutputKept = 64 * 1024;

void Append(std::string& kept, const QByteArray& more)
{
    const qsizetype room = kOutputKept - static_cast<qsizetype>(kept.size());
    if (room > 0)
        kept.append(more.constData(), static_cast<std::size_t>(std::min(room, more.size())));
}

// Starts `program` in its own folder, stdin empty, stdout and stderr
// merged. QProcess hands arguments over as text, which on POSIX would turn
// bytes outside UTF-8 into U+FFFD: there the child takes the bytes themselves.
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

// Why a program did not start, as Qt says it, with the system's text whole.
// Windows keeps a place for the program's name in some texts ("Bad EXE
// format for %1."): Qt fetches them with that insert in force and nothing to
// fill it, which fails, and then says "Unknown error 0x000000c1.". The
// system's own text instead, the program named in it; and where a text comes
// with its insert left in, that too is filled.
QString StartFailureReason(const QString& reason, const QString& program)
{
    const std::string name = FromQ(QDir::toNativeSeparators(program));
#ifdef _WIN32
    static const QRegularExpression unknown(QStringLiteral("Unknown error 0x([0-9a-fA-F]{8})\\.$"));
    if (const QRegularExpressionMatch code = unknown.match(reason); code.hasMatch()) {
        const std::string text = SystemMessageText(static_cast<int>(code.captured(1).toUInt(nullptr, 16)), name);
        if (!text.empty())
            return reason.left(code.capturedStart()) + ToQ(text);
    }
#endif
    return ToQ(FilledInserts(FromQ(reason), "\"" + name + "\""));
}

// Starts `process` as StartInOwnFolder does, its output gathered; `failed`
// hears a start that never happened, `ended` the end with what it said.
// Both are connected through `context`, so disconnecting it silences them.
void StartGathering(QObject* context, QProcess* process, const QString& program,
                    const std::vector<std::string>& arguments, std::function<void(const QString&)> failed,
                    std::function<void(int, bool, const std::string&)> ended)
{
    auto output = std::make_shared<std::string>();
    QObject::connect(process, &QProcess::readyReadStandardOutput, context,
                     [process, output] { Append(*output, process->readAllStandardOutput()); });
    QObject::connect(process, &QProcess::errorOccurred, context,
                     [process, program, failed = std::move(failed)](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             failed(StartFailureReason(process->errorString(), program));
                     });
    QObject::connect(process, &QProcess::finished, context,
                     [process, output, ended = std::move(ended)](int exitCode, QProcess::ExitStatus status) {
                         Append(*output, process->readAllStandardOutput());
                         ended(exitCode, status == QProcess::CrashExit, *output);
                     });
    StartInOwnFolder(*process, program, arguments);
}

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
    const QFileInfo file(QDir::current(), name);
    if (!file.isFile() || !file.isExecutable())
        return {};
    return file.absoluteFilePath();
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
    StartGathering(
        this, process_, program, arguments, [this](const QString& reason) { emit StartFailed(reason); },
        [this](int exitCode, bool crashed, const std::string& output) { emit Ended(exitCode, crashed, output); });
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
    process_ = new QProcess(this);
    StartGathering(
        this, process_, program, arguments, [this](const QString& reason) { emit NotStarted(reason); },
        [this](int exitCode, bool, const std::string& output) { emit Answered(exitCode, output); });
}

}  // namespace zel
