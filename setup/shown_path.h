// How the setup program's messages name a file or folder of this machine.
#pragma once

#include <filesystem>
#include <string>

#include "platform/binaryfile.h"

namespace zr {

// In its drive form inside a drive of the Wine prefix ("C:\ZIRRAK"), else as this machine
// names it ("/home/pilot/zirrak"); in Windows-1252, as messages are.
std::string shownPath(const std::filesystem::path& path);

// The system's reason for a failed file operation, for a message: "the disk is full", or the
// system's own words ("Permission denied"); empty when it is not known.
std::string failureReason(const FileError& error);

}  // namespace zr
