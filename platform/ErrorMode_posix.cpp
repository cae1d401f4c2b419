#include "ErrorMode.h"

namespace zel::platform {

// POSIX systems report such faults as errors only.
void FailCriticalErrorsQuietly() {}

}  // namespace zel::platform
