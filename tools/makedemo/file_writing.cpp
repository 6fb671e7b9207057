/*
 * Writes a byte string to a file, in binary and truncating it first.
 */
#include "tools/makedemo/file_writing.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace zr {

void writeFile(const std::filesystem::path& file, std::string_view contents)
{
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    // A failed open leaves the stream failed as well, so both cases throw.
    if (!f)
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace zr
