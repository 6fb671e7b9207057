#include "livelib/ipc_client.h"

#include <cstdio>
#include <cstring>

#include "livelib/ipc_records.h"

namespace zr {

using namespace ipc;

IpcClient::IpcClient(IpcPlatform& platform, std::uint32_t& counter)
    : platform_(platform), ipc_instance_counter(counter) {}

IpcClient::~IpcClient() { close(); }

int IpcClient::open(WindowHandle window, std::uint32_t blockSize, std::uint32_t timeoutMs) {
    if (view_base != nullptr) return 0;
    target_window = window;
    timeout_ms = timeoutMs;
    instance_id = ipc_instance_counter;
    ++ipc_instance_counter;
    message_id = platform_.registerMessage(kMessageName);
    if (message_id == 0) return 0;

    char name[64];
    std::snprintf(name, sizeof name, "FsasmLib:IPC:%X:%X", unsigned(platform_.processId()),
                  unsigned(instance_id));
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
    if (view_base == nullptr) {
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
    if (view_base != nullptr) {
        platform_.unmapView(view_base, block_size_);
        view_base = nullptr;
    }
    if (mapping_handle != 0) {
        platform_.closeMapping(mapping_handle);
        mapping_handle = 0;
    }
    block_size_ = 0;
}

void IpcClient::restartBatch() {
    write_cursor = 0;
    records_.clear();
}

int IpcClient::begin_request() {
    if (view_base == nullptr) return 0;
    restartBatch();
    return 1;
}

bool IpcClient::fits(std::uint32_t headSize, std::uint32_t size) const {
    std::uint64_t end = std::uint64_t(write_cursor) + headSize + size + kEndSize;
    return end <= block_size_;
}

int IpcClient::add_read(std::uint32_t offset, std::uint32_t size, void* destination) {
    if (view_base == nullptr || !fits(kReadHeadSize, size)) return 0;
    auto index = std::uint32_t(records_.size());
    std::uint8_t* at = view_base + write_cursor;
    storeU32(at, kReadRecord);
    storeU32(at + 4, offset);
    storeU32(at + 8, size);
    storeU32(at + 12, index);  // the address stays on this side; the block holds the index
    records_.push_back({write_cursor, kReadRecord, offset, size, index, destination});
    write_cursor += kReadHeadSize + size;
    return 1;
}

int IpcClient::add_write(std::uint32_t offset, std::uint32_t size, const void* source) {
    if (view_base == nullptr || !fits(kWriteHeadSize, size)) return 0;
    auto index = std::uint32_t(records_.size());
    std::uint8_t* at = view_base + write_cursor;
    storeU32(at, kWriteRecord);
    storeU32(at + 4, offset);
    storeU32(at + 8, size);
    if (size != 0) std::memcpy(at + kWriteHeadSize, source, size);
    records_.push_back({write_cursor, kWriteRecord, offset, size, index, nullptr});
    write_cursor += kWriteHeadSize + size;
    return 1;
}

bool IpcClient::headsUnchanged() const {
    for (const SentRecord& record : records_) {
        const std::uint8_t* at = view_base + record.position;
        if (loadU32(at) != record.type || loadU32(at + 4) != record.offset ||
            loadU32(at + 8) != record.size)
            return false;
        if (record.type == kReadRecord && loadU32(at + 12) != record.index) return false;
    }
    return loadU32(view_base + write_cursor) == kEndRecord;
}

int IpcClient::process_requests() {
    if (view_base == nullptr) return 0;
    if (std::uint64_t(write_cursor) + kEndSize > block_size_) return 0;
    storeU32(view_base + write_cursor, kEndRecord);

    std::uint32_t result = 0;
    if (!platform_.sendMessage(target_window, message_id, block_atom, 0, timeout_ms, result))
        return 0;

    // Only the reply spaces are the other side's to write; the rest must read back as sent.
    bool intact = headsUnchanged();
    if (intact) {
        for (const SentRecord& record : records_) {
            if (record.type == kReadRecord && record.size != 0)
                std::memcpy(record.destination, view_base + record.position + kReadHeadSize,
                            record.size);
        }
    }
    restartBatch();
    return intact && result == 1 ? 1 : 0;
}

}  // namespace zr
