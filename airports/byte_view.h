// A bounded, read-only view of a file's bytes. Every offset and length may come from the file
// itself, so every read is checked: a read that does not lie wholly inside the view is absent
// (an empty optional), never a read outside the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

class ByteView {
public:
    ByteView() = default;
    ByteView(const std::uint8_t* data, std::size_t size) : data_(data), size_(static_cast<std::int64_t>(size)) {}
    explicit ByteView(const std::vector<std::uint8_t>& bytes) : ByteView(bytes.data(), bytes.size()) {}
    explicit ByteView(std::string_view bytes)
        : ByteView(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())
    {
    }

    std::int64_t size() const { return size_; }

    // True when the count bytes from offset all lie inside the view.
    bool contains(std::int64_t offset, std::int64_t count) const
    {
        return offset >= 0 && count >= 0 && offset <= size_ && count <= size_ - offset;
    }

    std::optional<std::uint8_t> u8(std::int64_t offset) const
    {
        if (!contains(offset, 1))
            return std::nullopt;
        return data_[offset];
    }

    // Little-endian values.
    std::optional<std::uint16_t> u16(std::int64_t offset) const
    {
        if (!contains(offset, 2))
            return std::nullopt;
        return static_cast<std::uint16_t>(unsignedAt(offset, 2));
    }
    std::optional<std::int16_t> i16(std::int64_t offset) const
    {
        if (!contains(offset, 2))
            return std::nullopt;
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(unsignedAt(offset, 2)));
    }
    std::optional<std::uint32_t> u24(std::int64_t offset) const
    {
        if (!contains(offset, 3))
            return std::nullopt;
        return unsignedAt(offset, 3);
    }
    std::optional<std::int32_t> i32(std::int64_t offset) const
    {
        if (!contains(offset, 4))
            return std::nullopt;
        return static_cast<std::int32_t>(unsignedAt(offset, 4));
    }

    // The count bytes from offset as they are.
    std::optional<std::string> bytes(std::int64_t offset, std::int64_t count) const
    {
        if (!contains(offset, count))
            return std::nullopt;
        if (count == 0)
            return std::string();
        return std::string(reinterpret_cast<const char*>(data_ + offset), static_cast<std::size_t>(count));
    }

    // The bytes from offset up to the first zero byte; absent when no zero byte follows.
    std::optional<std::string> zeroTerminated(std::int64_t offset) const
    {
        if (!contains(offset, 1))
            return std::nullopt;
        for (std::int64_t i = offset; i < size_; ++i)
            if (data_[i] == 0)
                return std::string(reinterpret_cast<const char*>(data_ + offset), static_cast<std::size_t>(i - offset));
        return std::nullopt;
    }

    // True when the bytes at offset equal pattern.
    bool matches(std::int64_t offset, std::string_view pattern) const
    {
        auto count = static_cast<std::int64_t>(pattern.size());
        if (!contains(offset, count))
            return false;
        for (std::int64_t i = 0; i < count; ++i)
            if (data_[offset + i] != static_cast<std::uint8_t>(pattern[static_cast<std::size_t>(i)]))
                return false;
        return true;
    }

private:
    std::uint32_t unsignedAt(std::int64_t offset, int count) const
    {
        std::uint32_t v = 0;
        for (int i = count - 1; i >= 0; --i)
            v = (v << 8) | data_[offset + i];
        return v;
    }

    const std::uint8_t* data_ = nullptr;
    std::int64_t size_ = 0;
};

}  // namespace zr
