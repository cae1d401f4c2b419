// A stand-in for MAME in the Windows window tests: writes its words (as
// CommandLineToArgvW splits its command line), working folder and
// show-window value as UTF-8 lines to mame-record.txt beside itself; then
// writes mame-output.txt (if there) to its standard error, waits while
// mame-wait exists, and ends with the code in mame-exit.txt (0 without it),
// leaving mame-done just before. MAME's questions (-listxml, -showconfig,
// -romident, -verifyroms with an answer file) are answered at once from the
// answer-* files beside it, as tests/ui/MameStandIn.h describes.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <windows.h>
#include <shellapi.h>

#include "StandInText.h"

namespace {

using standin::Utf8;

// Works from the program's own full path, not the working folder, which whoever starts it may set
// to anything. Everything up to and including the last separator is kept: C:\m\mame.exe with
// mame-exit.txt gives C:\m\mame-exit.txt.
std::wstring Beside(const wchar_t* name)
{
    wchar_t self[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
    std::wstring path(self, n);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

// True for a folder as well as a file, since having any attributes at all counts.
bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A file that is missing or can't be opened reads as empty, so callers that must tell it from an
// empty one ask Exists first.
std::string ReadAll(const std::wstring& path)
{
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return {};
    std::string text;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(h, chunk, sizeof chunk, &got, nullptr) && got > 0)
        text.append(chunk, got);
    CloseHandle(h);
    return text;
}

std::wstring Wide(const std::string& utf8)
{
    // The length -1 makes the count include the terminating null, hence n - 1 characters in the
    // result; a count of 1 is an empty string and needs no second call.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
    if (n > 1)
        MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, out.data(), n);
    return out;
}

// Keeps empty parts, so the columns of a tab-separated row stay in place: "a", tab, tab, "b" gives
// three parts. Empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// Takes either kind of line ending and drops blank lines, so a newline at the end of a file adds
// no entry.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::string line : Split(text, '\n')) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// Longer text is returned whole, never cut, so a long name pushes the later columns to the right.
std::string Padded(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// MAME's lines for one file of this content; false for "NO MATCH".
bool Identify(const std::string& name, const std::string& content)
{
    bool found = false;
    for (const std::string& line : Lines(ReadAll(Beside(L"answer-romident.tsv")))) {
        // A row is the content to match followed by the three fields to print. All matching rows
        // are printed, with the name on the first only; later ones get 20 blanks in its place.
        const std::vector<std::string> fields = Split(line, '\t');
        if (fields.size() < 4 || fields[0] != content)
            continue;
        std::printf("%s = %s  %s  %s\n", Padded(found ? std::string() : name, 20).c_str(), Padded(fields[1], 20).c_str(),
                    Padded(fields[2], 10).c_str(), fields[3].c_str());
        found = true;
    }
    if (!found)
        std::printf("%s NO MATCH\n", Padded(name, 20).c_str());
    return found;
}

// Without this the line ending after a file's text would keep it from equalling the first field of
// an answer row.
std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// A question MAME answers at once; -1 when the words are no such question.
int Answer(const std::vector<std::string>& words)
{
    if (words.empty())
        return -1;
    const std::string question = words[0];
    const std::string subject = words.size() > 1 ? words[1] : std::string();
    // Without an answer file for this subject, -verifyroms is not treated as a question, and main
    // carries on with an ordinary recorded run.
    if (question == "-verifyroms" && !Exists(Beside(Wide("answer-verifyroms-" + subject + ".txt").c_str())))
        return -1;
    if (question != "-listxml" && question != "-showconfig" && question != "-romident" && question != "-verifyroms")
        return -1;
    std::string line;
    for (const std::string& word : words)
        line += (line.empty() ? "" : " ") + word;
    line += "\n";
    // Opened for appending, so the questions of successive runs collect in one file, one line
    // each. A failure here is ignored and the question still gets its answer.
    const HANDLE log = CreateFileW(Beside(L"mame-queries.txt").c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                   OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log != INVALID_HANDLE_VALUE) {
        DWORD wrote = 0;
        WriteFile(log, line.data(), static_cast<DWORD>(line.size()), &wrote, nullptr);
        CloseHandle(log);
    }
    if (question == "-romident") {
        std::printf("Identifying %s....\n", subject.c_str());
        if (!Exists(Wide(subject))) {
            std::fprintf(stderr, "%s: error opening file (No such file or directory)\n", subject.c_str());
            return 2;
        }
        const std::string content = ReadAll(Wide(subject));
        bool any = false;
        // A .zip here is plain text, one member=content pair per line, split at the first '=' so
        // the content may hold more of them.
        const bool zip = subject.size() > 4 && subject.substr(subject.size() - 4) == ".zip";
        if (zip) {
            for (const std::string& member : Lines(content)) {
                const std::size_t eq = member.find('=');
                // Identify stands before || so that it runs, and prints its lines, for later
                // members even after one has matched.
                if (eq != std::string::npos)
                    any = Identify(member.substr(0, eq), member.substr(eq + 1)) || any;
            }
        } else {
            const std::size_t slash = subject.find_last_of("\\/");
            any = Identify(slash == std::string::npos ? subject : subject.substr(slash + 1), Trimmed(content));
        }
        if (!any)
            std::fprintf(stderr, "No roms matched.\n");
        // One match among several members is enough for 0.
        return any ? 0 : 9;
    }
    if (question == "-verifyroms") {
        std::fputs(ReadAll(Beside(Wide("answer-verifyroms-" + subject + ".txt").c_str())).c_str(), stdout);
        // Without an .exit file the code is 0. The number must not be negative: main takes a
        // result below 0 to mean that no question was asked.
        const std::string code = ReadAll(Beside(Wide("answer-verifyroms-" + subject + ".exit").c_str()));
        return code.empty() ? 0 : std::atoi(code.c_str());
    }
    const std::wstring file = Beside(question == "-listxml" ? L"answer-listxml.txt" : L"answer-showconfig.txt");
    if (Exists(file)) {
        std::fputs(ReadAll(file).c_str(), stdout);
        return 0;
    }
    // With no answer file, -listxml fails with 5, while -showconfig prints nothing and succeeds.
    if (question == "-listxml") {
        std::fprintf(stderr, "No matching machines found for '%s'\n", subject.c_str());
        return 5;
    }
    return 0;
}

}  // namespace

int main()
{
    std::string text;
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::string> words;
    for (int i = 1; argv && i < argc; ++i)
        words.push_back(Utf8(argv[i]));
    // Questions end here, before any record is written, so asking one leaves the mame-record.txt
    // of an earlier run untouched.
    if (const int code = Answer(words); code >= 0) {
        LocalFree(argv);
        std::fflush(stdout);
        return code;
    }
    for (int i = 1; argv && i < argc; ++i)
        text += "arg" + std::to_string(i) + "=" + Utf8(argv[i]) + "\n";
    LocalFree(argv);
    wchar_t cwd[MAX_PATH * 4];
    text += "cwd=" + (GetCurrentDirectoryW(MAX_PATH * 4, cwd) ? Utf8(cwd) : std::string()) + "\n";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    GetStartupInfoW(&si);
    // wShowWindow means something only when the flag is set; without it the record says normal.
    const bool minimised = (si.dwFlags & STARTF_USESHOWWINDOW)
        && (si.wShowWindow == SW_MINIMIZE || si.wShowWindow == SW_SHOWMINIMIZED || si.wShowWindow == SW_SHOWMINNOACTIVE);
    text += std::string("show=") + (minimised ? "minimised" : "normal") + "\n";

    // Written under another name and renamed, so a reader never sees half.
    const std::wstring record = Beside(L"mame-record.txt");
    const std::wstring part = record + L".part";
    const HANDLE h = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // 100 and 101 report a record that could not be written or put in place; neither the output
    // nor mame-done follows then.
    if (h == INVALID_HANDLE_VALUE)
        return 100;
    DWORD wrote = 0;
    const bool ok = WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &wrote, nullptr);
    CloseHandle(h);
    if (!ok || !MoveFileExW(part.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING))
        return 101;

    const std::string output = ReadAll(Beside(L"mame-output.txt"));
    std::fwrite(output.data(), 1, output.size(), stderr);
    std::fflush(stderr);
    // There is no time limit: the process lives until mame-wait is removed. The output was flushed
    // before this, so it can be read during the wait.
    while (Exists(Beside(L"mame-wait")))
        Sleep(50);
    // Read only after the wait, so the exit code can still be chosen while the process is held,
    // and before mame-done appears, so later changes to the file have no effect.
    const std::string code = ReadAll(Beside(L"mame-exit.txt"));
    const HANDLE done = CreateFileW(Beside(L"mame-done").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (done != INVALID_HANDLE_VALUE)
        CloseHandle(done);
    return code.empty() ? 0 : std::atoi(code.c_str());
}
