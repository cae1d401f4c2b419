// The note on how to start play that comes up beside a MAME game as it
// starts: the machine's action keys, what a keyboard cartridge does with the
// keys (and the key MAME's settings name to get its own back), and the
// cartridge's own line from MAME's hash file (found by the whole file's
// checksum). Never modal, never activated over the game, and
// asked for only after the game has been started; a box in it stops it
// coming, which the session remembers.
#pragma once

#include <QDialog>
#include <QString>
#include <map>
#include <string>
#include <vector>

#include "core/MamePlay.h"
#include "core/MameSettings.h"
#include "core/RomList.h"

class QCheckBox;
class QLabel;

namespace zel {

class MameQuery;
struct MameAnswer;

class PlayNote : public QDialog {
    Q_OBJECT
public:
    PlayNote();
    ~PlayNote() override;

    // Asks MAME (`program`) what it knows of the machine and the cartridge of
    // `row`, then shows the note beside `near` (the main window).
    void Show(const QString& program, const MameSettings& settings, const RomRow& row, QWidget* near);
    // The game did not start after all: no note, nothing more asked.
    void Cancel();

signals:
    // The user's choice in "Do not show this again", as it changes.
    void ShowingChosen(bool show);

private:
    // What MAME said of one machine, kept for the run.
    struct Known {
        std::string parent;
        std::vector<SoftwareItem> software;
        std::string uiModeKey = "Scroll Lock";
    };

    void OnMachine(const MameAnswer& answer);
    void OnConfig(const MameAnswer& answer);
    void Present(const Known& known);

    MameQuery* query_;
    QLabel* text_;
    QCheckBox* never_;
    QWidget* near_ = nullptr;
    QString program_;
    std::string system_;
    PlayNoteFacts facts_;
    std::uint32_t crc_ = 0;
    bool crcOk_ = false;
    std::vector<std::string> lists_;  // the machine's software lists, while asked
    std::string parent_;
    std::map<std::pair<QString, std::string>, Known> known_;
};

}  // namespace zel
