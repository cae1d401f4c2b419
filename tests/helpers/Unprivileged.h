// Another user's view of the file system, for tests that run as root (who
// may read and write anything).
#pragma once

#include <functional>

namespace zel::test {

// The user and group "nobody".
constexpr unsigned kNobody = 65534;
// The exit code of a child that could not become kNobody.
constexpr int kCannotSwitchUser = 77;

// In a child process: drops every group and becomes kNobody; false when the
// system refused.
bool BecomeNobody();

// Runs `body` in a child process, as kNobody when we are root (as ourselves
// otherwise); the result is the child's exit code, kCannotSwitchUser when
// the switch failed, 128 + the signal when it was killed.
int RunUnprivileged(const std::function<int()>& body);

// As RunUnprivileged, but as user and group `uid` (which needs no entry in
// the password database); only root can switch.
int RunAsUser(unsigned uid, const std::function<int()>& body);

}  // namespace zel::test
