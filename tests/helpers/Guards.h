// Guards that put the process and the file system back however a test ends.
#pragma once

#include <optional>
#include <string>

namespace zel::test {

// Remembers the working folder and restores it on destruction (a failure of
// the running test when it cannot).
class WorkingFolder {
public:
    WorkingFolder();
    // Moves into `dir` at once; ok() tells whether that worked.
    explicit WorkingFolder(const std::string& dir);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    // Moves again; the folder restored stays the one remembered first.
    bool MoveTo(const std::string& dir);
    bool ok() const { return ok_; }

private:
    std::string saved_;
    bool ok_ = false;
};

// Sets the immutable attribute (even root cannot write or, on a folder, add
// entries) and lifts it on destruction or Lift(), so TempDir can clean up.
class ImmutableGuard {
public:
    explicit ImmutableGuard(std::string path);
    ~ImmutableGuard() { Lift(); }
    ImmutableGuard(const ImmutableGuard&) = delete;
    ImmutableGuard& operator=(const ImmutableGuard&) = delete;

    // False where the attribute could not be set (see CanMakeImmutable).
    bool on() const { return on_; }
    void Lift();

private:
    std::string path_;
    bool on_ = false;
};

// Sets (or, with nullopt, unsets) an environment variable and restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace zel::test
