/*
 * Runs a test body in a forked child that may first give up root, so the parent keeps its own
 * user. The body's int, an exception, a refused switch and a killing signal all come back to the
 * caller as one number.
 */
#include "Unprivileged.h"

#ifndef _WIN32
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace zel::test {

#ifndef _WIN32
namespace {

bool BecomeUser(unsigned uid)
{
    // The order matters: once setuid has dropped root, the groups and the group id can no longer
    // be changed.
    return setgroups(0, nullptr) == 0 && setgid(uid) == 0 && setuid(uid) == 0;
}

int RunInChild(const std::function<bool()>& become, const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (!become())
            _exit(kCannotSwitchUser);
        int rc = 100;
        try {
            rc = body();
        } catch (...) {
            rc = 101;
        }
        // _exit ends the child without running the exit handlers or flushing the stdio buffers it
        // inherited from the parent.
        _exit(rc);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    // A child killed by SIGKILL (9) gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

bool BecomeNobody()
{
    return BecomeUser(kNobody);
}

int RunUnprivileged(const std::function<int()>& body)
{
    return RunInChild([] { return geteuid() != 0 || BecomeNobody(); }, body);
}

// Unlike RunUnprivileged, this gives kCannotSwitchUser when we are not root, since the body would
// otherwise run as the wrong user.
int RunAsUser(unsigned uid, const std::function<int()>& body)
{
    return RunInChild([uid] { return geteuid() == 0 && BecomeUser(uid); }, body);
}
#endif

}  // namespace zel::test
