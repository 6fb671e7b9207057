// Starts a program of the system as a process of its own.
#pragma once

#include "platform/program_starter.h"

namespace zr {

class QtProgramStarter final : public ProgramStarter {
public:
    // Only an absolute path is started, so neither the current folder nor the search path
    // can decide which program runs.
    bool start(const std::filesystem::path& program, const std::filesystem::path& workingFolder) override;
};

}  // namespace zr
