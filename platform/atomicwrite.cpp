#include "platform/atomicwrite.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "platform/binaryfile.h"
#include "platform/system_reason.h"

namespace fs = std::filesystem;

namespace zr {

namespace {

constexpr int mostLinks = 40;
constexpr std::size_t randomPart = 6;  // the XXXXXX of mkostemp
constexpr int mostNameTries = 100;

std::string temporaryPattern(const std::string& targetName) { return "." + targetName + ".XXXXXX"; }

// "." + targetName + "." + six letters or digits drawn at random.
std::string randomTemporaryName(const std::string& targetName)
{
    static constexpr char characters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[randomPart] = {};
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        // No random bytes yet: the clock and the process, mixed; a name taken is drawn again.
        static thread_local std::mt19937_64 engine(
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            (static_cast<std::uint64_t>(::getpid()) << 40));
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(engine());
    }
    std::string name = "." + targetName + ".";
    for (unsigned char b : bytes)
        name += characters[b % (sizeof characters - 1)];
    return name;
}

fs::path folderOf(const fs::path& path) { return path.parent_path().empty() ? fs::path(".") : path.parent_path(); }

// Opens an entry named like a temporary of targetName in folder, of the kind wanted (a regular
// file or a folder), and locks it when no running save or folder maker holds it. Gives the
// descriptor, or -1 for an entry of another kind or name, one this process may not open, or
// one in use.
int lockedLeftover(const fs::path& path, const std::string& targetName, bool folder)
{
    if (!isTemporaryName(path.filename().string(), targetName))
        return -1;
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || (folder ? !S_ISDIR(named.st_mode) : !S_ISREG(named.st_mode)))
        return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (folder ? O_DIRECTORY : 0));
    if (fd < 0)
        return -1;
    struct stat opened {}, again {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &again) == 0 &&
        again.st_ino == opened.st_ino && again.st_dev == opened.st_dev)
        return fd;
    ::close(fd);
    return -1;
}

// Removes what saves (files) or folder makers (folders) of targetName in folder left behind
// when they were interrupted, whoever owns it. Each holds a lock on what it made until it has
// renamed it, so what can be locked belongs to no running save; a folder is removed only when
// empty, as a folder maker leaves it.
void removeLeftovers(const fs::path& folder, const std::string& targetName, bool folders)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path path = it->path();
        const int fd = lockedLeftover(path, targetName, folders);
        if (fd < 0)
            continue;
        if (folders)
            ::rmdir(path.c_str());
        else
            ::unlink(path.c_str());
        ::close(fd);
    }
}

// A new file for a target's contents, locked until it has been renamed over the target.
// Where the file system allows it, the file has no name until giveName: a program killed
// before then leaves nothing behind, and no name ever shows a part of the contents or
// another owner.
struct NewFile {
    int fd = -1;
    bool named = false;
    std::string path;  // once named
};

NewFile createNewFile(const fs::path& folder, const std::string& targetName)
{
    NewFile file;
    // An unnamed file is named through /proc, or by root through its descriptor alone.
    if (::access("/proc/self/fd", X_OK) == 0 || ::geteuid() == 0)
        file.fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (file.fd >= 0) {
        ::flock(file.fd, LOCK_EX);
        return file;
    }
    // A file system without unnamed files: a named one from the start.
    file.named = true;
    for (int attempt = 0; attempt < 5; ++attempt) {
        file.path = (folder / temporaryPattern(targetName)).string();
        file.fd = ::mkostemp(file.path.data(), O_CLOEXEC);
        if (file.fd < 0)
            return file;
        if (::flock(file.fd, LOCK_EX) != 0)
            return file;  // a file system without locks: the file is used as it is
        struct stat st {};
        if (::fstat(file.fd, &st) == 0 && st.st_nlink > 0)
            return file;
        ::close(file.fd);  // a cleaner removed it before it was locked: make another
    }
    file.fd = -1;
    return file;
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

// Gives an unnamed new file a temporary name beside its target.
Failure giveName(NewFile& file, const fs::path& folder, const std::string& targetName)
{
    const std::string self = "/proc/self/fd/" + std::to_string(file.fd);
    for (int attempt = 0; attempt < mostNameTries; ++attempt) {
        const std::string path = (folder / randomTemporaryName(targetName)).string();
        int done = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
        if (done != 0 && errno != EEXIST)  // no /proc: the descriptor itself, which root may link
            done = ::linkat(file.fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);
        if (done == 0) {
            file.named = true;
            file.path = path;
            return {};
        }
        if (errno != EEXIST)
            return lastError();
    }
    return {EEXIST};
}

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

// The owner and group that root gives a new thing in folder, made with the owner and group
// made: the folder's when it belongs to another user or group, as anything the program makes
// there then belongs to that user. False when it keeps what it was made with.
bool folderOwnerFor(const fs::path& folder, uid_t made, gid_t madeGroup, uid_t& uid, gid_t& gid)
{
    struct stat parent {};
    if (::geteuid() != 0 || ::stat(folder.c_str(), &parent) != 0 ||
        (parent.st_uid == made && parent.st_gid == madeGroup))
        return false;
    uid = parent.st_uid;
    gid = parent.st_gid;
    return true;
}

// Made by root, a new file in a folder of another user belongs to that user and the folder's
// group, as the folder does. Where that cannot be given it stays ours, as anything new is.
Failure giveNewFileAttributes(int fd, const fs::path& folder)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return lastError();
    uid_t uid = 0;
    gid_t gid = 0;
    if (folderOwnerFor(folder, now.st_uid, now.st_gid, uid, gid))
        ::fchown(fd, uid, gid);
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
        throw OwnerNotKept(target.string() + ": " + ownerNotGivenReason, OwnerNotKept::Cause::NotGiven, reason);
    throw FileError("cannot write " + target.string(), reason);
}

// What a replacement of a target starts from: the file the path finally names, its folder,
// and how the old file, if any, is replaced.
struct Replacement {
    fs::path target;
    fs::path folder;
    std::string name;
    struct stat old {};
    bool replacing = false;
    bool inPlace = false;
};

// Checks that the target may be replaced, and how, before anything is written: it must be a
// file, writable by its permission bits, and one whose owner and group the replacement keeps.
Replacement startReplacement(const fs::path& path)
{
    Replacement r;
    r.target = linkTarget(path);
    r.folder = folderOf(r.target);
    r.name = r.target.filename().string();
    r.replacing = ::stat(r.target.c_str(), &r.old) == 0;
    if (!r.replacing)
        return r;
    if (!S_ISREG(r.old.st_mode))
        throw FileError(r.target.string() + " is no file");
    if (!writePermitted(r.target))
        throw FileError(r.target.string() + " is read-only", std::make_error_code(std::errc::permission_denied));
    const bool root = ::geteuid() == 0;
    if (!root && r.old.st_uid != ::geteuid() && r.old.st_nlink <= 1)
        throw OwnerNotKept(r.target.string() + ": " + ownerNotKeptReason, OwnerNotKept::Cause::AnotherOwner,
                           std::make_error_code(std::errc::operation_not_permitted));
    // Our own file of a group we are not in keeps its group only in place.
    r.inPlace = r.old.st_nlink > 1 || (!root && !inOurGroups(r.old.st_gid));
    return r;
}

}  // namespace

std::string failureReason(const FileError& error)
{
    if (const auto* owner = dynamic_cast<const OwnerNotKept*>(&error)) {
        if (owner->cause() == OwnerNotKept::Cause::AnotherOwner)
            return ownerNotKeptReason;
        const std::error_code reason = owner->reason();
        return reason ? std::string(ownerNotGivenReason) + ": " + systemReason(reason) : ownerNotGivenReason;
    }
    const std::error_code reason = error.reason();
    if (!reason)
        return {};
    if (reason == std::errc::no_space_on_device || reason == std::error_condition(EDQUOT, std::generic_category()))
        return "the disk is full";
    return systemReason(reason);
}

std::string failureClause(const FileError& error)
{
    const std::string reason = failureReason(error);
    if (reason.empty())
        return {};
    return (dynamic_cast<const OwnerNotKept*>(&error) != nullptr ? ", " : ": ") + reason;
}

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
    return ::stat(path.c_str(), &st) != 0 || st.st_nlink > 1 || ::geteuid() == 0 || st.st_uid == ::geteuid();
}

void writeFileAtomically(const fs::path& path, std::string_view contents)
{
    const Replacement r = startReplacement(path);
    removeLeftovers(r.folder, r.name, false);
    if (r.inPlace) {
        if (const Failure failure = writeInPlace(r.target, contents))
            throwFailure(r.target, failure);
        return;
    }

    NewFile file = createNewFile(r.folder, r.name);
    if (file.fd < 0)
        throw FileError("cannot create a file in " + r.folder.string(), std::error_code(errno, std::generic_category()));
    Failure failure;
    if (!writeAll(file.fd, contents))
        failure = lastError();
    if (!failure)
        failure = r.replacing ? giveAttributes(file.fd, r.old) : giveNewFileAttributes(file.fd, r.folder);
    if (!failure && ::fsync(file.fd) != 0)
        failure = lastError();
    if (!failure && !file.named)
        failure = giveName(file, r.folder, r.name);
    if (!failure)
        failure = renameOver(file.path, r.target);
    if (failure && file.named)
        std::remove(file.path.c_str());
    ::close(file.fd);  // releases the lock only now, after the rename
    if (failure)
        throwFailure(r.target, failure);
    flushFolder(r.folder);
}

void replaceFileWith(const fs::path& newFile, const fs::path& path)
{
    const Replacement r = startReplacement(path);
    Failure failure;
    if (r.inPlace) {
        const std::vector<std::uint8_t> bytes = readWholeFile(newFile);
        failure = writeInPlace(r.target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        if (!failure)
            std::remove(newFile.c_str());
    } else {
        const int fd = ::open(newFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            failure = lastError();
        if (!failure && r.replacing)
            failure = giveAttributes(fd, r.old);
        if (!failure && ::fsync(fd) != 0)
            failure = lastError();
        if (fd >= 0)
            ::close(fd);
        if (!failure)
            failure = renameOver(newFile.string(), r.target);
    }
    if (failure)
        throwFailure(r.target, failure);
    flushFolder(r.folder);
}

namespace {

// Renames a folder to a name where nothing may be yet (EEXIST when something is).
int renameToFreeName(const std::string& from, const fs::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot refuse to replace: a rename would put it over an empty folder.
    struct stat there {};
    if (::lstat(to.c_str(), &there) == 0)
        return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

[[noreturn]] void refuseFolder(const fs::path& folder, int error)
{
    throw FileError("cannot make the folder " + folder.string(), std::error_code(error, std::generic_category()));
}

}  // namespace

void makeFolder(const fs::path& path)
{
    const fs::path folder = path.has_filename() ? path : path.parent_path();  // "a/b/" is "a/b"
    const fs::path parent = folderOf(folder);
    const std::string name = folder.filename().string();
    removeLeftovers(parent, name, true);

    // Made by root where it is to belong to another user or group, the folder is made under
    // a hidden name and given its owner before it gets its own; otherwise it is ours anyway.
    struct stat above {};
    const bool inheritsGroup = ::stat(parent.c_str(), &above) == 0 && (above.st_mode & S_ISGID) != 0;
    uid_t uid = 0;
    gid_t gid = 0;
    if (!folderOwnerFor(parent, ::geteuid(), inheritsGroup ? above.st_gid : ::getegid(), uid, gid)) {
        if (::mkdir(folder.c_str(), 0777) != 0)
            refuseFolder(folder, errno);
        return;
    }

    std::string hidden;
    int made = -1;
    for (int attempt = 0; made != 0 && attempt < mostNameTries; ++attempt) {
        hidden = (parent / randomTemporaryName(name)).string();
        made = ::mkdir(hidden.c_str(), 0777);
        if (made != 0 && errno != EEXIST)
            refuseFolder(folder, errno);
    }
    if (made != 0)
        refuseFolder(folder, EEXIST);
    // Locked until it has its name, so that no other run takes it for a leftover.
    const int fd = ::open(hidden.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        ::flock(fd, LOCK_EX);
        ::fchown(fd, uid, gid);  // where that cannot be given it stays ours, as anything new is
    } else {
        ::lchown(hidden.c_str(), uid, gid);
    }
    const int error = renameToFreeName(hidden, folder);
    if (error != 0)
        ::rmdir(hidden.c_str());
    if (fd >= 0)
        ::close(fd);
    if (error != 0)
        refuseFolder(folder, error);
    flushFolder(parent);
}

}  // namespace zr
