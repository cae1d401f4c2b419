// What a session's windows ask of the desktop around them: message boxes
// and questions, the shell's "open", the end of the run and the folder and
// file pickers. Passed in, so that a run can be watched and answered whole.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <string>

#include "Messages.h"

class QWidget;

namespace zel {

// Asks the user for a folder over `owner`, starting at `start` (bytes; empty:
// the picker's own start). The folder accepted, in the system's own form, or
// nothing when cancelled.
using PickFolder =
    std::function<std::optional<std::string>(QWidget* owner, const QString& headline, const std::string& start)>;

// Asks the user for a program file over `owner`, starting at `start`
// (bytes; a file is shown chosen in its folder), offering the files that
// `filter` names (Qt's form, "Programs (*.exe)"; empty: every file). The
// file accepted, as the picker names it, or nothing when cancelled.
using PickFile = std::function<std::optional<std::string>(QWidget* owner, const QString& caption,
                                                          const std::string& start, const QString& filter)>;

struct Desktop {
    Messages messages;
    // The shell's "open"; its answer is not looked at.
    std::function<void(const QUrl&)> openUrl;
    // Ends the run (File > Exit, Escape, the main window's close).
    std::function<void()> exit;
    PickFolder pickFolder;
    PickFile pickFile;

    // Real boxes, the shell, the event loop's end and the picker window.
    Desktop();
};

}  // namespace zel
