// The working situation file as the weather steps read and patch it: an image of the whole
// file in memory, the writes collected in a patch, every value clamped to its field.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/binaryfile.h"
#include "weather/situation_file.h"

namespace zr {

// The working situation file as the steps see it: the whole file in memory, every write
// applied to that image at once (later reads see it) and collected in a patch that commit()
// writes to the file. Values are rounded half to even and clamped to the field, so an
// extreme reported value cannot end the program.
class SituationImage {
public:
    SituationImage(std::filesystem::path file, SituationLayout layout);
    // An image of zero bytes as long as the layout's last written position, with no file
    // behind it: steps whose writes are not wanted run on it. commit() refuses.
    static SituationImage scratch(SituationLayout layout);

    const std::filesystem::path& file() const { return file_; }
    const SituationLayout& layout() const { return layout_; }
    void setLayout(const SituationLayout& layout) { layout_ = layout; }

    void putByte(FilePosition position, double value);     // 0..255
    void putInteger(FilePosition position, double value);  // signed word -32768..32767
    void putWord(FilePosition position, double value);     // unsigned word 0..65535
    void putLong(FilePosition position, double value);     // signed 32-bit
    void putBytes(FilePosition position, std::string_view data);
    // Applies another patch's writes to the image and collects them.
    void merge(const PatchSet& patch);

    std::uint8_t byteAt(FilePosition position) const;
    std::int16_t integerAt(FilePosition position) const;
    std::uint16_t wordAt(FilePosition position) const;
    std::int32_t longAt(FilePosition position) const;

    const PatchSet& patch() const { return patch_; }
    // Writes the collected patch into the file.
    void commit() const;

private:
    SituationImage(SituationLayout layout, std::vector<std::uint8_t> bytes);
    void put(FilePosition position, const std::vector<std::uint8_t>& data);
    // Throws SituationFileError: the file is shorter than position last.
    [[noreturn]] void tooShort(std::uint64_t last) const;

    std::filesystem::path file_;  // empty for a scratch image
    SituationLayout layout_;
    std::vector<std::uint8_t> bytes_;
    PatchSet patch_;
};

// Byte and word forms of the field ranges (half to even, then clamped; NaN gives 0).
std::uint8_t clampedByte(double value);
std::int16_t clampedInteger(double value);
std::uint16_t clampedWord(double value);

}  // namespace zr
