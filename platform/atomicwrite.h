// Replaces a file's contents so that a failure leaves the old file whole.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/binaryfile.h"

namespace zr {

// A file whose replacement could not keep its owner and group, so it was left as it was.
class OwnerNotKept : public FileError {
public:
    enum class Cause {
        // The file belongs to another user, and this process is not root: only that user or
        // root may give a new file its owner.
        AnotherOwner,
        // The system refused to give the new file the old one's owner and group (reason()
        // says why), as a file system that keeps owners of its own does, also for root.
        NotGiven,
    };
    OwnerNotKept(const std::string& what, Cause cause, std::error_code reason)
        : FileError(what, reason), cause_(cause) {}
    Cause cause() const { return cause_; }

private:
    Cause cause_;
};

// Why an OwnerNotKept refusal happened, as messages say it.
inline constexpr const char* ownerNotKeptReason = "it belongs to another user: only that user or root can replace it";
inline constexpr const char* ownerNotGivenReason = "the new file can't be given its owner and group";

// The reason of a failed file operation, for a message: the owner that could not be kept,
// "the disk is full", or the system's own words ("Input/output error"); empty when it is not
// known.
std::string failureReason(const FileError& error);

// The reason as a message puts it after the file's name: ", it belongs to another user: ..."
// for a file whose owner could not be kept, ": the disk is full" for another failure; empty
// when no reason is known.
std::string failureClause(const FileError& error);

// Writes to a new file in the target's folder, flushes it and renames it over the target.
// Throws FileError (binaryfile.h) on any failure, with the system's reason where there is
// one; the target is then untouched.
// - The replaced file keeps the permission bits, owner and group of the old one. A failure to
//   set them is a failure of the write (OwnerNotKept for the owner and group); a file of
//   another user is refused with OwnerNotKept before anything is written, unless this
//   process is root.
// - A target written in place keeps its inode, and so its owner, group, permissions and every
//   hard link: a target with more than one hard link, and a file of our own whose group is
//   not one of ours (which no new file of ours may be given). The room is taken first and a
//   failure puts the old contents back; a program killed during that write can leave it part
//   written (a rename would have cut the other links off, or lost the group).
// - A new file gets the permissions 0644; made by root in a folder that belongs to another
//   user, it belongs to that user and the folder's group, as the folder does.
// - A target that is a symbolic link is written through: the file the link finally names is
//   replaced, the link stays.
// - A target the user made read-only (no write permission) is not written.
// - The new file has no name until it is whole and has its owner and permissions, where the
//   file system allows that; it is then named "." + the target's name + "." + six letters or
//   digits until the rename. Such files that an interrupted save left behind in that folder
//   are removed first, whoever owns them, where this process may open and remove them.
void writeFileAtomically(const std::filesystem::path& target, std::string_view contents);

// Puts a new file, written and flushed beside the target (in the same folder), in the
// target's place as writeFileAtomically does: it takes the old file's permission bits, owner
// and group, and is renamed over it; for a target written in place its contents are written
// into the target and it is removed. Throws FileError (OwnerNotKept) and leaves the target
// untouched on failure; the new file is then left where it is.
void replaceFileWith(const std::filesystem::path& newFile, const std::filesystem::path& target);

// Makes one folder whose parent exists. Made by root in a folder of another user, it belongs
// to that user and group, as its parent does: it is made under a hidden name ("." + its name
// + "." + six letters or digits), given its owner, and only then renamed to its name, so that
// a program killed on the way never leaves it under its name with another owner. Such hidden
// folders, left empty by an interrupted run, are removed first, whoever owns them, where this
// process may. Throws FileError (with EEXIST when something of that name is there).
void makeFolder(const std::filesystem::path& folder);

// The file a path finally names, following symbolic links (at most 40 of them); the path
// itself when it is no link. Throws FileError for a link that cannot be read or a loop.
std::filesystem::path linkTarget(const std::filesystem::path& path);

// True when this process may replace the file, or create and rename files in the folder, by
// the permission bits: what the user made read-only is refused also to the super-user, whom
// the system would let write it, so that every user gets the same answer. False for a path
// that does not exist.
bool writePermitted(const std::filesystem::path& path);

// True when a replacement of the file can keep its owner and group: this process is root, or
// owns the file, or the file has more than one hard link (it is then written in place). True
// for a path that does not exist.
bool ownerKeepable(const std::filesystem::path& path);

// True for a name that writeFileAtomically gives its temporary files, and makeFolder its
// hidden folders, for target name.
bool isTemporaryName(std::string_view name, std::string_view targetName);

}  // namespace zr
