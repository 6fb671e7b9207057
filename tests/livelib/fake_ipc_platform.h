// An in-memory IPC platform: windows are class names, the block is a buffer with guard
// bytes on both sides that the simulator side may cut short, and the simulator side is a
// function run at each send.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "livelib/ipc_platform.h"
#include "livelib/ipc_records.h"

namespace zr::livelibtest {

inline constexpr std::uint8_t kSentinel = 0xCC;
inline constexpr std::size_t kGuard = 4096;

class FakeIpcPlatform : public IpcPlatform {
public:
    // What the fake answers; set by the test.
    std::set<std::string> windows;         // classes with a window
    std::uint32_t messageId = 0xC123;      // 0: registration fails
    std::uint32_t pid = 0x1A2C;
    bool atomFails = false;
    bool viewFails = false;
    std::set<std::string> existingBlocks;  // names that exist before the client creates them
    // The simulator side: gets the block and returns false for a failed send.
    std::function<bool(std::uint8_t* block, std::uint32_t size, std::uint32_t& result)> onSend;

    // What happened.
    std::vector<std::string> atomsAdded;
    std::vector<std::string> mappingsCreated;
    std::map<std::uint16_t, std::string> liveAtoms;
    int liveMappings = 0;
    int liveViews = 0;
    std::vector<std::vector<std::uint8_t>> sentBlocks;  // the block as each send found it
    std::vector<std::uint32_t> sentWParams;
    std::vector<std::uint32_t> sentTimeouts;
    std::vector<std::uint64_t> sleeps;
    std::vector<std::uint8_t> memory;  // guard, block, guard
    // How much of the block there is; the simulator side may lower it to cut the block short.
    // Writes past it fail; reads past it copy what there is and fail, as pread does.
    std::uint32_t blockLength = 0;

    WindowHandle findWindow(const std::string& className) override {
        if (windows.count(className) == 0) return 0;
        return className == "FS6MAIN" ? 95 : 98;
    }
    std::uint32_t registerMessage(const std::string& name) override {
        return name == ipc::kMessageName ? messageId : 0;
    }
    std::uint32_t processId() override { return pid; }
    std::uint16_t addAtom(const std::string& name) override {
        atomsAdded.push_back(name);
        if (atomFails) return 0;
        auto atom = std::uint16_t(0xC000 + atomsAdded.size());
        liveAtoms[atom] = name;
        return atom;
    }
    void deleteAtom(std::uint16_t atom) override { liveAtoms.erase(atom); }
    Mapping createMapping(const std::string& name, std::uint32_t size) override {
        mappingsCreated.push_back(name);
        ++liveMappings;
        if (existingBlocks.count(name) != 0) return {7, true};
        memory.assign(kGuard + size + kGuard, kSentinel);
        blockLength = size;
        return {7, false};
    }
    ViewHandle mapView(MappingHandle, std::uint32_t) override {
        if (viewFails) return 0;
        ++liveViews;
        return 3;
    }
    void unmapView(ViewHandle, std::uint32_t) override { --liveViews; }
    bool writeView(ViewHandle view, std::uint32_t position, const void* bytes, std::uint32_t size) override {
        if (view != 3 || std::uint64_t(position) + size > blockLength) return false;
        std::memcpy(memory.data() + kGuard + position, bytes, size);
        return true;
    }
    bool readView(ViewHandle view, std::uint32_t position, void* bytes, std::uint32_t size) override {
        if (view != 3) return false;
        std::uint32_t there = position >= blockLength ? 0 : std::min(size, blockLength - position);
        std::memcpy(bytes, memory.data() + kGuard + position, there);
        return there == size;
    }
    void closeMapping(MappingHandle) override { --liveMappings; }
    bool sendMessage(WindowHandle, std::uint32_t message, std::uint32_t wParam, std::uint32_t, std::uint32_t timeoutMs,
                     std::uint32_t& result) override {
        if (message != messageId) return false;
        std::uint8_t* block = memory.data() + kGuard;
        std::uint32_t size = std::uint32_t(memory.size() - 2 * kGuard);
        sentBlocks.emplace_back(block, block + size);
        sentWParams.push_back(wParam);
        sentTimeouts.push_back(timeoutMs);
        if (!onSend) {
            result = 1;
            return true;
        }
        return onSend(block, size, result);
    }
    void sleepMs(std::uint64_t ms) override { sleeps.push_back(ms); }

    bool guardsIntact() const {
        for (std::size_t i = 0; i < kGuard; ++i)
            if (memory[i] != kSentinel || memory[memory.size() - 1 - i] != kSentinel) return false;
        return true;
    }
};

// A simulator side that carries out the batch against a state block, the way the real one does.
struct FakeSimulator {
    std::vector<std::uint8_t> state = std::vector<std::uint8_t>(0x10000, 0);
    std::uint32_t answer = 1;

    bool operator()(std::uint8_t* block, std::uint32_t size, std::uint32_t& result) {
        using namespace ipc;
        std::uint64_t at = 0;
        while (at + 4 <= size) {
            std::uint32_t type = loadU32(block + at);
            if (type == kEndRecord) break;
            std::uint64_t head = type == kReadRecord ? kReadHeadSize : kWriteHeadSize;
            if (at + head > size) break;
            std::uint32_t offset = loadU32(block + at + 4);
            std::uint32_t length = loadU32(block + at + 8);
            if (at + head + length > size || std::uint64_t(offset) + length > state.size()) break;
            if (type == kReadRecord)
                std::memcpy(block + at + head, state.data() + offset, length);
            else if (type == kWriteRecord)
                std::memcpy(state.data() + offset, block + at + head, length);
            else
                break;
            at += head + length;
        }
        result = answer;
        return true;
    }
};

}  // namespace zr::livelibtest
