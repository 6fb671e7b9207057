#include "setup/install_disk.h"

#include <unistd.h>

#include <cstdio>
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
    return fs::exists(fs::symlink_status(p, ec));
}

bool RealInstallDisk::canRead(const fs::path& p) { return ::access(p.c_str(), R_OK) == 0; }

bool RealInstallDisk::canWrite(const fs::path& p)
{
    return ::access(p.c_str(), isFolder(p) ? (W_OK | X_OK) : W_OK) == 0;
}

std::string RealInstallDisk::read(const fs::path& file)
{
    std::vector<std::uint8_t> bytes = readWholeFile(file);
    return {bytes.begin(), bytes.end()};
}

void RealInstallDisk::write(const fs::path& file, std::string_view contents) { writeFileAtomically(file, contents); }

void RealInstallDisk::rename(const fs::path& from, const fs::path& to)
{
    if (std::rename(from.c_str(), to.c_str()) != 0)
        throw FileError("cannot rename " + from.string() + " to " + to.string());
}

void RealInstallDisk::makeFolder(const fs::path& folder)
{
    std::error_code ec;
    if (!fs::create_directory(folder, ec) || ec)
        throw FileError("cannot make the folder " + folder.string());
}

bool RealInstallDisk::remove(const fs::path& p)
{
    std::error_code ec;
    return fs::remove(p, ec) && !ec;
}

}  // namespace zr
