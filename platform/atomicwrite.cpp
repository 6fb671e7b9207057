#include "platform/atomicwrite.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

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
        if (!std::isalnum(static_cast<unsigned char>(c)))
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

void writeFileAtomically(const fs::path& path, std::string_view contents)
{
    const fs::path target = linkTarget(path);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string name = target.filename().string();

    // Keep the permissions the old file had, if any; a new file gets the usual 0644.
    mode_t mode = 0644;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            throw FileError(target.string() + " is no file");
        if (!writePermitted(target))
            throw FileError(target.string() + " is read-only", std::make_error_code(std::errc::permission_denied));
        mode = st.st_mode & 07777;
    }

    removeStaleTemporaries(folder, name);
    std::string temporary;
    const int fd = createTemporary(folder, name, temporary);
    if (fd < 0)
        throw FileError("cannot create a file in " + folder.string(), std::error_code(errno, std::generic_category()));
    int failure = 0;
    if (!writeAll(fd, contents) || ::fsync(fd) != 0)
        failure = errno != 0 ? errno : EIO;
    ::fchmod(fd, mode);  // some file systems keep no permissions; the contents matter
    if (failure == 0 && std::rename(temporary.c_str(), target.c_str()) != 0)
        failure = errno;
    if (failure != 0)
        std::remove(temporary.c_str());
    ::close(fd);  // releases the lock only now, after the rename
    if (failure != 0)
        throw FileError("cannot write " + target.string(), std::error_code(failure, std::generic_category()));
    flushFolder(folder);
}

}  // namespace zr
