#include "Launcher.h"

#include "LaunchErrors.h"
#include "ProgramStart.h"

#include "platform/DirList.h"
#include "platform/Process.h"

namespace zel {

LaunchResult LaunchEmulator(const LaunchRequest& request)
{
    const std::string folder = FolderOrHere(ProgramFolderForm(request.emulatorFolder));
    // A missing folder reports as entering it would fail: the working
    // folder's text, not "FunnyMu.exe not found".
    if (const int err = platform::FolderUsable(folder); err != 0)
        return LaunchFailure(LaunchError::WorkingFolder, WorkingFolderFailureText(WorkingFolderFailureCode(err)));
    // Any kind of entry counts, a dangling symbolic link included.
    if (!platform::EntryExists(folder, "FunnyMu.exe"))
        return LaunchFailure(LaunchError::EmulatorMissing, kEmulatorMissingText);
    return StartProgram({request.emulatorFolder, "FunnyMu.exe", request.romFile, request.romFolder});
}

}  // namespace zel
