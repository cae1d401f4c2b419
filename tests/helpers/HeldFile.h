// Windows builds only: a settings file held by another program (hold-file.exe,
// built beside the tests) for as long as the object lives, the way a user's
// editor or the emulator may hold it.
#pragma once

#ifdef _WIN32
#include <string>

namespace zel::test {

class HeldByAnotherProgram {
public:
    enum class Way { ShareNothing, LockAllBytes };
    // Started and holding once the constructor returns, or held() false.
    HeldByAnotherProgram(const std::string& file, Way way);
    ~HeldByAnotherProgram();
    HeldByAnotherProgram(const HeldByAnotherProgram&) = delete;
    HeldByAnotherProgram& operator=(const HeldByAnotherProgram&) = delete;

    bool held() const { return held_; }
    // The error the system gives a reader meanwhile (ERROR_SHARING_VIOLATION
    // or ERROR_LOCK_VIOLATION).
    unsigned long readError() const;
    // Whether the system keeps readers out: Windows does for both ways, Wine
    // lets them past another process's lock on the bytes.
    bool keepsReadersOut() const;

private:
    Way way_;
    std::string file_;
    std::string ready_;
    void* process_ = nullptr;
    bool held_ = false;
};

}  // namespace zel::test
#endif
