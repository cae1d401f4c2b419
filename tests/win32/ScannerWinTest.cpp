// zelvani-scan.exe as a Windows user starts it: the command line in UTF-16,
// folders named beyond the ANSI code page and in the verbatim form, a drive
// without its medium; it must list what the window program's scan lists for
// the same folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>
#include <windows.h>

#include "WinFiles.h"
#include "cli/ScanFormat.h"
#include "core/Catalogue.h"
#include "core/PathForm.h"
#include "core/RomList.h"
#include "core/WindowsCommandLine.h"
#include "helpers/Fixtures.h"
#include "helpers/TestFiles.h"
#include "platform/ExeDir.h"
#include "platform/WinText.h"

namespace zel {
namespace {

using platform::win::Widen;

struct ScanRun {
    DWORD exitCode = 0;
    std::string out;
};

// The scanner started by CreateProcessW, its standard output gathered.
ScanRun RunScanner(const std::vector<std::string>& args)
{
    const std::string exe = platform::ExecutablePath();
    const std::string scanner = exe.substr(0, exe.find_last_of("/\\") + 1) + ZELVANI_SCAN_RELATIVE;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, &inherit, 0) || !SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0))
        throw std::runtime_error("no pipe");
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = write;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring command = Widen(WindowsCommandLine("zelvani-scan.exe", args));
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(Widen(scanner).c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &si, &process);
    CloseHandle(write);
    if (!started) {
        CloseHandle(read);
        throw std::runtime_error("cannot start " + scanner);
    }
    ScanRun run;
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(read, buf, sizeof buf, &got, nullptr) && got > 0)
        run.out.append(buf, got);
    CloseHandle(read);
    WaitForSingleObject(process.hProcess, 60000);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return run;
}

// What the window program's scan lists for `romFolder`, as the scanner prints it.
std::string WindowProgramListing(const std::string& romFolder)
{
    std::string text;
    struct StringWriter final : scan::ByteWriter {
        std::string& text;
        explicit StringWriter(std::string& t) : text(t) {}
        bool Write(std::string_view bytes) override
        {
            text.append(bytes);
            return true;
        }
        bool Flush() override { return true; }
    } writer(text);
    scan::Out out(writer);
    scan::PrintScan(out, ScanRomFolder(romFolder, BuiltInCatalogue()), scan::Format::Tsv);
    out.Finish();
    return text;
}

std::string Backslashes(std::string path)
{
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

TEST(ScannerWin, TheMissingSeparatorIsAddedAsWindowsJoinsNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Spiele\\Cr\xC3\xA8me\\", "C:\\Spiele\\Cr\xC3\xA8me\\"},
        {"C:/Spiele/", "C:/Spiele/"},
        {"C:\\Spiele", "C:\\Spiele/"},
        {"\\\\?\\C:\\Spiele\\", "\\\\?\\C:\\Spiele\\"},
        {"\\\\?\\C:\\Spiele", "\\\\?\\C:\\Spiele\\"},  // a verbatim name takes no '/'
        {"\\\\server\\share\\roms", "\\\\server\\share\\roms/"},
        {"C:", "C:"},  // drive C's current folder, as "C:*.bin" lists it
        {"", ""},
    };
    for (const auto& [folder, prefix] : cases)
        EXPECT_EQ(FolderAsPrefix(folder), prefix) << folder;
}

// Folders named as a user types them in a console or a shortcut: beyond
// the ANSI code page (1252 has "è" but no "Ω"), with '\', with '/', with and
// without the trailing separator, and verbatim.
TEST(ScannerWin, FoldersBeyondTheCodePageAndVerbatimListWhatTheWindowProgramLists)
{
    test::TempDir dir;
    const std::string root = Backslashes(dir.path());  // "C:\...\", a full name
    std::vector<std::string> forms;
    for (const std::string name : {"Spiele\\Cr\xC3\xA8me", "\xCE\xA9mega \xE6\xB8\xB8\xE6\x88\x8F"}) {
        if (const auto sep = name.find('\\'); sep != std::string::npos)
            test::win::MakeFolder(root + name.substr(0, sep));
        test::win::MakeFolder(root + name);
        const auto soccer = test::BytesWithCRC(4096, test::kSoccerCrc);
        test::win::WriteFile(root + name + "\\Soccer.bin", std::string(soccer.begin(), soccer.end()));
        test::win::WriteFile(root + name + "\\\xC3\x9C" "ber.BIN", "no cartridge");
        for (const std::string& form : {root + name + "\\", root + name, test::win::SlashForm(root + name),
                                        "\\\\?\\" + root + name + "\\", "\\\\?\\" + root + name})
            forms.push_back(form);
    }
    const std::string listing = WindowProgramListing(test::win::SlashForm(root + "Spiele\\Cr\xC3\xA8me"));
    ASSERT_EQ(listing, WindowProgramListing(test::win::SlashForm(root + "\xCE\xA9mega \xE6\xB8\xB8\xE6\x88\x8F")));
    ASSERT_EQ(listing,
              "Name\tSize\tPlayers\tFilename\tCRC\n"
              "\t\t\t\xC3\x9C" "ber.BIN\t" + [] {
                  char crc[9];
                  std::snprintf(crc, sizeof crc, "%08X", test::ReferenceCRC32("no cartridge", 12));
                  return std::string(crc);
              }() + "\nSoccer\t12KB\t1 or 2\tSoccer.bin\t90A7438D\n");
    for (const std::string& form : forms) {
        const ScanRun run = RunScanner({"--format", "tsv", form});
        EXPECT_EQ(run.exitCode, 0u) << form;
        EXPECT_EQ(run.out, listing) << form;
    }
}

// A card reader or a CD drive without its medium: the drive is there, its
// root cannot be opened. Listed as nothing, exactly as a missing folder is
// (on Windows without the system's "no disk" box, which the programs turn
// off at their start; Wine shows none either way).
TEST(ScannerWin, ADriveWithoutItsMediumListsNothingAsAMissingFolderDoes)
{
    const char* variable = std::getenv("ZELVANI_EMPTY_DRIVE");
    if (!variable || !*variable)
        GTEST_SKIP() << "no drive without a medium: scripts/test-windows.sh makes one in Wine's prefix "
                        "(ZELVANI_EMPTY_DRIVE names it)";
    const std::string drive = variable;  // "R:"
    ASSERT_TRUE(GetLogicalDrives() & (1u << (drive[0] - 'A'))) << drive << " is no drive";
    WIN32_FIND_DATAW found;
    const HANDLE h = FindFirstFileW(Widen(drive + "\\*").c_str(), &found);
    ASSERT_EQ(h, INVALID_HANDLE_VALUE) << drive << " can be listed: it has a medium";

    test::TempDir dir;
    const ScanRun missing = RunScanner({"--format", "tsv", Backslashes(dir.file("missing\\"))});
    ASSERT_EQ(missing.exitCode, 0u);
    ASSERT_EQ(missing.out, "Name\tSize\tPlayers\tFilename\tCRC\n");
    for (const std::string& folder : {drive + "\\", drive + "/", drive + "\\ROMS\\", "\\\\?\\" + drive + "\\"}) {
        EXPECT_TRUE(ScanRomFolder(folder, BuiltInCatalogue()).rows.empty()) << folder;
        for (const char* format : {"tsv", "json"}) {
            const ScanRun run = RunScanner({"--format", format, folder});
            EXPECT_EQ(run.exitCode, 0u) << folder;
            EXPECT_EQ(run.out, RunScanner({"--format", format, Backslashes(dir.file("missing\\"))}).out) << folder;
        }
    }
}

}  // namespace
}  // namespace zel
