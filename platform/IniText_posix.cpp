/*
 * Passes text through unchanged in both directions, so the conversion to file bytes cannot fail.
 */
#include "IniText.h"

namespace zel::platform {

std::string IniTextToUtf8(const std::string& bytes)
{
    return bytes;
}

bool Utf8ToIniText(const std::string& utf8, std::string& bytes)
{
    bytes = utf8;
    return true;
}

std::string IniTextCharset()
{
    return "the file's bytes";
}

}  // namespace zel::platform
