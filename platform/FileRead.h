// Reading files for their content: regular files only, opened read-only and
// without waiting on anything, read with the size they had when opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace zel::platform {

// A folder held open so that many files in it can be opened relative to it,
// sparing the system the walk down the folder's path for each file. A
// default-made one stands for the working directory.
class ReadFolder {
public:
    ReadFolder();
    ~ReadFolder();
    ReadFolder(const ReadFolder&) = delete;
    ReadFolder& operator=(const ReadFolder&) = delete;

    // Opens `path`. Needs only the right to pass through the folder, not to
    // list it: this succeeds exactly when reaching a file inside would. On
    // false the object still stands for the working directory.
    bool Open(const std::string& path);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    friend class ReadOnlyFile;
};

class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Opens `name` (symbolic links followed) relative to `folder`, or the
    // working directory. Fails at once, without opening it, when the entry is
    // anything but a regular file: opening a device can have side effects and
    // opening a FIFO can wait for ever. The kind is checked again once open,
    // in case the entry was swapped in between.
    // `listedRegular`: the folder's listing already said "regular file", so
    // only the check after opening is needed.
    bool Open(const std::string& name);
    bool Open(const ReadFolder& folder, const std::string& name, bool listedRegular = false);

    // The size when opened.
    std::uint64_t Size() const { return size_; }

    // Tells the system the file will be read once from start to end.
    void ExpectSequentialRead();

    // Reads `count` bytes into `buf` unless the end of the file or an error
    // comes first. Returns the number read, or -1 on an error.
    std::ptrdiff_t ReadFull(void* buf, std::size_t count);

private:
    void Close();

    std::intptr_t handle_ = -1;  // the system's handle, -1 when closed
    std::uint64_t size_ = 0;
};

}  // namespace zel::platform
