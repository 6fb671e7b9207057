/*
 * Reads and patches existing files at 1-based byte positions, with multi-byte values stored
 * little-endian. PatchSet only records (position, bytes) pairs; applyTo checks every position and
 * the file's length before it opens the file, so a rejected set changes nothing. The read helpers
 * all go through readBytes, which checks the length against fileLength first. copyFileOver reads
 * the whole source into memory and hands it to writeFileAtomically.
 */
#include "platform/binaryfile.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/atomicwrite.h"

namespace fs = std::filesystem;

namespace zr {

PatchSet& PatchSet::byte(std::uint64_t position, std::uint8_t value)
{
    // Writes are kept in call order and applied in that order, so where two overlap, the later one
    // wins.
    writes_.push_back({position, {value}});
    return *this;
}

PatchSet& PatchSet::word(std::uint64_t position, std::uint16_t value)
{
    // Low byte first: 0x1234 is stored as 0x34, then 0x12.
    writes_.push_back({position, {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)}});
    return *this;
}

PatchSet& PatchSet::dword(std::uint64_t position, std::uint32_t value)
{
    // Low byte first: 0x12345678 is stored as 0x78 0x56 0x34 0x12.
    writes_.push_back({position,
                       {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
                        static_cast<std::uint8_t>((value >> 16) & 0xFF), static_cast<std::uint8_t>(value >> 24)}});
    return *this;
}

PatchSet& PatchSet::bytes(std::uint64_t position, std::string_view data)
{
    writes_.push_back({position, std::vector<std::uint8_t>(data.begin(), data.end())});
    return *this;
}

PatchSet& PatchSet::bytes(std::uint64_t position, const std::vector<std::uint8_t>& data)
{
    writes_.push_back({position, data});
    return *this;
}

std::uint64_t PatchSet::lastPosition() const
{
    std::uint64_t last = 0;
    // The last byte a write touches is position + size - 1, so 4 bytes at position 10 end at 13.
    // Empty writes touch nothing and are skipped.
    for (const Write& w : writes_)
        if (!w.data.empty())
            last = std::max(last, w.position + w.data.size() - 1);
    return last;
}

std::uint64_t fileLength(const fs::path& file)
{
    std::error_code ec;
    // Only a regular file counts, so a folder is reported as not found. The error_code overloads
    // keep filesystem_error from escaping in place of FileError.
    if (!fs::is_regular_file(file, ec))
        throw FileError("file not found: " + file.string());
    auto size = fs::file_size(file, ec);
    if (ec)
        throw FileError("cannot read the size of " + file.string());
    return size;
}

void PatchSet::applyTo(const fs::path& file) const
{
    // Every write is checked before the file is opened, so a bad position rejects the whole set
    // untouched.
    for (const Write& w : writes_)
        if (w.position == 0)
            throw FileError("byte position 0 in a patch of " + file.string());
    std::uint64_t length = fileLength(file);
    // The file is never extended: a 13-byte file accepts a write ending at 13 but not at 14.
    if (lastPosition() > length)
        throw FileError("file too short: " + file.string());
    // in|out opens an existing file without truncating it.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    if (!f)
        throw FileError("cannot open " + file.string());
    for (const Write& w : writes_) {
        if (w.data.empty())
            continue;
        // Converts the 1-based position to a 0-based stream offset.
        f.seekp(static_cast<std::streamoff>(w.position - 1));
        f.write(reinterpret_cast<const char*>(w.data.data()), static_cast<std::streamsize>(w.data.size()));
    }
    f.flush();
    // A failed stream stays failed, so this one check after the flush covers every seek and write
    // above.
    if (!f)
        throw FileError("cannot write " + file.string());
}

void PatchSet::applyTo(std::vector<std::uint8_t>& bytes) const
{
    for (const Write& w : writes_)
        if (w.position == 0)
            throw FileError("byte position 0 in a patch");
    // Same checks as the file version, with the vector's size as the length; empty writes copy
    // nothing.
    if (lastPosition() > bytes.size())
        throw FileError("too short for the patch");
    for (const Write& w : writes_)
        std::copy(w.data.begin(), w.data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(w.position - 1));
}

std::vector<std::uint8_t> readBytes(const fs::path& file, std::uint64_t position, std::size_t count)
{
    if (position == 0)
        throw FileError("byte position 0 in a read of " + file.string());
    std::uint64_t length = fileLength(file);
    // position 5 with count 4 reads bytes 5 to 8, so the file needs at least 8 bytes.
    if (position - 1 + count > length)
        throw FileError("file too short: " + file.string());
    std::ifstream f(file, std::ios::binary);
    if (!f)
        throw FileError("cannot open " + file.string());
    std::vector<std::uint8_t> out(count);
    f.seekg(static_cast<std::streamoff>(position - 1));
    f.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
    // A read that gets fewer than count bytes sets failbit and lands here.
    if (!f)
        throw FileError("cannot read " + file.string());
    return out;
}

std::vector<std::uint8_t> readWholeFile(const fs::path& file)
{
    std::uint64_t length = fileLength(file);
    // An empty file gives an empty vector without being opened.
    if (length == 0)
        return {};
    return readBytes(file, 1, static_cast<std::size_t>(length));
}

std::uint8_t readByte(const fs::path& file, std::uint64_t position) { return readBytes(file, position, 1)[0]; }

std::uint16_t readWord(const fs::path& file, std::uint64_t position)
{
    auto b = readBytes(file, position, 2);
    // The bytes are promoted to int before shifting; b[0] is the low byte.
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t readDword(const fs::path& file, std::uint64_t position)
{
    auto b = readBytes(file, position, 4);
    // Each byte is widened to 32 bits before its shift, so b[3] << 24 is done in unsigned
    // arithmetic.
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

void copyFileOver(const fs::path& source, const fs::path& target)
{
    std::error_code ec;
    if (!fs::is_regular_file(source, ec))
        throw FileError("file not found: " + source.string(), std::make_error_code(std::errc::no_such_file_or_directory));
    // equivalent is asked only when the target exists. With ec set, any error counts as not the
    // same file.
    if (fs::exists(target, ec) && fs::equivalent(source, target, ec))
        throw FileError("source and target are the same file: " + source.string());
    // The whole source is held in memory, then written as one replacement of the target.
    const std::vector<std::uint8_t> bytes = readWholeFile(source);
    writeFileAtomically(target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace zr
