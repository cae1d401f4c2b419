#pragma once

#include <string>
#include <vector>

namespace zel::platform {

// Lists the entries matching `pattern`: the folder part is everything up to
// the last '/', the rest is a name pattern whose only wildcard is a leading
// prefix followed by '*' and a suffix matched without regard to ASCII case
// (e.g. "ROMS/*.bin", "C:/roms*.bin"). Every kind of entry is admitted,
// "." and ".." excepted; order is the order the directory returns.
// With `regular`, also tells per name (1 or 0) whether the listing itself
// already said "regular file", not through a link: a reader may then skip
// asking the system again before it opens the file.
std::vector<std::string> ListDirectory(const std::string& pattern, std::vector<char>* regular = nullptr);

// True when an entry of exactly this name exists in `folder` (any kind).
bool EntryExists(const std::string& folder, const std::string& name);

}  // namespace zel::platform
