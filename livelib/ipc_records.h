// Layout of the records in the shared block: 32-bit little-endian fields, no padding.
#pragma once

#include <cstdint>
#include <cstring>

namespace zr::ipc {

inline constexpr char kMessageName[] = "FsasmLib:IPC";
inline constexpr std::uint32_t kBlockSize = 65536;
inline constexpr std::uint32_t kSendTimeoutMs = 2000;

inline constexpr std::uint32_t kEndRecord = 0;
inline constexpr std::uint32_t kReadRecord = 1;
inline constexpr std::uint32_t kWriteRecord = 2;
inline constexpr std::uint32_t kReadHeadSize = 16;   // type, offset, size, destination
inline constexpr std::uint32_t kWriteHeadSize = 12;  // type, offset, size
inline constexpr std::uint32_t kEndSize = 4;

inline std::uint32_t loadU32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

inline void storeU32(std::uint8_t* at, std::uint32_t value) {
    at[0] = std::uint8_t(value);
    at[1] = std::uint8_t(value >> 8);
    at[2] = std::uint8_t(value >> 16);
    at[3] = std::uint8_t(value >> 24);
}

}  // namespace zr::ipc
