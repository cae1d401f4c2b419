#pragma once

#include <string>

namespace zel {

// A picked folder in the stored form: trailing '/' ensured; on Windows every
// '\' becomes '/'. On POSIX '\' is an ordinary file-name byte and is kept.
// An empty text stays empty.
std::string NormaliseFolderPath(const std::string& path);

}  // namespace zel
