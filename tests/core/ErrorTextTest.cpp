// System messages fetched with their inserts left in: no placeholder is ever
// shown.
#include "core/ErrorText.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(FilledInserts, TheFirstNamesTheProgramAndNoOtherIsLeft)
{
    struct Case {
        const char* message;
        const char* filled;
    };
    const Case cases[] = {
        {"Bad EXE format for %1.", "Bad EXE format for \"FunnyMu.exe\"."},       // Wine's ERROR_BAD_EXE_FORMAT
        {"%1 is not a valid Win32 application.", "\"FunnyMu.exe\" is not a valid Win32 application."},
        {"This version of %1 is not compatible.", "This version of \"FunnyMu.exe\" is not compatible."},
        {"%1!s! and %1 again", "\"FunnyMu.exe\" and \"FunnyMu.exe\" again"},      // with a format, twice
        {"for message number 0x%1 in the message file for %2.",
         "for message number 0x\"FunnyMu.exe\" in the message file for ."},   // %2: nothing to fill it with
        {"%10 is not %1", " is not \"FunnyMu.exe\""},                          // %10 is no %1
        {"%2!d! items", " items"},
        {"The system cannot find the file specified.", "The system cannot find the file specified."},
        {"100% sure, %0 and 50%", "100% sure, %0 and 50%"},                     // no inserts
        {"%!unclosed", "%!unclosed"},
        {"ends in %", "ends in %"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilledInserts(c.message, "\"FunnyMu.exe\""), c.filled) << c.message;
}

}  // namespace
}  // namespace zel
