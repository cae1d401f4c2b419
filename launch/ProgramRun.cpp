#include "ProgramRun.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryFile>
#include <QTimer>
#include <memory>

#include "launch/QtText.h"
#include "core/ErrorText.h"
#include "core/ExactExec.h"
#include "core/LaunchErrors.h"

namespace zel {

namespace {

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

}  // namespace

ProgramRun::ProgramRun(AtOurEnd atOurEnd, QObject* parent) : QObject(parent), atOurEnd_(atOurEnd) {}

ProgramRun::~ProgramRun()
{
    if (!process_ || process_->state() == QProcess::NotRunning)
        return;
    // QProcess's own destructor would kill the program and wait for its end:
    // it goes on by itself, and the process object with its output file goes
    // once the program has ended (or with us).
    process_->disconnect(this);
    if (atOurEnd_ == AtOurEnd::Kill)
        process_->kill();
    process_->setParent(nullptr);
    output_->setParent(process_);
    connect(process_, &QProcess::finished, process_, &QObject::deleteLater);
}

void ProgramRun::Start(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& workDir)
{
    process_ = new QProcess(this);
    output_ = new QTemporaryFile(this);
    if (output_->open()) {
        process_->setStandardOutputFile(output_->fileName(), QIODevice::Append);
        process_->setStandardErrorFile(output_->fileName(), QIODevice::Append);
    } else {
        process_->setStandardOutputFile(QProcess::nullDevice());
        process_->setStandardErrorFile(QProcess::nullDevice());
    }
    process_->setStandardInputFile(QProcess::nullDevice());
    QStringList texts;
    for (const std::string& argument : arguments)
        texts << FileNameText(argument);
    const QString name = FileNameText(program);
    process_->setProgram(name);
    process_->setArguments(texts);
    process_->setWorkingDirectory(FileNameText(workDir));
#ifndef _WIN32
    // QProcess hands arguments over as text, which would turn bytes outside
    // UTF-8 into U+FFFD: the child execs the bytes themselves (in a session
    // of its own). A failed exec falls through to QProcess's, which fails the
    // same way and reports it.
    auto exec = std::make_shared<const ExactExec>(program, arguments);
    process_->setChildProcessModifier([exec] { exec->Exec(); });
#endif
    connect(process_, &QProcess::started, this, [this] {
        // The file is ours alone to read; its name is not needed any more
        // (Windows keeps it until the run ends: it cannot remove an open file).
        QFile::remove(output_->fileName());
        emit Started();
    });
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            emit FailedToStart(StartFailureReason(process_->errorString(), process_->program()));
    });
    connect(process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        emit Finished(exitCode, status == QProcess::CrashExit);
    });
    process_->start();
}

bool ProgramRun::Running() const
{
    return process_ && process_->state() != QProcess::NotRunning;
}

void ProgramRun::End(int graceMs)
{
    if (!Running())
        return;
    process_->terminate();
    QTimer::singleShot(graceMs, process_, [process = process_] {
        if (process->state() != QProcess::NotRunning)
            process->kill();
    });
}

std::string ProgramRun::Output(qint64 limit) const
{
    if (!output_ || !output_->isOpen() || !output_->seek(0))
        return {};
    const QByteArray bytes = output_->read(limit);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace zel
