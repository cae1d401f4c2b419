// The system's own error boxes for faults a program can handle itself.
#pragma once

namespace zel::platform {

// Windows: for the whole process, on every thread, the system shows no box
// for a critical error (a drive without its medium: "There is no disk in the
// drive", a read that failed on it): the call that met it fails instead.
// Programs started from then on get the same mode from Windows (Wine hands
// none on). Elsewhere: nothing, there is no such box.
void FailCriticalErrorsQuietly();

}  // namespace zel::platform
