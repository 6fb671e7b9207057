/*
 * Builds a program's file name, adding ".exe" only on Windows builds.
 */
#include "platform/program_starter.h"

namespace zr {

std::string executableFileName(std::string_view name)
{
#ifdef _WIN32
    return std::string(name) + ".exe";
#else
    return std::string(name);
#endif
}

}  // namespace zr
