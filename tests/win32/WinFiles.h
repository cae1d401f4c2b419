// File helpers for the Windows tests: UTF-8 names, UTF-16 system calls.
#pragma once

#include <string>

namespace zel::test::win {

void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);
void MakeFolder(const std::string& path);
// Adds (or, with `on` false, removes) attribute bits such as
// FILE_ATTRIBUTE_READONLY or FILE_ATTRIBUTE_HIDDEN.
void SetAttribute(const std::string& path, unsigned long attribute, bool on);

}  // namespace zel::test::win
