/*
 * Turns the failure of entering a working folder or starting a program into text for the user. It
 * takes two steps: a code function puts the system's failure code into the numbering of the
 * tables, then a text function looks the result up. For a start, the untranslated system code has
 * to be kept too, because the text falls back on the system's own message where the table is of no
 * help.
 */
#include "LaunchErrors.h"

#include "ErrorText.h"

#include "platform/Process.h"

#include <cerrno>

namespace zel {

std::string WorkingFolderTableText(int code)
{
    switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    default: return "I/O error " + std::to_string(code);
    }
}

std::string WorkingFolderFailureText(int code)
{
    // Asked before the table, which would only say "I/O error 206".
    if (code == kNameTooLongCode)
        return "The folder's name is too long for Windows to start a program in it";
    return WorkingFolderTableText(code);
}

std::string StartFailureTableText(int code)
{
    switch (code) {
    case -1: return "No execution";
    case 0: return "System was out of memory, executable file was corrupt, or relocations were invalid";
    case 2: return "File was not found";
    case 3: return "Path was not found";
    case 5: return "Attempt was made to dynamically link to a task, or there was a sharing or network-protection error";
    case 6: return "Library required separate data segments for each task";
    case 8: return "There was insufficient memory to start the application";
    case 10: return "Windows version was incorrect";
    case 11: return "Executable file was invalid. Either it was not a Windows application or there was an error in the .EXE image";
    case 12: return "Application was designed for a different operating system";
    case 13: return "Application was designed for MS-DOS 4.0";
    case 14: return "Type of executable file was unknown";
    case 15: return "Attempt was made to load a real-mode application (developed for an earlier version of Windows)";
    case 16: return "Attempt to load second instance of an executable containing multiple data segments not marked read-only";
    case 19: return "Attempt was made to load a compressed executable file. The file must be decompressed before it can be loaded";
    case 20: return "Dynamic-link library (DLL) file was invalid. One of the DLLs required to run this application was corrupt";
    case 21: return "Application requires 32-bit extensions";
    // Codes below 32 that are not listed, such as 1 or 4, give an empty text. StartFailureText
    // relies on both answers here to tell that it must look elsewhere.
    default: return code >= 32 ? "No error" : "";
    }
}

std::string SystemMessageText(int systemCode, const std::string& programName)
{
    return FilledInserts(platform::SystemErrorMessage(systemCode), "\"" + programName + "\"");
}

std::string StartFailureText(int code, int systemErrno, const std::string& programName)
{
    std::string text = StartFailureTableText(code);
    // "No error" and an empty box tell the user nothing about a failure.
    if (code >= 32 || text.empty()) {
        // An errno of 0 names no failure, so its message is not asked for. Code 193 with errno 0
        // ends as "System error 193".
        text = systemErrno != 0 ? SystemMessageText(systemErrno, programName) : std::string();
        if (text.empty())
            text = "System error " + std::to_string(code);
    }
    return text;
}

#ifdef _WIN32
// Windows reports its own error codes, the ones both tables are keyed by.
int WorkingFolderFailureCode(int systemCode)
{
    return systemCode;
}

int StartFailureCode(int systemCode)
{
    return systemCode;
}
#else
// Several errno values may share one code: EMFILE and ENFILE both become 4, "Too many open files".
// An EIO of 5 leaves as 1005 and reads "I/O error 1005".
int WorkingFolderFailureCode(int err)
{
    switch (err) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM: return 5;
    default:
        // The errno value itself, unless it would read as one of the codes
        // above (EIO is 5 on Linux, and is no access problem).
        return err >= 2 && err <= 5 ? 1000 + err : err;
    }
}

// Adding 1000 lifts an unlisted errno past 32, clear of the table's own entries: 7 becomes 1007,
// not an unlisted code 7. StartFailureText then shows the system's message for the errno.
int StartFailureCode(int err)
{
    switch (err) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EACCES:
    case EPERM: return 5;
    case ENOMEM: return 8;
    case ENOEXEC: return 193;  // Windows' "not a valid application"
    default: return 1000 + err;
    }
}
#endif

}  // namespace zel
