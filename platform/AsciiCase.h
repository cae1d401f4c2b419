// ASCII-only case folding for names: bytes outside A-Z / a-z stay as they
// are, whatever the locale. Pure code, kept in the lowest layer so that the
// platform sources and the core share it.
#pragma once

#include <cstddef>
#include <string_view>

namespace zel {

constexpr char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

static_assert(AsciiUpper('a') == 'A' && AsciiUpper('Z') == 'Z' && AsciiUpper('\xE9') == '\xE9');
static_assert(EqualNoCase("Interface", "iNTERFACE") && !EqualNoCase("a", "ab") && !EqualNoCase("\xC9", "\xE9"));

}  // namespace zel
