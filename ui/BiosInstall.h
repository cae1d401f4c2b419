// Installing a BIOS file the user chose where MAME looks for the chosen
// system's: MAME says what the machine needs (-listxml) and what the file is
// (-romident); with no BIOS folder set, its own first ROM folder
// (-showconfig's rompath) is the place. The file is copied only when it is
// the machine's BIOS, and what is there is replaced only after a Yes.
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string>

#include "Desktop.h"
#include "core/MameAnswers.h"
#include "core/MameBios.h"
#include "core/MameSettings.h"

class QWidget;

namespace zel {

class MameQuery;
struct MameAnswer;

class BiosInstall : public QObject {
    Q_OBJECT
public:
    // Boxes and questions go over `owner`, which owns it.
    BiosInstall(QWidget* owner, const Desktop& desktop);

    void Install(const QString& program, const MameSettings& settings, const std::string& file);
    bool Busy() const;
    void Stop();

signals:
    void Progress(const QString& text);
    // Whatever came of it: copied, refused, left as it was, or failed.
    void Finished();

private:
    void OnMachine(const MameAnswer& answer);
    void OnIdentified(const MameAnswer& answer);
    void OnConfig(const MameAnswer& answer);
    void CopyInto(const QString& root);
    void Fail(const QString& text);

    QWidget* owner_;
    Messages messages_;
    MameQuery* query_;
    QString program_;
    MameSettings settings_;
    std::string file_;
    std::optional<MameMachine> machine_;
    BiosPlace place_;
};

}  // namespace zel
