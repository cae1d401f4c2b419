// Where Help > View 'Zelvani.txt' finds the user guide "zelvani.txt".
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zel {

constexpr const char* kUserGuideName = "zelvani.txt";

// In the order tried: the working folder, beside the program, the
// documentation folder of an installed copy.
// workDir and appDir end in '/' or are empty.
std::vector<std::string> UserGuideCandidates(const std::string& workDir, const std::string& appDir);

// The first candidate for which exists() holds; the working folder's name
// when none does: the shell is still asked to open it, and says itself that
// it is missing (its answer is not looked at).
std::string FindUserGuide(const std::string& workDir, const std::string& appDir,
                       const std::function<bool(const std::string&)>& exists);

// FindUserGuide over the real working folder and files, for a program in appDir.
std::string FindUserGuide(const std::string& appDir);

}  // namespace zel
