/*
 * Starts a program detached, with no arguments, in the given working folder, only when its path is
 * absolute and names a regular file.
 */
#include "platform/qt/qt_program_starter.h"

#include <system_error>

#include <QProcess>
#include <QString>

namespace zr {

bool QtProgramStarter::start(const std::filesystem::path& program, const std::filesystem::path& workingFolder)
{
    std::error_code error;
    if (!program.is_absolute() || !std::filesystem::is_regular_file(program, error))
        return false;
    return QProcess::startDetached(QString::fromStdString(program.string()), {},
                                   QString::fromStdString(workingFolder.string()));
}

}  // namespace zr
