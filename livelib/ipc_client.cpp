#include "livelib/ipc_client.h"

#include <cstring>
#include <string>

#include "livelib/ipc_records.h"

namespace zr {

using namespace ipc;

namespace {
// value in upper-case hexadecimal without leading zeros ("1A2C", "0"), as printf's %X writes
// it; written out here so that the library needs no formatted-output runtime.
std::string upperHex(std::uint32_t value) {
    static const char digits[] = "0123456789ABCDEF";
    char text[8];
    char* start = text + sizeof text;
    do {
        *--start = digits[value % 16];
        value /= 16;
    } while (value != 0);
    return std::string(start, text + sizeof text);
}
}  // namespace

IpcClient::IpcClient(IpcPlatform& platform, std::uint32_t& counter)
    : platform_(platform), ipc_instance_counter(counter) {}

IpcClient::~IpcClient() { close(); }

int IpcClient::open(WindowHandle window, std::uint32_t blockSize, std::uint32_t timeoutMs) {
    if (view_base != 0) return 0;
    target_window = window;
    timeout_ms = timeoutMs;
    instance_id = ipc_instance_counter;
    ++ipc_instance_counter;
    message_id = platform_.registerMessage(kMessageName);
    if (message_id == 0) return 0;

    std::string name = "FsasmLib:IPC:" + upperHex(platform_.processId()) + ":" + upperHex(instance_id);
    block_atom = platform_.addAtom(name);
    if (block_atom == 0) {
        close();
        return 0;
    }
    IpcPlatform::Mapping mapping = platform_.createMapping(name, blockSize);
    mapping_handle = mapping.handle;
    if (mapping_handle == 0 || mapping.alreadyExisted) {
        close();  // an existing block is never joined
        return 0;
    }
    view_base = platform_.mapView(mapping_handle, blockSize);
    if (view_base == 0) {
        close();
        return 0;
    }
    block_size_ = blockSize;
    restartBatch();
    return 1;
}

void IpcClient::close() {
    target_window = 0;
    message_id = 0;
    write_cursor = 0;
    records_.clear();
    if (block_atom != 0) {
        platform_.deleteAtom(block_atom);
        block_atom = 0;
    }
    if (view_base != 0) {
        platform_.unmapView(view_base, block_size_);
        view_base = 0;
    }
    if (mapping_handle != 0) {
        platform_.closeMapping(mapping_handle);
        mapping_handle = 0;
    }
    block_size_ = 0;
}

void IpcClient::restartBatch() {
    write_cursor = 0;
    batch_written_ = true;
    records_.clear();
}

int IpcClient::begin_request() {
    if (view_base == 0) return 0;
    restartBatch();
    return 1;
}

bool IpcClient::fits(std::uint32_t headSize, std::uint32_t size) const {
    std::uint64_t end = std::uint64_t(write_cursor) + headSize + size + kEndSize;
    return end <= block_size_;
}

bool IpcClient::put(std::uint32_t position, const void* bytes, std::uint32_t size) {
    if (!platform_.writeView(view_base, position, bytes, size)) batch_written_ = false;
    return batch_written_;
}

int IpcClient::add_read(std::uint32_t offset, std::uint32_t size, void* destination) {
    if (view_base == 0) return 0;
    if (!fits(kReadHeadSize, size)) {
        batch_written_ = false;  // the batch would go out without this record
        return 0;
    }
    auto index = std::uint32_t(records_.size());
    std::uint8_t head[kReadHeadSize];
    storeU32(head, kReadRecord);
    storeU32(head + 4, offset);
    storeU32(head + 8, size);
    storeU32(head + 12, index);  // the address stays on this side; the block holds the index
    if (!put(write_cursor, head, kReadHeadSize)) return 0;  // the reply space is skipped, not cleared
    records_.push_back({write_cursor, kReadRecord, offset, size, index, destination});
    write_cursor += kReadHeadSize + size;
    return 1;
}

int IpcClient::add_write(std::uint32_t offset, std::uint32_t size, const void* source) {
    if (view_base == 0) return 0;
    if (!fits(kWriteHeadSize, size)) {
        batch_written_ = false;  // the batch would go out without this record
        return 0;
    }
    auto index = std::uint32_t(records_.size());
    std::uint8_t head[kWriteHeadSize];
    storeU32(head, kWriteRecord);
    storeU32(head + 4, offset);
    storeU32(head + 8, size);
    if (!put(write_cursor, head, kWriteHeadSize)) return 0;
    if (size != 0 && !put(write_cursor + kWriteHeadSize, source, size)) return 0;
    records_.push_back({write_cursor, kWriteRecord, offset, size, index, nullptr});
    write_cursor += kWriteHeadSize + size;
    return 1;
}

bool IpcClient::headsUnchanged(const std::uint8_t* image) const {
    for (const SentRecord& record : records_) {
        const std::uint8_t* at = image + record.position;
        if (loadU32(at) != record.type || loadU32(at + 4) != record.offset ||
            loadU32(at + 8) != record.size)
            return false;
        if (record.type == kReadRecord && loadU32(at + 12) != record.index) return false;
    }
    return loadU32(image + write_cursor) == kEndRecord;
}

int IpcClient::process_requests() {
    if (view_base == 0) return 0;
    if (std::uint64_t(write_cursor) + kEndSize > block_size_) return 0;
    std::uint8_t end[kEndSize];
    storeU32(end, kEndRecord);
    // A batch the block could not take whole is not sent: the other side has cut the block short.
    if (!put(write_cursor, end, kEndSize)) return 0;

    std::uint32_t result = 0;
    if (!platform_.sendMessage(target_window, message_id, block_atom, 0, timeout_ms, result))
        return 0;

    // The batch is read back in one piece, so a block cut short before or during the read
    // fails it whole. Only the reply spaces are the other side's to write; the rest must read
    // back as sent.
    read_back_.resize(std::size_t(write_cursor) + kEndSize);
    bool intact = platform_.readView(view_base, 0, read_back_.data(), std::uint32_t(read_back_.size())) &&
                  headsUnchanged(read_back_.data());
    if (intact) {
        for (const SentRecord& record : records_) {
            if (record.type == kReadRecord && record.size != 0)
                std::memcpy(record.destination, read_back_.data() + record.position + kReadHeadSize,
                            record.size);
        }
    }
    restartBatch();
    return intact && result == 1 ? 1 : 0;
}

}  // namespace zr
