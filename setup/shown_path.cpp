/*
 * Gives the setup messages their path names and the reason a file operation failed.
 */
#include "setup/shown_path.h"

#include <cerrno>

#include "platform/atomicwrite.h"
#include "platform/system_reason.h"
#include "platform/winpath.h"

namespace zr {

std::string shownPath(const std::filesystem::path& path)
{
    const std::string text = toWinPath(path);
    // Drive forms, paths under a Wine prefix and relative paths stay as toWinPath gives them.
    // Otherwise "C:" goes in front, e.g. "\home\pilot" becomes "C:\home\pilot".
    if (isDriveText(text) || winePrefix() || !path.is_absolute())
        return text;
    return "C:" + text;
}

std::string failureReason(const FileError& error)
{
    if (dynamic_cast<const OwnerNotKept*>(&error) != nullptr)
        return ownerNotKeptReason;
    const std::error_code reason = error.reason();
    if (!reason)
        return {};
    // A full disk or an exceeded quota both read "the disk is full"; other codes take the system's
    // wording.
    if (reason == std::errc::no_space_on_device || reason == std::error_condition(EDQUOT, std::generic_category()))
        return "the disk is full";
    return systemReason(reason);
}

}  // namespace zr
