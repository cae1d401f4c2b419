/*
 * Hands the core's call on to the platform layer's function of the same name.
 */
#include "RunningMark.h"

#include "platform/RunningMark.h"

namespace zel {

void HoldRunningMark()
{
    platform::HoldRunningMark();
}

}  // namespace zel
