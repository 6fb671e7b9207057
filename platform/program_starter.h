// Starting another program of the system, as an interface the logic calls.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

// The file name of a program of the system on this platform ("setupzir.exe" on Windows).
std::string executableFileName(std::string_view name);

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts the program at an absolute path, without arguments, in the given working folder,
    // and does not wait for it. False when it could not be started.
    virtual bool start(const std::filesystem::path& program, const std::filesystem::path& workingFolder) = 0;
};

}  // namespace zr
