/*
 * Converts each argument after the program name from UTF-16 to UTF-8, keeping empty ones as empty
 * strings.
 */
#include "WideArguments.h"

#include <cwchar>
#include <windows.h>

namespace zel::scan {

std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const int length = static_cast<int>(std::wcslen(argv[i]));
        std::string utf8;
        if (length > 0) {
            // The first call only measures. Passing the length explicitly keeps the terminating
            // null out of n.
            const int n = WideCharToMultiByte(CP_UTF8, 0, argv[i], length, nullptr, 0, nullptr, nullptr);
            utf8.resize(static_cast<std::size_t>(n));
            WideCharToMultiByte(CP_UTF8, 0, argv[i], length, utf8.data(), n, nullptr, nullptr);
        }
        args.push_back(std::move(utf8));
    }
    return args;
}

}  // namespace zel::scan
