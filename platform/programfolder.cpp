/*
 * Gives the folder of the running program's file, read from the /proc/self/exe link.
 */
#include "platform/programfolder.h"

#include <system_error>

namespace zr {

std::filesystem::path programFolder()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When that link cannot be read, the current folder.
    if (ec)
        return std::filesystem::current_path();
    return exe.parent_path();
}

}  // namespace zr
