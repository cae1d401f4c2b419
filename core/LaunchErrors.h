// The launch's two failure tables, entering the working folder and starting
// the program, and how a system's failure code finds its text in them.
#pragma once

#include <string>

namespace zel {

// Texts of the two failure tables, by (Windows-numbered) code: entering the
// working folder, and starting the program.
std::string ChDirErrorText(int code);
std::string WinExecErrorText(int errNo);

// Windows' code for a name too long (ERROR_FILENAME_EXCED_RANGE): what a
// folder whose name is too long to start a program in fails with.
inline constexpr int kNameTooLongCode = 206;

// The text a folder that cannot become the working folder reports: the
// table's (ChDirErrorText), except for kNameTooLongCode, which says why.
std::string WorkingFolderFailureText(int code);

// The text a failed start reports: the table's text for errNo, except where
// the table has nothing useful ("No error" for 32 and above, empty for codes
// it does not list); then the system's message for the underlying errno.
std::string StartFailureText(int errNo, int systemErrno);

// errno of a failed chdir -> the code ChDirErrorText is keyed by. errno
// values without a counterpart are passed through as they are.
int ChDirCodeFromErrno(int err);
// errno of a failed exec -> the code WinExecErrorText is keyed by: 2, 3, 5,
// 8, 193 (bad exe format), or 1000 + errno for everything else.
int ErrNoFromErrno(int err);

// The system's code of a failure (Windows' own error code there, errno on
// POSIX) -> the code its table is keyed by.
int WorkingFolderFailureCode(int systemCode);
int StartFailureCode(int systemCode);

}  // namespace zel
