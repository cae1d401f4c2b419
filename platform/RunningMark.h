// The mark a running program leaves for the Windows installer and
// uninstaller, which refuse to replace or remove a copy in use.
#pragma once

namespace zel::platform {

// Windows: opens the named mutex "Global\ZelvaniUI-Running" and keeps it open
// until the process ends. Global, so that an installer for all users sees the
// copies of every session; everyone may wait on it, so that all copies share
// one mutex and the installer may open it. Nothing is reported: a program that
// cannot leave the mark still runs. Elsewhere: nothing.
void HoldRunningMark();

}  // namespace zel::platform
