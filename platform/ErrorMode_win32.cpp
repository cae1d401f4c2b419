#include "ErrorMode.h"

#include <windows.h>

namespace zel::platform {

// Process-wide, as Windows advises every program to do at its start: a box
// waiting for a medium would hold the scan (and the window) until answered,
// and the threads Qt starts are covered too. What else is set stays.
void FailCriticalErrorsQuietly()
{
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS);
}

}  // namespace zel::platform
