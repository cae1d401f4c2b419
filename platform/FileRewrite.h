// Whole-file reads and crash-safe rewrites for small settings files.
#pragma once

#include <functional>
#include <string>

namespace zel::platform {

// The whole content of a regular file (symbolic links followed). False when
// the file is missing, unreadable or no regular file (a folder, a FIFO).
bool ReadRegularFile(const std::string& path, std::string& content);
// The same; on false `whyNot` is the system's reason, or empty where there
// is no such file (nothing to read is no fault).
bool ReadRegularFile(const std::string& path, std::string& content, std::string& whyNot);

// Replaces the file that `path` names - through symbolic links, so a link
// stays a link - with edit(current content); a missing file counts as empty
// and is created. The new content goes to a fresh temporary file in the same
// folder, is synced and renamed over the target, so a crash leaves either the
// old or the new file (where there was none, perhaps an empty one); the
// permission bits, owner, group and extended attributes (ACLs among them)
// stay. Where that replace would change the file's identity - another hard
// link would keep the old content, the folder may not be written, or the
// owner, group or an attribute cannot be carried over - the file is written in
// place instead: synced, its space claimed first where the file system can
// without growing the file, the new text in one write, and a shorter one
// padded with line breaks before the tail is cut off. A crash leaves the old
// settings or the new (perhaps followed by blank lines), as long as the system
// completes a single write whole.
//
// False, with nothing changed and no temporary file left, when a symbolic
// link on the way belongs to another user, when the folder is
// missing or cannot be written for a new file, the target is no regular file,
// cannot be read, is not writable for us, or carries no write permission bit
// at all (read-only, also for root, as a read-only attribute would be
// elsewhere).
//
// Two processes rewriting one file at once keep each other's changes: the
// read-edit-replace holds an advisory lock (the sources say on what), and
// `edit` may run more than once, the last result being the one stored. An
// exception from `edit` passes on, with nothing changed.
//
// Temporary files of writers that were killed mid-write are removed by the
// first rewrite of the same file in a run.
bool RewriteFile(const std::string& path,
                 const std::function<std::string(const std::string&)>& edit);
// The same; where it fails, `failure` gets the system's reason in its own
// words ("No space left on device", "Is a directory"), or stays empty when
// the system gave none.
bool RewriteFile(const std::string& path,
                 const std::function<std::string(const std::string&)>& edit, std::string& failure);

}  // namespace zel::platform
