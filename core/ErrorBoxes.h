// The system's own error boxes, off where the program handles the fault.
#pragma once

namespace zel {

// For the rest of the run, no "no disk in the drive" box of the system (a
// card reader or a CD drive without its medium as the ROM folder): the scan
// lists nothing, as for a missing folder. Windows only; nothing elsewhere.
// Call first thing in main.
void QuietCriticalErrorBoxes();

}  // namespace zel
