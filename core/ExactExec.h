// An argument vector made whole before a fork, for a child that another
// launcher (QProcess) has forked to exec with the exact bytes: text-based
// launchers would turn bytes outside UTF-8 into U+FFFD. POSIX only.
#pragma once

#include <string>
#include <vector>

namespace zel {

class ExactExec {
public:
    // program is a path, not searched; arguments follow it.
    ExactExec(const std::string& program, const std::vector<std::string>& arguments);
    ExactExec(const ExactExec&) = delete;
    ExactExec& operator=(const ExactExec&) = delete;

    // In the child, after the fork: allocates nothing; returns only when
    // the exec failed.
    void Exec() const noexcept;

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

}  // namespace zel
