// File helpers for the Windows tests: UTF-8 names, UTF-16 system calls.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zel::test::win {

void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);
void MakeFolder(const std::string& path);
// Adds (or, with `on` false, removes) attribute bits such as
// FILE_ATTRIBUTE_READONLY or FILE_ATTRIBUTE_HIDDEN.
void SetAttribute(const std::string& path, unsigned long attribute, bool on);

// One way of naming a folder, and what that name is resolved against.
struct FolderName {
    std::string what;
    std::string name;           // ends in a separator
    std::string workingFolder;  // the working folder the name needs; empty: any
    // For a drive-relative name on a drive other than the working folder's:
    // that drive's current folder (the "=X:" variable).
    std::string driveFolder;
};

// True when the tests run under Wine.
bool UnderWine();

// The folder (a full name, either separator) named in each local form
// Windows accepts: drive-absolute with '\', drive-relative (on the working
// folder's drive, and on another drive with a current folder of its own
// where there is another drive), root-relative with '\' and with '/', and
// verbatim "\\?\". Wine takes a name that begins with '/' for a Unix path
// first; there that form names the folder on Z:, the Unix root, where both
// readings meet.
std::vector<FolderName> LocalNames(const std::string& folder);

// Puts the process where a FolderName needs it, and back afterwards.
class NameContext {
public:
    explicit NameContext(const FolderName& name);
    ~NameContext();
    NameContext(const NameContext&) = delete;
    NameContext& operator=(const NameContext&) = delete;

private:
    std::wstring savedFolder_;
    std::wstring driveVariable_;
    std::optional<std::wstring> savedDriveFolder_;
};

// A share for UNC names. Wine serves \\server\share from its prefix's
// dosdevices\unc\server\share folder: a fresh server's share is made there
// and removed again. Elsewhere there is none (ok() false).
class UncShare {
public:
    UncShare();
    ~UncShare();
    UncShare(const UncShare&) = delete;
    UncShare& operator=(const UncShare&) = delete;

    bool ok() const { return !folder_.empty(); }
    const std::string& folder() const { return folder_; }  // its local name, trailing '/'
    // Names below the share: "\\server\share\<sub>" and "\\?\UNC\server\share\<sub>".
    std::vector<FolderName> Names(const std::string& sub) const;
    std::string Unc(const std::string& sub) const { return unc_ + sub; }

private:
    std::string server_;  // the server's folder, removed whole
    std::string uncMade_;  // Wine's unc folder, where this made it
    std::string folder_;
    std::string unc_;     // "\\server\share\"
};

// A folder name below `base` (a folder, either separator) whose full name
// has exactly `length` characters: parts of 'a's, 'b's, ... Not made.
std::string FolderOfLength(const std::string& base, std::size_t length);

// The local name of a folder with '/' for '\' and a trailing '/', for comparing.
std::string SlashForm(std::string path);

// Removes a folder and everything in it (names of any length), waiting a
// while for a file still in use.
void RemoveTree(const std::string& path);

}  // namespace zel::test::win
