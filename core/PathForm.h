#pragma once

#include <string>

namespace zel {

// A picked folder in the stored form: trailing '/' ensured; on Windows every
// '\' becomes '/'. On POSIX '\' is an ordinary file-name byte and is kept.
// An empty text stays empty.
std::string NormaliseFolderPath(const std::string& path);

// A folder given as text, as a prefix for the names in it: the separator it
// lacks added as this system joins a folder and a name ('/'; on Windows
// nothing after '\' or '/' or a bare "C:", and '\' after a verbatim "\\?\"
// folder, which takes no '/'). Empty stays empty: the current folder.
std::string FolderAsPrefix(const std::string& folder);

// A folder as the settings file `iniFileName` can store it: unchanged where
// the file's character set holds it; else, on Windows, the folder's 8.3
// short form where the disk keeps one the file holds (same separators, same
// trailing one); else unchanged, so that the write refuses it by name.
std::string StorableFolder(const std::string& iniFileName, const std::string& folder);

// The full name of a folder text, resolved as the system resolves it (on
// Windows every form it accepts, a verbatim name given in its plain spelling
// where that names the same folder), for finding that folder among others.
std::string FullFolderName(const std::string& path);

}  // namespace zel
