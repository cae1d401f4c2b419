// zelvani-scan: lists a ROM folder the way the program does, without a window.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "ScanFormat.h"
#include "ScanOptions.h"
#include "core/Catalogue.h"
#include "core/ErrorBoxes.h"
#include "core/RomList.h"

#ifdef _WIN32
#include "WideArguments.h"
#endif

namespace {

int Run(const std::vector<std::string>& args)
{
    // A folder on a drive without its medium lists nothing, with no system box.
    zel::QuietCriticalErrorBoxes();
#ifdef SIGPIPE
    // A reader that went away is a failed write (exit 1), not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    using namespace zel::scan;
    const Options options = ParseOptions(args);
    if (options.action == Action::UsageError) {
        std::fputs(UsageErrorLine(options.error).c_str(), stderr);
        return 2;
    }

    StdioWriter writer(stdout);
    Out out(writer);
    if (options.action == Action::Help) {
        out.Put(HelpText());
    } else {
        const zel::Catalogue& catalogue = zel::BuiltInCatalogue();
        if (options.action == Action::Catalogue)
            PrintCatalogue(out, catalogue, options.format);
        else
            PrintScan(out, zel::ScanRomFolder(options.folder, catalogue), options.format);
    }
    if (!out.Finish()) {
        std::fputs("zelvani-scan: cannot write the output\n", stderr);
        return 1;
    }
    return 0;
}

}  // namespace

#ifdef _WIN32
// The command line in UTF-16, as Windows keeps it: the 8-bit argv holds it
// in the ANSI code page, which would make "Crème" invalid UTF-8 and "Ωmega"
// question marks. Linked with -municode.
int wmain(int argc, wchar_t** argv)
{
    return Run(zel::scan::Utf8Arguments(argc, argv));
}
#else
int main(int argc, char** argv)
{
    return Run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
