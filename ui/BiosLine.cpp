/*
 * Keeps the BIOS line up to date through a chain of questions to MAME, each asked from the handler
 * of the answer before. The check of the system itself gives the first text; the machine's
 * description then decides whether to ask about the parent, look through FunnyMu's files or stop.
 * verified_, text_ and machine_ carry earlier answers to later handlers, so the order of the
 * questions must stay as it is.
 */
#include "BiosLine.h"

#include <QFileInfo>

#include "launch/MameQuery.h"
#include "launch/QtText.h"
#include "core/MameBios.h"
#include "core/MameCommand.h"

namespace zel {

BiosLine::BiosLine(QObject* parent) : QObject(parent), query_(new MameQuery(this)) {}

void BiosLine::Stop()
{
    query_->Stop();
}

void BiosLine::Check(const QString& program, const MameSettings& settings,
                     const std::vector<std::string>& funnyMuFiles)
{
    program_ = program;
    settings_ = settings;
    funnyMuFiles_ = funnyMuFiles;
    // OnMachine leaves machine_ alone when MAME does not start, so without this reset the previous
    // system's machine would be announced again.
    machine_.reset();
    emit Said(QStringLiteral("Asking MAME whether it finds the BIOS..."));
    query_->Ask(program_, BiosCheckArguments(settings_), [this](const MameAnswer& answer) { OnVerified(answer); });
}

void BiosLine::OnVerified(const MameAnswer& answer)
{
    if (!answer.started) {
        emit Said(QStringLiteral("MAME could not be asked about the BIOS: %1").arg(answer.reason));
        return;
    }
    // The raw answer is kept because OnMachine judges it again, once the machine is known.
    verified_ = answer.output;
    text_ = ToQ(BiosCheckText(answer.exitCode, answer.output, settings_));
    emit Said(text_);
    query_->Ask(program_, ListXmlArguments(settings_.system), [this](const MameAnswer& machine) { OnMachine(machine); });
}

void BiosLine::OnMachine(const MameAnswer& answer)
{
    if (answer.started)
        machine_ = ParseMachine(answer.output, settings_.system);
    if (!machine_)
        return;
    emit MachineKnown(*machine_);
    const RomsetState state = RomsetStateOf(verified_, settings_.system);
    if (state == RomsetState::Missing && SharesAllRoms(*machine_)) {
        // Only the copy names the parent; settings_ stays with the clone, which OnParentVerified
        // still needs for its text.
        MameSettings parent = settings_;
        parent.system = machine_->cloneOf;
        query_->Ask(program_, BiosCheckArguments(parent),
                    [this](const MameAnswer& parentAnswer) { OnParentVerified(parentAnswer); });
        return;
    }
    if (state == RomsetState::Missing || state == RomsetState::Wrong)
        OfferNext(0);
}

void BiosLine::OnParentVerified(const MameAnswer& answer)
{
    const std::string text = answer.started ? CloneBiosCheckText(answer.output, settings_, machine_->cloneOf)
                                            : std::string();
    if (!text.empty()) {
        text_ = ToQ(text);
        emit Said(text_);
    }
    // A parent that is found ends the search; one that is not, or a MAME that did not start, leads
    // on to FunnyMu's files.
    if (!answer.started || RomsetStateOf(answer.output, machine_->cloneOf) != RomsetState::Found)
        OfferNext(0);
}

void BiosLine::OfferNext(std::size_t index)
{
    // The loop only skips paths that are not files; the first real one is asked about and the
    // callback carries on from there. With three entries and the first missing, 1 is asked, then 2
    // if 1 is no match. Running off the end says nothing more.
    for (; index < funnyMuFiles_.size(); ++index) {
        if (!QFileInfo(FileNameText(funnyMuFiles_[index])).isFile())
            continue;
        query_->Ask(program_, RomIdentArguments(funnyMuFiles_[index]), [this, index](const MameAnswer& answer) {
            const std::string& file = funnyMuFiles_[index];
            const std::string name = FileNameBytes(QFileInfo(FileNameText(file)).fileName());
            if (answer.started && JudgeBiosFile(name, ParseRomIdent(answer.output), *machine_).place) {
                emit Offered(file);
                emit Said(text_ + QStringLiteral("\nFunnyMu's \"%1\" is this BIOS: Install BIOS... offers it.")
                                      .arg(FileNameText(file)));
                return;
            }
            OfferNext(index + 1);
        });
        return;
    }
}

}  // namespace zel
