#include "platform/atomicwrite.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "platform/binaryfile.h"

namespace fs = std::filesystem;

namespace zr {

namespace {

constexpr int mostLinks = 40;
constexpr std::size_t randomPart = 6;  // the XXXXXX of mkostemp

std::string temporaryPattern(const std::string& targetName) { return "." + targetName + ".XXXXXX"; }

// Removes the temporary files of targetName in folder that saves of ours left behind when
// they were interrupted. A save holds a lock on its temporary file until it has renamed it,
// so a file that can be locked belongs to no running save.
void removeStaleTemporaries(const fs::path& folder, const std::string& targetName)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path path = it->path();
        if (!isTemporaryName(path.filename().string(), targetName))
            continue;
        struct stat named {};
        if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != ::geteuid())
            continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat opened {}, again {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
            ::lstat(path.c_str(), &again) == 0 && again.st_ino == opened.st_ino && again.st_dev == opened.st_dev)
            ::unlink(path.c_str());
        ::close(fd);
    }
}

// Creates and locks a new temporary file; gives its descriptor (or -1) and its path.
int createTemporary(const fs::path& folder, const std::string& targetName, std::string& path)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        path = (folder / temporaryPattern(targetName)).string();
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        if (::flock(fd, LOCK_EX) != 0)
            return fd;  // a file system without locks: the file is used as it is
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_nlink > 0)
            return fd;
        ::close(fd);  // a cleaner removed it before it was locked: make another
    }
    return -1;
}

// Sets errno when it fails.
bool writeAll(int fd, std::string_view contents)
{
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n == 0)
            errno = ENOSPC;  // a write that takes nothing: the device has no room
        if (n <= 0)
            return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename in folder last through a power cut.
void flushFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A step that failed: the system's reason, and whether it was the owner that could not be
// given.
struct Failure {
    int error = 0;
    bool owner = false;
    explicit operator bool() const { return error != 0; }
};

Failure lastError() { return {errno != 0 ? errno : EIO}; }

bool inOurGroups(gid_t gid)
{
    if (gid == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

bool ownerKeepable(const struct stat& old)
{
    return ::geteuid() == 0 || (old.st_uid == ::geteuid() && inOurGroups(old.st_gid));
}

[[noreturn]] void refuseForeignOwner(const fs::path& target)
{
    throw OwnerNotKept(target.string() + ": " + ownerNotKeptReason,
                       std::make_error_code(std::errc::operation_not_permitted));
}

Failure givePermissions(int fd, mode_t mode)
{
    if (::fchmod(fd, mode) == 0)
        return {};
    const Failure failure = lastError();
    // A file system that keeps no permissions of its own may refuse the call while the file
    // already shows the bits asked for.
    struct stat now {};
    if (::fstat(fd, &now) == 0 && (now.st_mode & 07777) == mode)
        return {};
    return failure;
}

// Gives an open new file the owner, group and permission bits of the file it replaces; the
// owner first, since a change of owner clears the set-user-ID and set-group-ID bits.
Failure giveAttributes(int fd, const struct stat& old)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return lastError();
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return {lastError().error, true};
    return givePermissions(fd, old.st_mode & 07777);
}

// Made by root, a new thing in a folder of another user belongs to that user and the folder's
// group, as the folder does. Where that cannot be given it stays ours, as anything new is.
template <typename Chown>
void takeFolderOwner(const fs::path& folder, uid_t uid, gid_t gid, Chown chown)
{
    if (::geteuid() != 0)
        return;
    struct stat parent {};
    if (::stat(folder.c_str(), &parent) == 0 && (parent.st_uid != uid || parent.st_gid != gid))
        chown(parent.st_uid, parent.st_gid);
}

Failure giveNewFileAttributes(int fd, const fs::path& folder)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return lastError();
    takeFolderOwner(folder, now.st_uid, now.st_gid, [fd](uid_t uid, gid_t gid) { ::fchown(fd, uid, gid); });
    return givePermissions(fd, 0644);
}

bool pwriteAll(int fd, std::string_view contents)
{
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::pwrite(fd, contents.data() + done, contents.size() - done, static_cast<off_t>(done));
        if (n == 0)
            errno = ENOSPC;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool preadAll(int fd, std::string& contents)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    contents.assign(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::pread(fd, contents.data() + done, contents.size() - done, static_cast<off_t>(done));
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    contents.resize(done);
    return true;
}

// Writes contents over the file in place, so that the file keeps its inode and every hard
// link sees them. The room is taken first, so that a full disk stops it before a byte
// changes; a later failure puts the old contents back as far as it can.
Failure writeInPlace(const fs::path& target, std::string_view contents)
{
    const int fd = ::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    std::string old;
    Failure failure;
    if (!preadAll(fd, old))
        failure = lastError();
    if (!failure && contents.size() > old.size() &&
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(contents.size())) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS)
        failure = lastError();
    if (!failure && (!pwriteAll(fd, contents) || ::ftruncate(fd, static_cast<off_t>(contents.size())) != 0 ||
                     ::fsync(fd) != 0)) {
        failure = lastError();
        if (pwriteAll(fd, old) && ::ftruncate(fd, static_cast<off_t>(old.size())) == 0)
            ::fsync(fd);
    }
    ::close(fd);
    return failure;
}

Failure renameOver(const std::string& from, const fs::path& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0 ? Failure{} : lastError();
}

[[noreturn]] void throwFailure(const fs::path& target, const Failure& failure)
{
    const std::error_code reason(failure.error, std::generic_category());
    if (failure.owner)
        throw OwnerNotKept(target.string() + ": " + ownerNotKeptReason, reason);
    throw FileError("cannot write " + target.string(), reason);
}

}  // namespace

bool writePermitted(const fs::path& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    const bool folder = S_ISDIR(st.st_mode);
    if (::faccessat(AT_FDCWD, path.c_str(), folder ? (W_OK | X_OK) : W_OK, AT_EACCESS) != 0)
        return false;  // also a read-only file system, for everyone
    if (::geteuid() != 0)
        return true;
    const bool someWrite = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    const bool someSearch = (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
    return someWrite && (!folder || someSearch);
}

bool isTemporaryName(std::string_view name, std::string_view targetName)
{
    const std::string prefix = "." + std::string(targetName) + ".";
    if (name.size() != prefix.size() + randomPart || name.substr(0, prefix.size()) != prefix)
        return false;
    for (char c : name.substr(prefix.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

fs::path linkTarget(const fs::path& path)
{
    fs::path p = path;
    for (int hops = 0; hops <= mostLinks; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec)))
            return p;
        const fs::path link = fs::read_symlink(p, ec);
        if (ec)
            throw FileError("cannot read the link " + p.string());
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    throw FileError("too many links from " + path.string());
}

bool ownerKeepable(const fs::path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) != 0 || st.st_nlink > 1 || ownerKeepable(st);
}

void writeFileAtomically(const fs::path& path, std::string_view contents)
{
    const fs::path target = linkTarget(path);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string name = target.filename().string();

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    const bool inPlace = replacing && old.st_nlink > 1;
    if (replacing) {
        if (!S_ISREG(old.st_mode))
            throw FileError(target.string() + " is no file");
        if (!writePermitted(target))
            throw FileError(target.string() + " is read-only", std::make_error_code(std::errc::permission_denied));
        if (!inPlace && !ownerKeepable(old))
            refuseForeignOwner(target);
    }

    removeStaleTemporaries(folder, name);
    std::string temporary;
    const int fd = createTemporary(folder, name, temporary);
    if (fd < 0)
        throw FileError("cannot create a file in " + folder.string(), std::error_code(errno, std::generic_category()));
    Failure failure;
    if (!writeAll(fd, contents))
        failure = lastError();
    if (!failure && !inPlace)
        failure = replacing ? giveAttributes(fd, old) : giveNewFileAttributes(fd, folder);
    if (!failure && ::fsync(fd) != 0)
        failure = lastError();
    if (!failure)
        failure = inPlace ? writeInPlace(target, contents) : renameOver(temporary, target);
    if (failure || inPlace)
        std::remove(temporary.c_str());
    ::close(fd);  // releases the lock only now, after the rename
    if (failure)
        throwFailure(target, failure);
    flushFolder(folder);
}

void replaceFileWith(const fs::path& newFile, const fs::path& path)
{
    const fs::path target = linkTarget(path);
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    const bool inPlace = replacing && old.st_nlink > 1;
    if (replacing && !S_ISREG(old.st_mode))
        throw FileError(target.string() + " is no file");
    if (replacing && !inPlace && !ownerKeepable(old))
        refuseForeignOwner(target);

    Failure failure;
    if (inPlace) {
        const std::vector<std::uint8_t> bytes = readWholeFile(newFile);
        failure = writeInPlace(target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        if (!failure)
            std::remove(newFile.c_str());
    } else {
        const int fd = ::open(newFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            failure = lastError();
        if (!failure && replacing)
            failure = giveAttributes(fd, old);
        if (!failure && ::fsync(fd) != 0)
            failure = lastError();
        if (fd >= 0)
            ::close(fd);
        if (!failure)
            failure = renameOver(newFile.string(), target);
    }
    if (failure)
        throwFailure(target, failure);
    flushFolder(target.parent_path().empty() ? fs::path(".") : target.parent_path());
}

void makeFolder(const fs::path& folder)
{
    if (::mkdir(folder.c_str(), 0777) != 0)
        throw FileError("cannot make the folder " + folder.string(), std::error_code(errno, std::generic_category()));
    const fs::path parent = folder.parent_path().empty() ? fs::path(".") : folder.parent_path();
    struct stat made {};
    if (::lstat(folder.c_str(), &made) == 0)
        takeFolderOwner(parent, made.st_uid, made.st_gid,
                        [&](uid_t uid, gid_t gid) { ::lchown(folder.c_str(), uid, gid); });
}

}  // namespace zr
