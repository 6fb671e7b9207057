// Binary access to existing files at 1-based byte positions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zr {

// A file that is missing, cannot be opened, read or written, or is too short.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    FileError(const std::string& what, std::error_code reason) : std::runtime_error(what), reason_(reason) {}

    // The system's reason (ENOSPC for a full disk, ...) when it is known, else empty.
    std::error_code reason() const { return reason_; }

private:
    std::error_code reason_;
};

// A set of writes to one file, applied together: the file must exist and cover every
// position first (it is never extended); then all bytes are written and the file closed.
class PatchSet {
public:
    PatchSet& byte(std::uint64_t position, std::uint8_t value);
    PatchSet& word(std::uint64_t position, std::uint16_t value);    // little-endian
    PatchSet& dword(std::uint64_t position, std::uint32_t value);   // little-endian
    PatchSet& bytes(std::uint64_t position, std::string_view data);
    PatchSet& bytes(std::uint64_t position, const std::vector<std::uint8_t>& data);

    struct Write {
        std::uint64_t position;  // 1-based
        std::vector<std::uint8_t> data;
    };
    const std::vector<Write>& writes() const { return writes_; }
    bool empty() const { return writes_.empty(); }
    // The highest 1-based position written (0 when empty).
    std::uint64_t lastPosition() const;

    void applyTo(const std::filesystem::path& file) const;
    // The same writes on a file's bytes in memory; throws FileError when they are too short.
    void applyTo(std::vector<std::uint8_t>& bytes) const;

private:
    std::vector<Write> writes_;
};

std::uint64_t fileLength(const std::filesystem::path& file);  // throws FileError
// count bytes from a 1-based position; throws FileError when the file is shorter.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& file, std::uint64_t position, std::size_t count);
std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& file);
std::uint8_t readByte(const std::filesystem::path& file, std::uint64_t position);
std::uint16_t readWord(const std::filesystem::path& file, std::uint64_t position);
std::uint32_t readDword(const std::filesystem::path& file, std::uint64_t position);

// Copies source over target as a whole: the copy replaces the target as writeFileAtomically
// does, so a program killed meanwhile leaves the target as it was or the whole copy, with its
// owner, group and permissions. Refuses when both name the same file.
void copyFileOver(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace zr
