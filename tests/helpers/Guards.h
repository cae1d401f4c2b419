// Guards that put the process and the file system back however a test ends.
#pragma once

#include <cstddef>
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

// A small file system of its own (tmpfs) mounted on `dir`, an empty folder,
// for a full disk or a read-only one; unmounted on destruction. The mount
// lives in a mount namespace of this process's own, so nothing outside sees
// it and nothing is left behind however the process ends. Needs root (and
// POSIX); on() is false where it cannot be had.
class ScratchMount {
public:
    ScratchMount(std::string dir, std::size_t bytes);
    ~ScratchMount();
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool on() const { return on_; }
    // Mounted read-only from now on, what was written kept; false if refused.
    bool MakeReadOnly();
    // Fills the free space with one file `name`, until the disk says it is full.
    bool Fill(const std::string& name);

private:
    std::string dir_;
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
