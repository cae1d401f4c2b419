// Configure MAME's BIOS line: MAME asked whether it finds the chosen
// system's BIOS (-verifyroms), what the machine is (-listxml), for a clone
// that shares its parent's BIOS whether it finds the parent's, and, while
// the BIOS is wanted, which of FunnyMu's BIOS files it knows as this one
// (-romident). One question after the other, never waiting for one.
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "core/MameAnswers.h"
#include "core/MameSettings.h"

namespace zel {

class MameQuery;
struct MameAnswer;

class BiosLine : public QObject {
    Q_OBJECT
public:
    explicit BiosLine(QObject* parent = nullptr);

    // Asks `program` (found) about `settings`; a check under way is dropped.
    void Check(const QString& program, const MameSettings& settings, const std::vector<std::string>& funnyMuFiles);
    void Stop();

signals:
    // The line's text, as each answer comes.
    void Said(const QString& text);
    // MAME's description of the machine (its parent, ROMs, software lists).
    void MachineKnown(const MameMachine& machine);
    // A file of FunnyMu's that MAME knows as this machine's BIOS.
    void Offered(const std::string& file);

private:
    void OnVerified(const MameAnswer& answer);
    void OnMachine(const MameAnswer& answer);
    void OnParentVerified(const MameAnswer& answer);
    void OfferNext(std::size_t index);

    MameQuery* query_;
    QString program_;
    MameSettings settings_;
    std::vector<std::string> funnyMuFiles_;
    std::string verified_;  // MAME's answer on the system itself
    QString text_;
    std::optional<MameMachine> machine_;
};

}  // namespace zel
