// Replaces a file's contents so that a failure leaves the old file whole.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/binaryfile.h"

namespace zr {

// A file that this process cannot replace without taking it from its owner: it belongs to
// another user (or to a group that is not ours), and only that user or root may give a new
// file its owner and group.
class OwnerNotKept : public FileError {
public:
    using FileError::FileError;
};

// Why an OwnerNotKept refusal happened, as messages say it.
inline constexpr const char* ownerNotKeptReason = "it belongs to another user: only that user or root can replace it";

// Writes to a temporary file in the target's folder, flushes it and renames it over the
// target. Throws FileError (binaryfile.h) on any failure, with the system's reason where there
// is one; the target is then untouched.
// - The replaced file keeps the permission bits, owner and group of the old one. A failure to
//   set them is a failure of the write; a file whose owner and group this process may not
//   give (not root, another user's file) is refused with OwnerNotKept before anything is
//   written.
// - A target with more than one hard link is written in place, after the whole new contents
//   were written and flushed beside it, so that every link sees the new contents; a program
//   killed during that in-place write can leave it part written (a rename would have cut the
//   other links off instead).
// - A new file gets the permissions 0644; made by root in a folder that belongs to another
//   user, it belongs to that user and the folder's group, as the folder does.
// - A target that is a symbolic link is written through: the file the link finally names is
//   replaced, the link stays.
// - A target the user made read-only (no write permission) is not written.
// - The temporary file is named "." + the target's name + "." + six letters or digits; such
//   files of ours that an interrupted save left behind in that folder are removed first.
void writeFileAtomically(const std::filesystem::path& target, std::string_view contents);

// Puts a new file, written and flushed beside the target (in the same folder), in the
// target's place as writeFileAtomically does: it takes the old file's permission bits, owner
// and group, and is renamed over it; for a target with more than one hard link its contents
// are written into the target in place and it is removed. Throws FileError (OwnerNotKept) and
// leaves the target untouched on failure; the new file is then left where it is.
void replaceFileWith(const std::filesystem::path& newFile, const std::filesystem::path& target);

// Makes one folder whose parent exists; made by root in a folder of another user, it belongs
// to that user and group, as its parent does. Throws FileError (with EEXIST when something
// of that name is there).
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
// owns the file and belongs to its group, or the file has more than one hard link (it is then
// written in place). True for a path that does not exist.
bool ownerKeepable(const std::filesystem::path& path);

// True for a name that writeFileAtomically gives its temporary files for target name.
bool isTemporaryName(std::string_view name, std::string_view targetName);

}  // namespace zr
