#pragma once

#include <string>

namespace zel {

// A picked folder in the stored form: trailing '/' ensured; on Windows every
// '\' becomes '/'. On POSIX '\' is an ordinary file-name byte and is kept.
// An empty text stays empty.
std::string NormaliseFolderPath(const std::string& path);

// The full name of a folder text, resolved as the system resolves it (on
// Windows every form it accepts, a verbatim name given in its plain spelling
// where that names the same folder), for finding that folder among others.
std::string FullFolderName(const std::string& path);

}  // namespace zel
