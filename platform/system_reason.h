// The system's words for a failed operation, as the program's English messages carry them.
#pragma once

#include <exception>
#include <string>
#include <system_error>

namespace zr {

// The system's text for an error number ("Permission denied"), in English whatever the
// process's locale says, so that a message reads in one language.
std::string systemReason(int error);

// The same for an error code; a code of another category than the system's error numbers gives
// its category's own text.
std::string systemReason(const std::error_code& error);

// What a failure says, for a message: its what(), with the system's reason in English when it
// carries one (a file-system error names its reason in the process's locale).
std::string failureText(const std::exception& failure);

}  // namespace zr
