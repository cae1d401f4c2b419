#include "RunningMark.h"

namespace zel::platform {

// No installer here looks for a running copy.
void HoldRunningMark() {}

}  // namespace zel::platform
