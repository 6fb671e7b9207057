#include "platform/atomicwrite.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/binaryfile.h"

namespace fs = std::filesystem;

namespace zr {

void writeFileAtomically(const fs::path& target, std::string_view contents)
{
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(pattern.data());
    if (fd < 0)
        throw FileError("cannot create a file in " + folder.string());
    bool ok = true;
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0)
            ok = false;
        else {
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    if (ok && ::fsync(fd) != 0)
        ok = false;
    // Keep the permissions the old file had, if any; a new file gets the usual 0644.
    struct stat st {};
    mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    ::fchmod(fd, mode);
    if (::close(fd) != 0)
        ok = false;
    if (ok && std::rename(pattern.c_str(), target.c_str()) != 0)
        ok = false;
    if (!ok) {
        std::remove(pattern.c_str());
        throw FileError("cannot write " + target.string());
    }
}

}  // namespace zr
