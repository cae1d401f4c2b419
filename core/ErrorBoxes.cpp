/*
 * Forwards the request to the platform layer, which does the work.
 */
#include "ErrorBoxes.h"

#include "platform/ErrorMode.h"

namespace zel {

void QuietCriticalErrorBoxes()
{
    platform::FailCriticalErrorsQuietly();
}

}  // namespace zel
