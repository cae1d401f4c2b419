/*
 * Changes a piece of process or file-system state in a constructor, keeps what undoing it takes,
 * and undoes it in the destructor. The working folder and the environment belong to the whole
 * process. Guards on the same one therefore have to end in reverse order, as nested scopes do.
 */
#include "Guards.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "platform/WorkDir.h"

namespace zel::test {

WorkingFolder::WorkingFolder() : saved_(platform::CurrentDirectory())
{
    ok_ = !saved_.empty();
}

WorkingFolder::WorkingFolder(const std::string& dir) : WorkingFolder()
{
    if (ok_)
        MoveTo(dir);
}

bool WorkingFolder::MoveTo(const std::string& dir)
{
    ok_ = platform::ChangeDirectory(dir) == 0;
    return ok_;
}

WorkingFolder::~WorkingFolder()
{
    if (saved_.empty() || platform::ChangeDirectory(saved_) != 0)
        ADD_FAILURE() << "could not restore the working folder \"" << saved_ << '"';
}

ImmutableGuard::ImmutableGuard(std::string path) : path_(std::move(path))
{
    on_ = SetImmutable(path_, true);
}

void ImmutableGuard::Lift()
{
    if (on_)
        SetImmutable(path_, false);
    on_ = false;
}

namespace {

void SetEnv(const char* name, const std::optional<std::string>& value)
{
#ifdef _WIN32
    // An empty value removes the variable here, so empty and unset end the same.
    _putenv_s(name, value ? value->c_str() : "");
#else
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
#endif
}

}  // namespace

ScopedEnv::ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name)
{
    // Copied before SetEnv, which may invalidate the pointer from getenv.
    if (const char* old = std::getenv(name))
        old_ = old;
    SetEnv(name, value);
}

ScopedEnv::~ScopedEnv()
{
    SetEnv(name_, old_);
}

}  // namespace zel::test
