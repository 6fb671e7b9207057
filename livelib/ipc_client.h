// Client side of the "FsasmLib:IPC" protocol: a batch of read and write records is put
// into a named shared block, the registered message is sent to the simulator's window,
// and the replies of the read records are copied back to the caller's buffers. The block
// is only written and read through the platform's view calls, which fail (never signal)
// when the other side has cut the block short.
#pragma once

#include <cstdint>
#include <vector>

#include "livelib/ipc_platform.h"

namespace zr {

class IpcClient {
public:
    // counter: the library-wide instance counter that numbers the blocks.
    IpcClient(IpcPlatform& platform, std::uint32_t& counter);
    virtual ~IpcClient();
    IpcClient(const IpcClient&) = delete;
    IpcClient& operator=(const IpcClient&) = delete;

    // Results are 1 for success and 0 for failure.
    int open(WindowHandle window, std::uint32_t blockSize, std::uint32_t timeoutMs);
    void close();
    int begin_request();
    // A record is refused (0) when it and the end record would not fit into the block, or
    // when the block cannot take it; then the batch is not sent.
    int add_read(std::uint32_t offset, std::uint32_t size, void* destination);
    int add_write(std::uint32_t offset, std::uint32_t size, const void* source);
    // Ends the batch, sends it and copies the replies. The reply is trusted only as far as
    // the reply spaces go: a changed record head or end record, or a block too short to
    // read the batch back from, fails the whole batch.
    int process_requests();

    std::uint32_t instanceId() const { return instance_id; }
    bool isOpen() const { return view_base != 0; }
    std::uint32_t writeCursor() const { return write_cursor; }

private:
    struct SentRecord {
        std::uint32_t position;  // start of the record in the block
        std::uint32_t type;
        std::uint32_t offset;
        std::uint32_t size;
        std::uint32_t index;     // what the destination field of a read record holds
        void* destination;       // kept here only, never in the block
    };

    bool fits(std::uint32_t headSize, std::uint32_t size) const;
    // Writes into the block at position; a failure spoils the batch.
    bool put(std::uint32_t position, const void* bytes, std::uint32_t size);
    bool headsUnchanged(const std::uint8_t* image) const;
    void restartBatch();

    IpcPlatform& platform_;
    std::uint32_t& ipc_instance_counter;

    std::uint32_t instance_id = 0;
    WindowHandle target_window = 0;
    std::uint32_t timeout_ms = 2000;
    std::uint32_t message_id = 0;
    std::uint16_t block_atom = 0;
    MappingHandle mapping_handle = 0;
    ViewHandle view_base = 0;
    std::uint32_t write_cursor = 0;  // position in the block
    std::uint32_t block_size_ = 0;
    bool batch_written_ = true;      // every record given for the batch reached the block
    std::vector<SentRecord> records_;
    std::vector<std::uint8_t> read_back_;  // the batch as the reply left it
};

}  // namespace zr
