// Full folder names on Windows: each form the system accepts resolved as it
// resolves it, the one the folder picker looks for.
#include <gtest/gtest.h>

#include <string>

#include "WinFiles.h"
#include "core/PathForm.h"
#include "helpers/TestFiles.h"

namespace zel {
namespace {

using test::win::SlashForm;

TEST(FullFolderNameWin, EveryLocalForm)
{
    test::TempDir dir;
    const std::string folder = dir.file("Emu \xC3\x96rdner/");
    test::win::MakeFolder(folder);
    for (const auto& form : test::win::LocalNames(folder)) {
        test::win::NameContext context(form);
        EXPECT_EQ(SlashForm(FullFolderName(form.name)), SlashForm(folder)) << form.what << ": " << form.name;
    }
}

TEST(FullFolderNameWin, UncForms)
{
    test::win::UncShare share;
    if (!share.ok())
        GTEST_SKIP() << "no share to name: these run under Wine, which serves \\\\server\\share from its "
                        "prefix's dosdevices\\unc folder";
    for (const auto& form : share.Names("Emu\\"))
        EXPECT_EQ(SlashForm(FullFolderName(form.name)), SlashForm(share.Unc("Emu\\"))) << form.what;
}

}  // namespace
}  // namespace zel
