// While the program runs it marks itself as running for the Windows
// installer and uninstaller, which then refuse to touch its files.
#pragma once

namespace zel {

// Leaves the mark until the process ends (Windows; nothing elsewhere). Call
// first thing in main.
void HoldRunningMark();

}  // namespace zel
