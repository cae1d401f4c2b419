/*
 * Runs one install as a chain of questions to MAME in which each answer's handler asks the next:
 * the machine's description, then what the file is, then, with no BIOS folder set, MAME's own
 * configuration. The program, settings and file are kept in members because the handlers need them
 * after Install has returned. The order matters: machine_ is filled before OnIdentified reads it,
 * and place_ before CopyInto does. A handler that ends the run, well or badly, emits Finished; one
 * that asks another question does not.
 */
#include "BiosInstall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QWidget>

#include "launch/MameQuery.h"
#include "launch/QtText.h"
#include "core/MameCommand.h"

namespace zel {

namespace {

// MAME's settings name their variables in the system's own bytes.
std::optional<std::string> Environment(const std::string& name)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString key = FileNameText(name);
    // A variable that is set but empty yields an empty string, not nullopt; only an unset one
    // counts as absent.
    if (!environment.contains(key))
        return std::nullopt;
    return FileNameBytes(environment.value(key));
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

}  // namespace

BiosInstall::BiosInstall(QWidget* owner, const Desktop& desktop)
    : QObject(owner), owner_(owner), messages_(desktop.messages),
      query_(new MameQuery(this))
{
}

bool BiosInstall::Busy() const
{
    return query_->Asking();
}

void BiosInstall::Stop()
{
    query_->Stop();
}

void BiosInstall::Install(const QString& program, const MameSettings& settings, const std::string& file)
{
    program_ = program;
    settings_ = settings;
    file_ = file;
    // Forgets an earlier run's machine, so machine_ holds a value only once this run's answer has
    // been parsed.
    machine_.reset();
    emit Progress(QStringLiteral("Asking MAME what the file is..."));
    query_->Ask(program_, ListXmlArguments(settings_.system), [this](const MameAnswer& answer) { OnMachine(answer); });
}

// Shows the box before emitting Finished. It does not end its caller, so a return must follow each
// call or the chain would go on after Finished.
void BiosInstall::Fail(const QString& text)
{
    messages_.ShowError(FromQ(text), owner_);
    emit Finished();
}

void BiosInstall::OnMachine(const MameAnswer& answer)
{
    if (!answer.started) {
        Fail(ToQ(MameNotStartedText(FromQ(program_), FromQ(answer.reason))));
        return;
    }
    machine_ = ParseMachine(answer.output, settings_.system);
    // OnIdentified dereferences machine_ without a test, so the chain must not get past here while
    // it is empty.
    if (!machine_) {
        Fail(QStringLiteral("MAME does not know the system \"%1\", so it cannot say which BIOS it needs. Nothing "
                            "was copied")
                 .arg(ToQ(settings_.system)));
        return;
    }
    query_->Ask(program_, RomIdentArguments(file_), [this](const MameAnswer& identified) { OnIdentified(identified); });
}

void BiosInstall::OnIdentified(const MameAnswer& answer)
{
    if (!answer.started) {
        Fail(ToQ(MameNotStartedText(FromQ(program_), FromQ(answer.reason))));
        return;
    }
    // The verdict gets the bare file name: "/downloads/bios.zip" is judged as "bios.zip".
    const std::string name = FileNameBytes(QFileInfo(FileNameText(file_)).fileName());
    const BiosVerdict verdict = JudgeBiosFile(name, ParseRomIdent(answer.output), *machine_);
    // A file that is not this machine's BIOS is a normal outcome, told as a notice and not through
    // Fail's error box.
    if (!verdict.place) {
        messages_.ShowNotice(ToQ(verdict.refusal), owner_);
        emit Finished();
        return;
    }
    // Kept in a member because CopyInto may run only after one more answer, from OnConfig.
    place_ = *verdict.place;
    if (!settings_.biosFolder.empty()) {
        // A relative folder means the folder the program was started in.
        CopyInto(QDir::current().absoluteFilePath(FileNameText(settings_.biosFolder)));
        return;
    }
    query_->Ask(program_, ShowConfigArguments(), [this](const MameAnswer& config) { OnConfig(config); });
}

void BiosInstall::OnConfig(const MameAnswer& answer)
{
    // A MAME that did not start is treated like one that names no rompath: both leave the folder
    // list empty and end in the same message.
    const std::optional<std::string> romPath = answer.started ? ShowConfigValue(answer.output, "rompath")
                                                              : std::nullopt;
    const std::vector<std::string> folders = romPath ? SplitSearchPath(*romPath) : std::vector<std::string>();
    if (folders.empty()) {
        Fail(QStringLiteral("MAME names no ROM folder of its own (rompath), so there is nowhere to put the BIOS. "
                            "Choose its folder in Configure MAME. Nothing was copied"));
        return;
    }
    // MAME runs in its program's folder: its relative folders are that one's.
    const QDir mameFolder = QFileInfo(program_).absoluteDir();
    // Only the first folder is used. With the program at /opt/mame/mame, "roms" becomes
    // /opt/mame/roms, while an absolute folder stays as it is.
    CopyInto(mameFolder.absoluteFilePath(FileNameText(ExpandMamePath(folders.front(), Environment))));
}

void BiosInstall::CopyInto(const QString& root)
{
    const QString destination = QDir(root).absoluteFilePath(ToQ(place_.RelativeName()));
    const QString shown = Shown(destination);
    // The folder is taken from the finished destination and not from root, so a subfolder within
    // the relative name is made too. mkpath also succeeds when the folder is already there.
    const QString folder = QFileInfo(destination).absolutePath();
    if (!QDir().mkpath(folder)) {
        Fail(QStringLiteral("The folder \"%1\" could not be made. Nothing was copied").arg(Shown(folder)));
        return;
    }
    QFile source(FileNameText(file_));
    if (!source.open(QIODevice::ReadOnly)) {
        Fail(QStringLiteral("\"%1\" could not be read: %2").arg(FileNameText(file_), source.errorString()));
        return;
    }
    // Read whole before the destination is touched, so the comparison and the copy use the same
    // bytes. Choosing the very file that is already in place therefore ends as "in place" below.
    const QByteArray bytes = source.readAll();
    if (QFileInfo::exists(destination)) {
        QFile present(destination);
        // A present file that cannot be opened counts as different, so the user is asked before it
        // is replaced.
        if (present.open(QIODevice::ReadOnly) && present.readAll() == bytes) {
            messages_.ShowNotice(ToQ(BiosInPlaceText(FromQ(shown))), owner_);
            emit Finished();
            return;
        }
        // No is the default: a file in place is never replaced by a stray Enter.
        if (!messages_.Ask(ToQ(BiosReplaceQuestion(FromQ(shown))), owner_, false)) {
            emit Finished();
            return;
        }
    }
    // QSaveFile writes to a temporary file and puts it in place only at commit(), so a failed or
    // short write leaves the file that was there intact.
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        Fail(QStringLiteral("The BIOS could not be copied to \"%1\": %2").arg(shown, out.errorString()));
        return;
    }
    messages_.ShowNotice(ToQ(BiosCopiedText(place_.romName, FromQ(shown))), owner_);
    emit Finished();
}

}  // namespace zel
