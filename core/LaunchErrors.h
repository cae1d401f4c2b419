// The launch's two failure tables, entering the working folder and starting
// the program, and how a system's failure code finds its text in them.
#pragma once

#include <string>

namespace zel {

// Texts of the two failure tables, by (Windows-numbered) code: entering the
// working folder, and starting the program.
std::string WorkingFolderTableText(int code);
std::string StartFailureTableText(int code);

// Windows' code for a name too long (ERROR_FILENAME_EXCED_RANGE): what a
// folder whose name is too long to start a program in fails with.
inline constexpr int kNameTooLongCode = 206;

// The text a folder that cannot become the working folder reports: the
// table's (WorkingFolderTableText), except for kNameTooLongCode, which says why.
std::string WorkingFolderFailureText(int code);

// The system's message for its error code (errno on POSIX), with the insert
// Windows' texts keep for the program ("Bad EXE format for %1.") filled with
// programName in quotes; empty where the system has none.
std::string SystemMessageText(int systemCode, const std::string& programName);

// The text a failed start reports: the table's text for code, except where
// the table has nothing useful ("No error" for 32 and above, empty for codes
// it does not list); then SystemMessageText for the underlying errno.
std::string StartFailureText(int code, int systemErrno, const std::string& programName);

// The system's code of a folder that cannot become the working folder ->
// the code WorkingFolderTableText is keyed by. Windows' codes are the
// table's own; on POSIX an errno value, mapped where it has a counterpart
// and passed through otherwise.
int WorkingFolderFailureCode(int systemCode);
// The system's code of a failed start -> the code StartFailureTableText is
// keyed by. Windows' codes are the table's own; on POSIX an errno value
// becomes 2, 3, 5, 8, 193 (bad exe format), or 1000 + errno for everything
// else.
int StartFailureCode(int systemCode);

}  // namespace zel
