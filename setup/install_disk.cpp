/*
 * Carries out InstallDisk on the real file system. The queries use std::filesystem's error_code
 * overloads, so a failure reads as false or as no names. Reading, writing, renaming and making
 * folders are passed on to platform helpers, which throw FileError on failure.
 */
#include "setup/install_disk.h"

#include <unistd.h>

#include <system_error>

#include "platform/atomicwrite.h"
#include "platform/binaryfile.h"

namespace fs = std::filesystem;

namespace zr {

bool RealInstallDisk::isFile(const fs::path& p)
{
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool RealInstallDisk::isFolder(const fs::path& p)
{
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool RealInstallDisk::exists(const fs::path& p)
{
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // something of that name.
    return fs::exists(fs::symlink_status(p, ec));
}

// POSIX access() checks against the real user and group IDs.
bool RealInstallDisk::canRead(const fs::path& p) { return ::access(p.c_str(), R_OK) == 0; }

bool RealInstallDisk::canWrite(const fs::path& p) { return writePermitted(p); }

bool RealInstallDisk::keepsOwner(const fs::path& p) { return ownerKeepable(p); }

std::vector<std::string> RealInstallDisk::names(const fs::path& folder)
{
    std::vector<std::string> found;
    std::error_code ec;
    // Listing stops at the first error, so a folder that fails partway gives the names read so
    // far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        found.push_back(it->path().filename().string());
    return found;
}

std::string RealInstallDisk::read(const fs::path& file)
{
    std::vector<std::uint8_t> bytes = readWholeFile(file);
    return {bytes.begin(), bytes.end()};
}

void RealInstallDisk::write(const fs::path& file, std::string_view contents) { writeFileAtomically(file, contents); }

void RealInstallDisk::rename(const fs::path& from, const fs::path& to) { replaceFileWith(from, to); }

void RealInstallDisk::makeFolder(const fs::path& folder) { zr::makeFolder(folder); }

bool RealInstallDisk::remove(const fs::path& p)
{
    std::error_code ec;
    return fs::remove(p, ec) && !ec;
}

}  // namespace zr
