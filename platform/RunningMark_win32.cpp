#include "RunningMark.h"

#include <windows.h>
#include <sddl.h>

namespace zel::platform {

void HoldRunningMark()
{
    // Everyone: SYNCHRONIZE, all that opening it by name asks for. With the
    // default security another user's copy could not open it, and would run
    // unseen once the first copy ended.
    PSECURITY_DESCRIPTOR everyone = nullptr;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
    if (ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;0x00100000;;;WD)", SDDL_REVISION_1,
                                                             &everyone, nullptr))
        attributes.lpSecurityDescriptor = everyone;
    // Never closed: the system closes it as the process ends.
    CreateMutexExW(&attributes, L"Global\\ZelvaniUI-Running", 0, SYNCHRONIZE);
    LocalFree(everyone);
}

}  // namespace zel::platform
