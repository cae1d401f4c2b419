#include "Fixtures.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/WinText.h"
#endif

namespace zel::test {

std::string WriteFailureReason(WriteFailure why)
{
#ifdef _WIN32
    // Windows turns a folder away as it does a file it may not write.
    switch (why) {
    case WriteFailure::NoFolder:
        return platform::win::ErrorMessage(ERROR_PATH_NOT_FOUND);
    case WriteFailure::Immutable:
    case WriteFailure::FolderInPlace:
        return platform::win::ErrorMessage(ERROR_ACCESS_DENIED);
    }
#else
    switch (why) {
    case WriteFailure::NoFolder:
        return "No such file or directory";
    case WriteFailure::Immutable:
        return "Operation not permitted";
    case WriteFailure::FolderInPlace:
        return "Is a directory";
    }
#endif
    return {};
}

}  // namespace zel::test
