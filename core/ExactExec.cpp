/*
 * Keeps the argument strings and a null-terminated pointer array over them, both ready before the
 * child runs.
 */
#include "ExactExec.h"

#ifndef _WIN32
#include "platform/Process.h"
#endif

namespace zel {

ExactExec::ExactExec(const std::string& program, const std::vector<std::string>& arguments)
{
    words_.reserve(arguments.size() + 1);
    words_.push_back(program);
    words_.insert(words_.end(), arguments.begin(), arguments.end());
    // Pointers are taken once words_ is complete, as growth could move the strings.
    for (std::string& word : words_)
        pointers_.push_back(word.data());
    pointers_.push_back(nullptr);
}

void ExactExec::Exec() const noexcept
{
#ifndef _WIN32
    platform::ExecInChild(pointers_.data());
#endif
}

}  // namespace zel
