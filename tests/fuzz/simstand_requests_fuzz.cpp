// What simstand decodes from a client: the same bytes are taken as a request block (a batch
// of read and write records, carried out against the stand-in's state) and as the message
// that names the block. The block is exactly as long as the input, so a read past it is
// caught; the stand-in may only fill the reply spaces of read records, and answers 1 exactly
// for a batch that ends inside the block and reads and writes only inside its state.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "livelib/ipc_records.h"
#include "livelib/posix_ipc_emulation.h"
#include "tools/simstand/stand_state.h"

namespace {

zr::simstand::StandState& stand() {
    static zr::simstand::StandState state = [] {
        zr::simstand::StandOptions options;
        options.logPath = "/dev/null";
        return zr::simstand::StandState(options);
    }();
    return state;
}

// The reply spaces of the records up to the end record, walked independently of simstand;
// false when the batch does not end inside the block. inState: every record's value lies in
// the simulator's state block.
bool replySpaces(const std::vector<std::uint8_t>& block, std::vector<bool>& reply, std::uint64_t& batchBytes,
                 bool& inState) {
    using namespace zr::ipc;
    std::uint64_t at = 0;
    while (at + kEndSize <= block.size()) {
        std::uint32_t type = loadU32(block.data() + at);
        if (type == kEndRecord) {
            batchBytes = at + kEndSize;
            return true;
        }
        if (type != kReadRecord && type != kWriteRecord) return false;
        std::uint64_t head = type == kReadRecord ? kReadHeadSize : kWriteHeadSize;
        if (at + head > block.size()) return false;
        std::uint64_t offset = loadU32(block.data() + at + 4);
        std::uint64_t size = loadU32(block.data() + at + 8);
        if (at + head + size > block.size()) return false;
        if (offset + size > zr::kSimStateSize) inState = false;
        if (type == kReadRecord)
            for (std::uint64_t i = 0; i < size; ++i) reply[at + head + i] = true;
        at += head + size;
    }
    return false;
}

void checkBlock(const std::uint8_t* data, std::size_t size) {
    if (size > zr::ipc::kBlockSize) return;
    std::vector<std::uint8_t> block(data, data + size);
    std::uint32_t answer = stand().serve(block.data(), std::uint32_t(size), "FsasmLib:IPC:1:0");
    std::uint32_t took = stand().lastBatchBytes();
    if (answer != 0 && answer != 1) std::abort();
    if ((answer == 1) != (took != 0) || took > size) std::abort();

    std::vector<bool> reply(size, false);
    std::uint64_t batchBytes = 0;
    bool inState = true;
    bool wellFormed = replySpaces(std::vector<std::uint8_t>(data, data + size), reply, batchBytes, inState);
    // Exactly the batches that end inside the block and stay inside the state block are carried out.
    if ((answer == 1) != (wellFormed && inState)) std::abort();
    if (answer == 1 && batchBytes != took) std::abort();
    // Records before a malformed one are carried out; still only reply spaces change.
    for (std::size_t i = 0; i < size; ++i)
        if (block[i] != data[i] && !reply[i]) std::abort();
}

void checkMessage(const std::uint8_t* data, std::size_t size) {
    auto request = zr::posixipc::decodeRequest(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!request) return;
    if (size > zr::posixipc::kMaxRequestSize) std::abort();
    // What was decoded encodes into a message that decodes to the same request.
    auto again = zr::posixipc::decodeRequest(zr::posixipc::encodeRequest(*request));
    if (!again || again->message != request->message || again->wParam != request->wParam ||
        again->lParam != request->lParam || again->atomText != request->atomText)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkBlock(data, size);
    checkMessage(data, size);
    return 0;
}
