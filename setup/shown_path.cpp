#include "setup/shown_path.h"

#include "platform/winpath.h"

namespace zr {

std::string shownPath(const std::filesystem::path& path)
{
    const std::string text = toWinPath(path);
    if (isDriveText(text) || winePrefix() || !path.is_absolute())
        return text;
    return "C:" + text;
}

}  // namespace zr
