#include "setup/shown_path.h"

#include <algorithm>
#include <cerrno>

#include "platform/winpath.h"

namespace zr {

std::string shownPath(const std::filesystem::path& path)
{
    std::string text = toWinPath(path);
    if (!isDriveText(text))
        std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

std::string failureReason(const FileError& error)
{
    const std::error_code reason = error.reason();
    if (!reason)
        return {};
    if (reason == std::errc::no_space_on_device || reason == std::error_condition(EDQUOT, std::generic_category()))
        return "the disk is full";
    return reason.message();
}

}  // namespace zr
