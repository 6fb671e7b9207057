/*
 * Keeps the working situation file as a byte vector and turns numeric values into clamped
 * little-endian fields. Each put checks the 1-based range against the image, copies the bytes in
 * and records the same write in patch_, so later reads see it and commit() writes exactly the
 * collected writes to the file. A read or write past the end throws SituationFileError through
 * tooShort, naming the length the whole layout needs.
 */
#include "weather/situation_image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/vbmath.h"

namespace zr {

namespace {

// NaN becomes 0; any other value is rounded with Nearest and then held to lo..hi, so 300.4 for a
// byte gives 255.
double clampedNearest(double value, double lo, double hi)
{
    if (std::isnan(value))
        return 0;
    return std::clamp(Nearest(value), lo, hi);
}

// Low byte first: 0x1234 with count 2 gives 0x34, 0x12; bits above count bytes are dropped.
std::vector<std::uint8_t> littleEndian(std::uint32_t value, int count)
{
    std::vector<std::uint8_t> out;
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return out;
}

}  // namespace

std::uint8_t clampedByte(double value) { return static_cast<std::uint8_t>(clampedNearest(value, 0, 255)); }

std::int16_t clampedInteger(double value)
{
    return static_cast<std::int16_t>(clampedNearest(value, -32768, 32767));
}

std::uint16_t clampedWord(double value) { return static_cast<std::uint16_t>(clampedNearest(value, 0, 65535)); }

SituationImage::SituationImage(std::filesystem::path file, SituationLayout layout)
    : file_(std::move(file)), layout_(layout), bytes_(readWholeFile(file_))
{
}

SituationImage::SituationImage(SituationLayout layout, std::vector<std::uint8_t> bytes)
    : layout_(layout), bytes_(std::move(bytes))
{
}

SituationImage SituationImage::scratch(SituationLayout layout)
{
    // Positions are 1-based, so lastWritten() zero bytes cover the last position exactly; a write
    // beyond it still throws.
    return SituationImage(layout, std::vector<std::uint8_t>(layout.lastWritten(), 0));
}

void SituationImage::tooShort(std::uint64_t last) const
{
    // The whole layout is what the file must hold, not only the position at hand.
    const std::uint64_t needed = std::max<std::uint64_t>(last, layoutNeed(layout_));
    throw SituationFileError(file_, bytes_.size(), needed, layout_.fs98());
}

void SituationImage::put(FilePosition position, const std::vector<std::uint8_t>& data)
{
    // Position 1 is bytes_[0], so two bytes at position 5 need an image of at least 6 bytes.
    if (position < 1 || position - 1 + data.size() > bytes_.size())
        tooShort(position - 1 + data.size());
    std::copy(data.begin(), data.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(position - 1));
    // The patch gets the write only after the range check passed, so a refused write leaves both
    // image and patch untouched.
    patch_.bytes(position, data);
}

void SituationImage::putByte(FilePosition position, double value) { put(position, {clampedByte(value)}); }

void SituationImage::putInteger(FilePosition position, double value)
{
    // Clamped as signed, then reinterpreted unsigned for the bytes: -1 is written as FF FF.
    put(position, littleEndian(static_cast<std::uint16_t>(clampedInteger(value)), 2));
}

void SituationImage::putWord(FilePosition position, double value)
{
    put(position, littleEndian(clampedWord(value), 2));
}

void SituationImage::putLong(FilePosition position, double value)
{
    // Held to the signed 32-bit range before the cast, then written as four bytes, low first.
    auto v = static_cast<std::int32_t>(clampedNearest(value, -2147483648.0, 2147483647.0));
    put(position, littleEndian(static_cast<std::uint32_t>(v), 4));
}

void SituationImage::putBytes(FilePosition position, std::string_view data)
{
    put(position, std::vector<std::uint8_t>(data.begin(), data.end()));
}

void SituationImage::merge(const PatchSet& patch)
{
    // Each write goes through put, so it is range-checked, applied to the image and collected
    // again in this image's own patch.
    for (const auto& w : patch.writes())
        put(w.position, w.data);
}

std::uint8_t SituationImage::byteAt(FilePosition position) const
{
    if (position < 1 || position > bytes_.size())
        tooShort(position);
    return bytes_[position - 1];
}

std::uint16_t SituationImage::wordAt(FilePosition position) const
{
    // Low byte at position, high byte at position + 1; either one out of range throws.
    return static_cast<std::uint16_t>(byteAt(position) | byteAt(position + 1) << 8);
}

std::int16_t SituationImage::integerAt(FilePosition position) const
{
    return static_cast<std::int16_t>(wordAt(position));
}

std::int32_t SituationImage::longAt(FilePosition position) const
{
    // Low word first, then the 32 bits are reinterpreted as signed.
    std::uint32_t v = wordAt(position) | static_cast<std::uint32_t>(wordAt(position + 2)) << 16;
    return static_cast<std::int32_t>(v);
}

void SituationImage::commit() const
{
    if (file_.empty())
        throw std::logic_error("a scratch situation image has no file to write");
    patch_.applyTo(file_);
}

}  // namespace zr
