// Windows path names as text: kinds and roots, joins, the verbatim form of
// long names and the working folder a started program can be given. Pure
// rules, run on both systems.
#include "platform/WinPath.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zel {
namespace {

using platform::WinPathKind;

// Repeats a whole string, which std::string's fill constructor cannot do for a character of two
// bytes. Zero times gives an empty string.
std::string Repeat(const std::string& part, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += part;
    return out;
}

// The kind decides whether a name depends on the current folder or drive, and the root length
// where its removable parts begin.
TEST(WinPath, KindsAndRoots)
{
    const struct {
        const char* path;
        WinPathKind kind;
        // Counts the separator after the root if there is one: "\\server\share\" is 2 + 6 + 1 + 5
        // + 1 = 15, and 14 without the last. Under "\\?\" only a backslash counts, so "\\?\C:/emu"
        // has 6 where "\\?\C:\emu\" has 7.
        std::size_t root;
    } cases[] = {
        {"", WinPathKind::Relative, 0},
        {"emu\\", WinPathKind::Relative, 0},
        {"./", WinPathKind::Relative, 0},
        {"1:\\emu", WinPathKind::Relative, 0},  // no drive letter
        {"C:", WinPathKind::DriveRelative, 2},
        {"C:emu\\", WinPathKind::DriveRelative, 2},
        {"\\emu\\", WinPathKind::RootRelative, 1},
        {"/emu/", WinPathKind::RootRelative, 1},
        {"C:\\", WinPathKind::DriveAbsolute, 3},
        {"c:/emu", WinPathKind::DriveAbsolute, 3},
        {"\\\\server\\share\\emu\\", WinPathKind::Unc, 15},
        {"//server/share", WinPathKind::Unc, 14},
        {"\\\\server", WinPathKind::Unc, 8},
        {"\\\\?\\C:\\emu\\", WinPathKind::Verbatim, 7},
        {"\\\\?\\C:", WinPathKind::Verbatim, 6},
        {"\\\\?\\UNC\\server\\share\\emu", WinPathKind::Verbatim, 21},
        {"\\\\?\\unc\\s\\sh", WinPathKind::Verbatim, 12},
        {"\\\\?\\Volume{1}\\emu", WinPathKind::Verbatim, 14},
        {"\\\\?\\C:/emu", WinPathKind::Verbatim, 6},  // '/' is no separator there
        {"//?/C:/emu", WinPathKind::Device, 7},      // only "\\?\" is taken as it is
        {"\\\\.\\COM1", WinPathKind::Device, 8},
        {"\\\\.\\C:\\emu", WinPathKind::Device, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::WinPathKindOf(c.path), c.kind) << c.path;
        EXPECT_EQ(platform::WinRootLength(c.path), c.root) << c.path;
    }
}

// A folder that is empty, ends in a separator or is a bare drive gets nothing added. Others get
// '/', except verbatim ones: there Windows would take '/' as part of a name, so they need a
// backslash.
TEST(WinPath, JoinUsesBackslashAfterAVerbatimFolder)
{
    const struct {
        const char* folder;
        const char* joined;  // with "FunnyMu.exe"
    } cases[] = {
        {"", "FunnyMu.exe"},
        {"C:/emu", "C:/emu/FunnyMu.exe"},
        {"C:\\emu\\", "C:\\emu\\FunnyMu.exe"},
        {"C:\\emu/", "C:\\emu/FunnyMu.exe"},
        {"C:", "C:FunnyMu.exe"},  // drive C's current folder, not its root
        {"C:emu", "C:emu/FunnyMu.exe"},
        {"\\emu", "\\emu/FunnyMu.exe"},
        {"\\\\server\\share\\emu", "\\\\server\\share\\emu/FunnyMu.exe"},
        {"\\\\?\\C:\\emu", "\\\\?\\C:\\emu\\FunnyMu.exe"},
        {"\\\\?\\UNC\\server\\share\\emu", "\\\\?\\UNC\\server\\share\\emu\\FunnyMu.exe"},
        {"\\\\?\\C:\\", "\\\\?\\C:\\FunnyMu.exe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::WinJoin(c.folder, "FunnyMu.exe"), c.joined) << c.folder;
}

// Windows counts path limits in UTF-16 units, not in bytes, and the length cases of the tests
// below rest on this count.
TEST(WinPath, LengthInUtf16Characters)
{
    EXPECT_EQ(platform::Utf16Length(""), 0u);
    EXPECT_EQ(platform::Utf16Length("C:\\emu"), 6u);
    EXPECT_EQ(platform::Utf16Length("\xC3\x96rdner"), 6u);            // Ö: two bytes, one character
    EXPECT_EQ(platform::Utf16Length("\xE6\xB8\xB8\xE6\x88\x8F"), 2u);  // 游戏
    EXPECT_EQ(platform::Utf16Length("\xF0\x9F\x90\xA2.bin"), 6u);      // a turtle: a surrogate pair
}

TEST(WinPath, LongNamesTakeTheVerbatimForm)
{
    // With "C:\" in front this makes 3 + 244 = 247 characters, the longest name expected back
    // unchanged; one more letter brings the prefix.
    const std::string a = Repeat("a", 244);
    const std::string o = Repeat("\xC3\x96", 244);  // 244 characters, 488 bytes
    // In the verbatim form slashes have to become backslashes, since Windows no longer converts
    // them. For a UNC name "\\?\UNC\" takes the place of the two leading separators. The row with
    // 244 two-byte characters has 491 bytes but 247 characters, so counting bytes would prefix it
    // wrongly. Names that are not full stay as they are at any length, because the prefix switches
    // off the resolving they still need.
    const struct {
        const char* what;
        std::string full, form;
    } cases[] = {
        {"short, as it is", "C:/emu/x.bin", "C:/emu/x.bin"},
        {"247 characters, as it is", "C:\\" + a, "C:\\" + a},
        {"248 characters", "C:/" + a + "b", "\\\\?\\C:\\" + a + "b"},
        {"counted in UTF-16 characters", "C:\\" + o, "C:\\" + o},
        {"one more beyond ASCII", "C:\\" + o + "\xC3\x96", "\\\\?\\C:\\" + o + "\xC3\x96"},
        {"UNC", "\\\\srv\\share/" + a, "\\\\?\\UNC\\srv\\share\\" + a},
        {"UNC with slashes", "//srv/share/" + a, "\\\\?\\UNC\\srv\\share\\" + a},
        {"short UNC", "\\\\srv\\share\\emu", "\\\\srv\\share\\emu"},
        {"verbatim already", "\\\\?\\C:\\" + a + a, "\\\\?\\C:\\" + a + a},
        {"a device name", "\\\\.\\C:\\" + a, "\\\\.\\C:\\" + a},
        {"not full: resolved first", "emu\\" + a, "emu\\" + a},
        {"root-relative: resolved first", "\\" + a + a, "\\" + a + a},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::WinLongPathForm(c.full), c.form) << c.what;
}

// Dropping "\\?\" hands the name back to Windows' usual clean-up, which strips dots and blanks at
// the end of a part, resolves "." and ".." and splits at '/'. A name that this would change has to
// keep its prefix, and so does a volume, which has no drive letter to fall back on. Names without
// the prefix come back untouched.
TEST(WinPath, PlainSpellingWhereItNamesTheSame)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\\\\?\\C:\\Emu\\", "C:\\Emu\\"},
        {"\\\\?\\c:", "c:"},
        {"\\\\?\\UNC\\srv\\share\\Emu", "\\\\srv\\share\\Emu"},
        {"\\\\?\\C:\\Emu.\\x", "\\\\?\\C:\\Emu.\\x"},  // plain, "Emu." would be "Emu"
        {"\\\\?\\C:\\Emu \\", "\\\\?\\C:\\Emu \\"},
        {"\\\\?\\C:\\a\\.\\b", "\\\\?\\C:\\a\\.\\b"},
        {"\\\\?\\C:\\a/b", "\\\\?\\C:\\a/b"},  // one part, that plain would split
        {"\\\\?\\Volume{1}\\Emu", "\\\\?\\Volume{1}\\Emu"},
        {"C:\\Emu", "C:\\Emu"},
        {"\\\\srv\\share", "\\\\srv\\share"},
        {"//?/C:/Emu", "//?/C:/Emu"},
    };
    for (const auto& [full, plain] : cases)
        EXPECT_EQ(platform::WinPlainForm(full), plain) << full;
}

TEST(WinPath, WhatAStartTakesForTheProgramAndItsWorkingFolder)
{
    // The longest working folder accepted, a trailing backslash not counted: "C:\" + 255 + "\" has
    // 259 characters and still passes, while 259 without one is refused.
    const std::string fits = Repeat("a", 255);  // "C:\" + 255: 258 characters
    const struct {
        const char* what;
        std::string full;
        // nullopt means that no usable form exists, which is different from a name returned
        // unchanged.
        std::optional<std::string> form;  // as a working folder
    } cases[] = {
        {"plain", "C:\\emu", "C:\\emu"},
        {"plain, trailing backslash", "C:\\emu\\", "C:\\emu\\"},
        {"drive root", "C:\\", "C:\\"},
        {"verbatim drive name", "\\\\?\\C:\\emu\\", "C:\\emu\\"},
        {"verbatim UNC name", "\\\\?\\UNC\\srv\\sh\\emu", "\\\\srv\\sh\\emu"},
        {"UNC", "\\\\srv\\sh\\emu", "\\\\srv\\sh\\emu"},
        {"a part ending in a dot stays verbatim", "\\\\?\\C:\\emu.\\x", "\\\\?\\C:\\emu.\\x"},
        {"a part ending in a blank stays verbatim", "\\\\?\\C:\\emu \\x", "\\\\?\\C:\\emu \\x"},
        {"a step stays verbatim", "\\\\?\\C:\\a\\..\\b", "\\\\?\\C:\\a\\..\\b"},
        {"a volume stays verbatim", "\\\\?\\Volume{1}\\emu", "\\\\?\\Volume{1}\\emu"},
        {"258 characters", "C:\\" + fits, "C:\\" + fits},
        {"258 and the trailing backslash", "C:\\" + fits + "\\", "C:\\" + fits + "\\"},
        {"259 characters", "C:\\" + fits + "b", std::nullopt},
        {"verbatim, 258 in its plain spelling", "\\\\?\\C:\\" + fits, "C:\\" + fits},
        {"verbatim, 259 in its plain spelling", "\\\\?\\C:\\" + fits + "b", std::nullopt},
        {"too long, kept verbatim", "\\\\?\\C:\\" + fits + ".", std::nullopt},
    };
    // The length is measured after the prefix is dropped: "\\?\C:\" + 255 has 262 characters, but
    // its plain spelling has 258 and fits. With a dot at the end the prefix must stay, and the
    // name is then too long in any spelling.
    for (const auto& c : cases)
        EXPECT_EQ(platform::WinStartForm(c.full, platform::kWinWorkingFolderLimit), c.form) << c.what;

    // The program's own name may have one character more; a trailing '\' is
    // not one a program's name has.
    const std::string program = "C:\\" + fits + "b";
    // 3 + 255 + 1 = 259 characters pass here, plain or with the prefix that is dropped first; the
    // 260 of the last check do not.
    EXPECT_EQ(platform::WinStartForm(program, platform::kWinProgramNameLimit), program);
    EXPECT_EQ(platform::WinStartForm("\\\\?\\" + program, platform::kWinProgramNameLimit), program);
    EXPECT_EQ(platform::WinStartForm(program + "c", platform::kWinProgramNameLimit), std::nullopt);
}

}  // namespace
}  // namespace zel
