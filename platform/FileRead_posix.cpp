/*
 * Opens regular files, optionally relative to a held folder descriptor, and reads them through the
 * posix helpers. Open moves ownership from a local Fd to the plain handle_ once the checks are
 * done, and Close hands it back to an Fd to be closed. The size is the one taken at opening.
 */
#include "FileRead.h"

#include "Fd_posix.h"

#include <fcntl.h>

namespace zel::platform {

struct ReadFolder::Impl {
    posix::Fd fd;
};

ReadFolder::ReadFolder() = default;
ReadFolder::~ReadFolder() = default;

bool ReadFolder::Open(const std::string& path)
{
#ifdef O_PATH
    // O_PATH needs no read permission on the folder: opening it succeeds
    // exactly when walking through it would.
    posix::Fd fd(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
#else
    posix::Fd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
#endif
    if (fd.get() < 0)
        return false;
    impl_ = std::make_unique<Impl>(Impl{std::move(fd)});
    return true;
}

ReadOnlyFile::~ReadOnlyFile()
{
    Close();
}

void ReadOnlyFile::Close()
{
    // A handle of -1 makes an Fd that closes nothing.
    const posix::Fd adopted(static_cast<int>(handle_));  // closes it
    handle_ = -1;
    size_ = 0;
}

bool ReadOnlyFile::Open(const std::string& name)
{
    return Open(ReadFolder(), name);
}

bool ReadOnlyFile::Open(const ReadFolder& folder, const std::string& name, bool listedRegular)
{
    Close();
    struct stat st;
    posix::Fd fd = posix::OpenRegularForRead(folder.impl_ ? folder.impl_->fd.get() : AT_FDCWD, name.c_str(), st,
                                             listedRegular);
    // A descriptor rejected here is closed by fd, and the object stays closed with size 0.
    if (fd.get() < 0 || st.st_size < 0)
        return false;
    size_ = static_cast<std::uint64_t>(st.st_size);
    handle_ = fd.release();
    return true;
}

void ReadOnlyFile::ExpectSequentialRead()
{
    // Length 0 extends the advice to the end of the file.
    if (handle_ >= 0)
        (void)::posix_fadvise(static_cast<int>(handle_), 0, 0, POSIX_FADV_SEQUENTIAL);
}

std::ptrdiff_t ReadOnlyFile::ReadFull(void* buf, std::size_t count)
{
    if (handle_ < 0)
        return -1;
    return posix::ReadFull(static_cast<int>(handle_), buf, count);
}

}  // namespace zel::platform
