// The INI files on Windows: ANSI code page in the file (UTF-8 in one that
// carries the UTF-8 mark, UTF-16 in one with the UTF-16 LE mark, compared
// with Windows' own profile functions), UTF-8 inside; the read-only
// attribute; names beyond ASCII; hard links; two copies writing at once.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <string>
#include <vector>
#include <windows.h>

#include "WinFiles.h"
#include "core/Ini.h"
#include "core/PathForm.h"
#include "helpers/TestFiles.h"
#include "platform/AsciiCase.h"
#include "platform/ExeDir.h"
#include "platform/FileSystem.h"
#include "platform/WinText.h"

namespace zel {
namespace {

using test::TempDir;

// The cases below spell their bytes in Windows-1252, the ANSI code page of
// Western European systems (the test command runs Wine in such a locale).
bool Western()
{
    return GetACP() == 1252;
}

TEST(IniWin, ValuesAreStoredInTheAnsiCodePage)
{
    if (!Western())
        GTEST_SKIP() << "ANSI code page is " << GetACP() << ", the cases are written for 1252";
    TempDir dir;
    const std::string ini = dir.file("Zelvani.ini");
    IniWriteString(ini, "Interface", "rompath", "C:/Spiele/\xC3\x9C" "ber/");  // C:/Spiele/Über/
    EXPECT_EQ(test::win::ReadFile(ini), "[Interface]\r\nrompath=C:/Spiele/\xDC" "ber/\r\n");
    EXPECT_EQ(IniReadString(ini, "interface", "ROMPATH", ""), "C:/Spiele/\xC3\x9C" "ber/");

    // As an 8-bit program (the emulator) writes it: "é" is one byte, 0xE9.
    const std::string funnyMu = dir.file("FunnyMu.ini");
    test::win::WriteFile(funnyMu, "[ROMs]\r\nrompath=D:\\Cartouches \xE9t\xE9\r\n");
    EXPECT_EQ(IniReadString(funnyMu, "ROMs", "rompath", ""), "D:\\Cartouches \xC3\xA9t\xC3\xA9");
}

TEST(IniWin, AValueTheCodePageCannotHoldIsRefusedAndNothingIsWritten)
{
    if (!Western())
        GTEST_SKIP() << "ANSI code page is " << GetACP() << ", the cases are written for 1252";
    const std::vector<std::string> values = {
        "C:/\xE6\xB8\xB8\xE6\x88\x8F/",  // C:/游戏/: not in the code page at all
        "C:/B\xC5\x91r\xC3\xB6nd/",      // C:/Bőrönd/: "ő" would best-fit to "o", another folder
    };
    for (const auto& value : values) {
        TempDir dir;
        const std::string ini = dir.file("Zelvani.ini");
        const std::string before = "[Interface]\r\nrompath=ROMS/\r\n";
        test::win::WriteFile(ini, before);
        try {
            IniWriteString(ini, "Interface", "rompath", value);
            ADD_FAILURE() << "stored " << value;
        } catch (const IniWriteError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Unable to write to " + ini + "\ncode page 1252 cannot represent \"" + value + "\"");
        }
        EXPECT_EQ(test::win::ReadFile(ini), before);
        EXPECT_EQ(test::ListDir(dir.path()), std::vector<std::string>{"Zelvani.ini"});
    }
}

// Editors save UTF-8 with a byte-order mark: such a file is read and written
// as UTF-8 and keeps its mark, whatever the code page; any other file stays
// in the code page.
TEST(IniWin, FileWithTheUtf8MarkIsReadAndWrittenAsUtf8)
{
    if (!Western())
        GTEST_SKIP() << "ANSI code page is " << GetACP() << ", the cases are written for 1252";
    const std::string bom = "\xEF\xBB\xBF";
    const std::string ueber = "C:/Spiele/\xC3\x9C" "ber/";  // C:/Spiele/Über/
    // C:/Παιχνίδια/
    const std::string greek = "C:/\xCE\xA0\xCE\xB1\xCE\xB9\xCF\x87\xCE\xBD\xCE\xAF\xCE\xB4\xCE\xB9\xCE\xB1/";
    struct Case {
        const char* what;
        std::string before, read;  // the file, and what its rompath reads
        std::string value, after;  // the value written, and the file then
    };
    const Case cases[] = {
        {"mark, value beyond ASCII", bom + "[Interface]\r\nrompath=C:/Jeux/\xC3\x89t\xC3\xA9/\r\n",
         "C:/Jeux/\xC3\x89t\xC3\xA9/", ueber, bom + "[Interface]\r\nrompath=" + ueber + "\r\n"},
        {"mark, value no ANSI code page holds", bom + "[Interface]\r\nrompath=ROMS/\r\n", "ROMS/", greek,
         bom + "[Interface]\r\nrompath=" + greek + "\r\n"},
        {"no mark", "[Interface]\r\nrompath=C:/Jeux/\xC9t\xE9/\r\n", "C:/Jeux/\xC3\x89t\xC3\xA9/", ueber,
         "[Interface]\r\nrompath=C:/Spiele/\xDC" "ber/\r\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string ini = dir.file("Zelvani.ini");
        test::win::WriteFile(ini, c.before);
        EXPECT_EQ(IniReadString(ini, "Interface", "rompath", ""), c.read) << c.what;
        IniWriteString(ini, "Interface", "rompath", c.value);
        EXPECT_EQ(test::win::ReadFile(ini), c.after) << c.what;
        EXPECT_EQ(IniReadString(ini, "Interface", "rompath", ""), c.value) << c.what;
    }
}

// What the system's own profile functions read, as the emulator reads its
// file; their cache flushed first, so the file is read as it is now.
std::string ProfileRead(const std::string& file, const std::string& section, const std::string& key)
{
    const std::wstring name = platform::win::Widen(file);
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, name.c_str());
    std::wstring value(4096, L'\0');
    const DWORD n = GetPrivateProfileStringW(platform::win::Widen(section).c_str(), platform::win::Widen(key).c_str(),
                                             L"<default>", value.data(), static_cast<DWORD>(value.size()), name.c_str());
    value.resize(n);
    return platform::win::Narrow(value);
}

void ProfileWrite(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value)
{
    ASSERT_TRUE(WritePrivateProfileStringW(platform::win::Widen(section).c_str(), platform::win::Widen(key).c_str(),
                                           platform::win::Widen(value).c_str(), platform::win::Widen(file).c_str()));
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, platform::win::Widen(file).c_str());
}

using Key = std::pair<std::string, std::string>;  // section, key

struct Utf16Case {
    const char* what;
    std::u16string content;  // after the mark
    std::vector<Key> probes;
    std::string section, key, value;  // one write, by us and then by the system
};

// Notepad's "Unicode" and PowerShell 5.1's '>' save UTF-16 LE with its mark;
// the system's profile functions read and write such a file in UTF-16 (and
// FunnyMu with them). Ours must read what they read, and each must read
// what the other wrote.
TEST(IniWin, Utf16FileReadsAndWritesAsTheSystemsProfileFunctions)
{
    const std::string creme = "C:/Spiele/Cr\xC3\xA8me/";                   // C:/Spiele/Crème/
    const std::string omega = "D:\\\xCE\xA9mega\\\xE6\xB8\xB8\xE6\x88\x8F\\";  // D:\Ωmega\游戏\ (no ANSI page holds it)
    const std::vector<Key> zelvani = {{"Interface", "rompath"}, {"interface", "FUNNYMUPATH"}, {"Interface", "firstrun"},
                                      {"Interface", "missing"}, {"Other", "rompath"}};
    const Utf16Case cases[] = {
        {"Zelvani.ini as Notepad saves it", u"[Interface]\r\nrompath=C:/Spiele/Cr\u00E8me/\r\nfunnymupath=./\r\nfirstrun=0\r\n",
         zelvani, "Interface", "rompath", omega},
        {"names case-blind, blanks around '=', quotes",
         u"; settings\r\n[INTERFACE]\r\nRomPath = \"ROMS/\" \r\nFunnyMuPath\t=\t'./'\r\n", zelvani, "interface",
         "funnymupath", creme},
        {"LF and CR line ends", u"[Interface]\nrompath=R/\r[Other]\rrompath=\U0001F3AE\n", zelvani, "Other", "new",
         omega},
        {"first duplicate key and section", u"[Interface]\r\nrompath=1\r\nROMPATH=2\r\n[interface]\r\nfirstrun=0\r\n",
         zelvani, "Interface", "rompath", "3"},
        {"FunnyMu.ini, a new section",
         u"[Bios]\r\npath=BIOS/\r\nusebios=bios_cv\r\n\r\n[Video]\r\nmode=windowed\r\n",
         {{"Bios", "path"}, {"BIOS", "USEBIOS"}, {"Video", "mode"}, {"ROMs", "path"}}, "ROMs", "path", creme},
    };
    for (const Utf16Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string ini = dir.file("t.ini");
        test::win::WriteFile(ini, test::Utf16LeFile(c.content));
        std::vector<Key> probes = c.probes;
        probes.emplace_back(c.section, c.key);
        const auto written = [&](const Key& k) { return EqualNoCase(k.first, c.section) && EqualNoCase(k.second, c.key); };
        const auto expectSameReads = [&](const char* when) {
            for (const auto& [section, key] : probes)
                EXPECT_EQ(IniReadString(ini, section, key, "<default>"), ProfileRead(ini, section, key))
                    << when << ": " << section << "/" << key;
        };
        expectSameReads("as saved");
        std::vector<std::string> before;
        for (const auto& [section, key] : probes)
            before.push_back(ProfileRead(ini, section, key));

        IniWriteString(ini, c.section, c.key, c.value);
        EXPECT_EQ(test::win::ReadFile(ini).substr(0, 2), "\xFF\xFE");
        EXPECT_EQ(ProfileRead(ini, c.section, c.key), c.value) << "the system does not read our write";
        for (std::size_t i = 0; i < probes.size(); ++i)
            if (!written(probes[i])) {
                EXPECT_EQ(ProfileRead(ini, probes[i].first, probes[i].second), before[i])
                    << "our write changed " << probes[i].first << "/" << probes[i].second;
            }
        expectSameReads("after our write");

        ProfileWrite(ini, c.section, c.key, creme + "2/");
        EXPECT_EQ(IniReadString(ini, c.section, c.key, ""), creme + "2/") << "we do not read the system's write";
        expectSameReads("after the system's write");
    }
}

TEST(IniWin, ReadOnlyFileIsRefusedForWriting)
{
    TempDir dir;
    const std::string ini = dir.file("FunnyMu.ini");
    const std::string before = "[Video]\r\nfullscreen=0\r\n";
    test::win::WriteFile(ini, before);
    test::win::SetAttribute(ini, FILE_ATTRIBUTE_READONLY, true);
    try {
        IniWriteString(ini, "Video", "fullscreen", "1");
        ADD_FAILURE() << "wrote a read-only file";
    } catch (const IniWriteError& e) {
        // In the system's words, as opening it for writing says.
        EXPECT_EQ(std::string(e.what()),
                  "Unable to write to " + ini + "\n" + platform::win::ErrorMessage(ERROR_ACCESS_DENIED));
    }
    EXPECT_EQ(IniReadString(ini, "Video", "fullscreen", ""), "0");  // still readable
    test::win::SetAttribute(ini, FILE_ATTRIBUTE_READONLY, false);
    EXPECT_EQ(test::win::ReadFile(ini), before);
    EXPECT_EQ(test::ListDir(dir.path()), std::vector<std::string>{"FunnyMu.ini"});
}

TEST(IniWin, FileInAFolderBeyondAsciiIsReplacedWhole)
{
    TempDir dir;
    const std::string folder = dir.file("\xE6\xB8\xB8\xE6\x88\x8F \xC3\x9C" "ber/");  // "游戏 Über/"
    test::win::MakeFolder(folder);
    const std::string ini = folder + "Zelvani.ini";
    test::win::WriteFile(ini, "; mine\r\n[Interface]\r\nrompath=ROMS/\r\nfirstrun=1\r\n");
    IniWriteInteger(ini, "Interface", "firstRun", 0);
    IniWriteString(ini, "Interface", "funnymupath", "./");
    EXPECT_EQ(test::win::ReadFile(ini),
              "; mine\r\n[Interface]\r\nrompath=ROMS/\r\nfirstrun=0\r\nfunnymupath=./\r\n");
    EXPECT_EQ(IniReadInteger(ini, "Interface", "firstrun", 1), 0);
    EXPECT_EQ(test::ListDir(folder), std::vector<std::string>{"Zelvani.ini"});
}

TEST(IniWin, HardLinkedFileKeepsItsOtherName)
{
    TempDir dir;
    const std::string ini = dir.file("FunnyMu.ini");
    const std::string other = dir.file("other-name.ini");
    test::win::WriteFile(ini, "[Bios]\r\nbiosfile=a.rom\r\n");
    ASSERT_TRUE(CreateHardLinkW(platform::win::Widen(other).c_str(), platform::win::Widen(ini).c_str(), nullptr));
    IniWriteString(ini, "Bios", "biosfile", "b.rom");
    EXPECT_EQ(test::win::ReadFile(other), "[Bios]\r\nbiosfile=b.rom\r\n");
    EXPECT_EQ(test::win::ReadFile(ini), "[Bios]\r\nbiosfile=b.rom\r\n");
}

// Written in place (a replace would part the two names) over more than a
// block, growing and then shrinking: the file ends exactly at the new text,
// whatever was claimed or padded on the way.
TEST(IniWin, HardLinkedFileGrowsAndShrinksToExactlyTheNewText)
{
    TempDir dir;
    const std::string ini = dir.file("FunnyMu.ini");
    const std::string other = dir.file("other-name.ini");
    std::string notes = "[Notes]\r\n";
    for (int i = 0; i < 120; ++i)
        notes += "line" + std::to_string(i) + "=a line the write must keep as it is\r\n";
    const auto contentWith = [&](const std::string& v) { return "[Bios]\r\nbiosfile=" + v + "\r\n" + notes; };
    test::win::WriteFile(ini, contentWith("a.rom"));
    ASSERT_TRUE(CreateHardLinkW(platform::win::Widen(other).c_str(), platform::win::Widen(ini).c_str(), nullptr));
    for (const std::string& value : {"C:/" + std::string(6000, 'b') + ".rom", std::string("c.rom")}) {
        IniWriteString(ini, "Bios", "biosfile", value);
        const std::string now = test::win::ReadFile(ini);
        EXPECT_TRUE(now == contentWith(value)) << value.size() << "-byte value: " << now.size() << " bytes";
        EXPECT_EQ(test::win::ReadFile(other), now);
    }
}

// A running ini-write-keys (tests/win32/writer), held at its start until
// Go() ends its standard input.
class KeyWriter {
public:
    KeyWriter(const std::string& ini, const std::string& prefix, int count)
    {
        const std::string exe = platform::ExecutablePath();
        const std::string writer = exe.substr(0, exe.find_last_of("/\\") + 1) + "ini-write-keys.exe";
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE read = nullptr;
        if (!CreatePipe(&read, &go_, &inherit, 0) || !SetHandleInformation(go_, HANDLE_FLAG_INHERIT, 0))
            throw std::runtime_error("no pipe");
        STARTUPINFOW si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = read;
        si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        std::wstring command = L"\"" + platform::win::Widen(writer) + L"\" \"" + platform::win::Widen(ini)
            + L"\" Keys " + platform::win::Widen(prefix) + L" " + std::to_wstring(count);
        const bool started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                            &si, &process_);
        CloseHandle(read);
        if (!started)
            throw std::runtime_error("cannot start " + writer);
        CloseHandle(process_.hThread);
    }
    ~KeyWriter()
    {
        Go();
        if (WaitForSingleObject(process_.hProcess, 120000) != WAIT_OBJECT_0)
            TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hProcess);
    }
    KeyWriter(const KeyWriter&) = delete;
    KeyWriter& operator=(const KeyWriter&) = delete;

    void Go()
    {
        if (go_)
            CloseHandle(go_);
        go_ = nullptr;
    }
    // The exit code, or -1 when it did not end within two minutes.
    long Wait()
    {
        DWORD code = 0;
        if (WaitForSingleObject(process_.hProcess, 120000) != WAIT_OBJECT_0
            || !GetExitCodeProcess(process_.hProcess, &code))
            return -1;
        return static_cast<long>(code);
    }

private:
    HANDLE go_ = nullptr;
    PROCESS_INFORMATION process_{};
};

// Each write reads, edits and replaces the file: two copies writing at once
// must still keep every key either wrote, in a new file and in a UTF-16 one.
TEST(IniWin, TwoCopiesWritingAtOnceKeepEachOthersKeys)
{
    constexpr int kKeys = 300;
    for (const bool utf16 : {false, true}) {
        SCOPED_TRACE(utf16 ? "UTF-16 file" : "no file yet");
        TempDir dir;
        const std::string ini = dir.file("Zelvani.ini");
        if (utf16)
            test::win::WriteFile(ini, test::Utf16LeFile(u"[Interface]\r\nrompath=\u03A9mega/\r\n"));
        KeyWriter a(ini, "a", kKeys), b(ini, "b", kKeys);
        a.Go();
        b.Go();
        EXPECT_EQ(a.Wait(), 0) << "a write failed";
        EXPECT_EQ(b.Wait(), 0) << "a write failed";
        int kept = 0;
        for (const char* prefix : {"a", "b"})
            for (int i = 0; i < kKeys; ++i)
                kept += IniReadInteger(ini, "Keys", prefix + std::to_string(i), -1) == i;
        EXPECT_EQ(kept, 2 * kKeys);
        if (utf16) {
            EXPECT_EQ(ProfileRead(ini, "Keys", "b299"), "299");
            EXPECT_EQ(IniReadString(ini, "Interface", "rompath", ""), "\xCE\xA9mega/");
        }
        EXPECT_EQ(test::ListDir(dir.path()), std::vector<std::string>{"Zelvani.ini"});
    }
}

// A folder setting goes into the file in a form the file can hold: the 8.3
// short name stands in for a long name the code page lacks, never '?'.
TEST(IniWin, AFolderTheCodePageCannotHoldIsStoredByItsShortName)
{
    if (!Western())
        GTEST_SKIP() << "ANSI code page is " << GetACP() << ", the cases are written for 1252";
    TempDir dir;
    const std::string ansi = dir.file("ansi.ini");
    const std::string marked = dir.file("marked.ini");
    test::win::WriteFile(ansi, "[Interface]\r\n");
    test::win::WriteFile(marked, "\xEF\xBB\xBF[Interface]\r\n");
    const std::string latin = dir.file("\xC3\x89mulateurs");                           // Émulateurs
    const std::string greek = dir.file("\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC");  // Ελληνικά
    test::win::MakeFolder(latin);
    test::win::MakeFolder(greek);

    EXPECT_EQ(StorableFolder(ansi, latin + "/"), latin + "/");
    EXPECT_EQ(StorableFolder(marked, greek + "/"), greek + "/");  // UTF-8 holds it
    EXPECT_EQ(StorableFolder(ansi, greek + "-missing/"), greek + "-missing/");  // left for the write to refuse

    for (const std::string& form : {greek + "/", greek + "\\", greek}) {
        const std::string stored = StorableFolder(ansi, form);
        EXPECT_TRUE(IniCanRepresent(ansi, stored)) << stored;
        EXPECT_EQ(stored.find('?'), std::string::npos) << stored;
        const bool trailing = form.back() == '/' || form.back() == '\\';
        if (trailing)
            EXPECT_EQ(stored.back(), form.back()) << stored;  // the same trailing separator
        else
            EXPECT_TRUE(stored.back() != '/' && stored.back() != '\\') << stored;
        const DWORD attributes = GetFileAttributesW(platform::win::Widen(stored).c_str());
        EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << stored;
        IniWriteString(ansi, "Interface", "rompath", stored);
        EXPECT_EQ(IniReadString(ansi, "Interface", "rompath", ""), stored);
    }
}

// A settings file in a folder named in each form Windows accepts: written
// and read through that name, the one file beside nothing else.
void ExpectOneFileThroughEveryForm(const std::string& folder, const std::vector<test::win::FolderName>& forms)
{
    for (const auto& form : forms) {
        SCOPED_TRACE(form.what + ": " + form.name);
        {
            test::win::NameContext context(form);
            IniWriteString(form.name + "FunnyMu.ini", "ROMs", "path", form.what);
            EXPECT_EQ(IniReadString(form.name + "FunnyMu.ini", "ROMs", "path", ""), form.what);
        }
        EXPECT_EQ(test::win::ReadFile(folder + "FunnyMu.ini"), "[ROMs]\r\npath=" + form.what + "\r\n");
        EXPECT_EQ(test::ListDir(folder), std::vector<std::string>{"FunnyMu.ini"});
    }
}

TEST(IniWin, EveryLocalFormOfTheFolder)
{
    TempDir dir;
    const std::string folder = dir.file("Emu \xC3\x9C" "ber/");
    test::win::MakeFolder(folder);
    ExpectOneFileThroughEveryForm(folder, test::win::LocalNames(folder));
}

TEST(IniWin, UncFormsOfTheFolder)
{
    test::win::UncShare share;
    if (!share.ok())
        GTEST_SKIP() << "no share to name: these run under Wine, which serves \\\\server\\share from its "
                        "prefix's dosdevices\\unc folder";
    test::win::MakeFolder(share.folder() + "Emu");
    ExpectOneFileThroughEveryForm(share.folder() + "Emu/", share.Names("Emu\\"));
}

// A settings file whose name is longer than MAX_PATH: written (a fresh file,
// then a replace), read back, nothing else left in its folder.
TEST(IniWin, FileBeyondMaxPath)
{
    TempDir dir;
    const std::string deep = test::win::SlashForm(test::win::FolderOfLength(dir.path(), 280));
    ASSERT_TRUE(platform::MakeFolders(deep, 0700));
    const std::string ini = deep + "FunnyMu.ini";
    IniWriteString(ini, "ROMs", "path", "ROMS/");
    IniWriteString(ini, "Video", "mode", "windowed");
    EXPECT_EQ(IniReadString(ini, "ROMs", "path", ""), "ROMS/");
    EXPECT_EQ(test::win::ReadFile(platform::win::Narrow(platform::win::SystemName(ini))),
              "[ROMs]\r\npath=ROMS/\r\n[Video]\r\nmode=windowed\r\n");
    EXPECT_TRUE(platform::PathExists(ini));
    EXPECT_TRUE(platform::IsWritableFolder(deep));
    test::win::RemoveTree(dir.path());
}

}  // namespace
}  // namespace zel
