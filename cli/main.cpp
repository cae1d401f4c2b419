// zelvani-scan: lists a ROM folder the way the program does, without a window.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "ScanFormat.h"
#include "ScanOptions.h"
#include "core/Catalogue.h"
#include "core/RomList.h"

int main(int argc, char** argv)
{
#ifdef SIGPIPE
    // A reader that went away is a failed write (exit 1), not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    using namespace zel::scan;
    const Options options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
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
