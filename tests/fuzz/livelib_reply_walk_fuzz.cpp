// The reply walk of IpcClient against whatever the other side leaves in the block: the
// input picks a batch, then the message result, how far the block is cut short, and its
// remaining bytes overwrite the block from a chosen position. The walk must never copy
// outside the caller's buffers, and must only succeed when every record head and the end
// record read back as sent from a block that still holds them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "livelib/ipc_client.h"
#include "livelib/ipc_records.h"
#include "tests/livelib/fake_ipc_platform.h"

namespace {

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::uint8_t byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
};

struct Sent {
    bool read;
    std::uint32_t offset;
    std::uint32_t size;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    zr::livelibtest::FakeIpcPlatform platform;
    platform.windows = {"FS98MAIN"};
    std::uint32_t counter = 0;
    zr::IpcClient client(platform, counter);
    if (client.open(98, zr::ipc::kBlockSize, 2000) != 1) std::abort();

    // Each read lands in its own buffer with sentinels on both sides.
    constexpr std::size_t kPad = 16;
    std::vector<std::vector<std::uint8_t>> buffers;
    std::vector<Sent> sent;
    client.begin_request();
    int records = in.byte() % 9;
    for (int i = 0; i < records; ++i) {
        bool read = (in.byte() & 1) != 0;
        std::uint32_t length = in.byte() % 33;
        std::uint32_t offset = std::uint32_t(in.byte()) << 4;
        std::vector<std::uint8_t> buffer(kPad + length + kPad, zr::livelibtest::kSentinel);
        if (read) {
            if (client.add_read(offset, length, buffer.data() + kPad) != 1) std::abort();
        } else {
            if (client.add_write(offset, length, buffer.data() + kPad) != 1) std::abort();
        }
        buffers.push_back(std::move(buffer));
        sent.push_back({read, offset, length});
    }
    std::uint32_t answer = in.byte() % 3;
    std::uint32_t cut = in.byte();  // 0: the block keeps its length; else it is cut to (cut - 1) * 2 bytes
    std::uint32_t at = std::uint32_t(in.byte()) | std::uint32_t(in.byte()) << 8;
    Input overlay = in;
    platform.onSend = [&](std::uint8_t* block, std::uint32_t blockSize, std::uint32_t& result) {
        for (std::uint32_t i = at; i < blockSize && overlay.size > 0; ++i) block[i] = overlay.byte();
        if (cut != 0) platform.blockLength = (cut - 1) * 2;
        result = answer;
        return true;
    };
    int outcome = client.process_requests();

    // Whatever the block held, nothing was written outside the buffers' middle parts.
    for (const auto& buffer : buffers) {
        for (std::size_t i = 0; i < kPad; ++i)
            if (buffer[i] != zr::livelibtest::kSentinel || buffer[buffer.size() - 1 - i] != zr::livelibtest::kSentinel)
                std::abort();
    }
    if (!platform.guardsIntact()) std::abort();

    // Success only with the heads intact and an answer of exactly 1.
    if (outcome == 1) {
        if (answer != 1) std::abort();
        const std::uint8_t* block = platform.memory.data() + zr::livelibtest::kGuard;
        std::size_t position = 0;
        for (std::size_t i = 0; i < sent.size(); ++i) {
            if (zr::ipc::loadU32(block + position) != (sent[i].read ? 1u : 2u) ||
                zr::ipc::loadU32(block + position + 4) != sent[i].offset ||
                zr::ipc::loadU32(block + position + 8) != sent[i].size)
                std::abort();
            position += (sent[i].read ? 16 : 12) + sent[i].size;
        }
        if (zr::ipc::loadU32(block + position) != 0) std::abort();
        if (position + zr::ipc::kEndSize > platform.blockLength) std::abort();
    }
    return 0;
}
