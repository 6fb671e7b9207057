// The operating-system facilities the live-weather IPC protocol is built from: a window
// found by class, a registered message, a global atom, a named 64 KB block and a send
// with a time-out. One implementation per platform, plus an in-memory one in the tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zr {

using WindowHandle = std::uintptr_t;   // 0: no window
using MappingHandle = std::uintptr_t;  // 0: no mapping object
using ViewHandle = std::uintptr_t;     // 0: no view

class IpcPlatform {
public:
    virtual ~IpcPlatform() = default;

    // A top-level window of this class that is alive, or 0.
    virtual WindowHandle findWindow(const std::string& className) = 0;
    // The id of the registered message of this name; 0 on failure.
    virtual std::uint32_t registerMessage(const std::string& name) = 0;
    virtual std::uint32_t processId() = 0;
    // A global atom holding the name; 0 on failure.
    virtual std::uint16_t addAtom(const std::string& name) = 0;
    virtual void deleteAtom(std::uint16_t atom) = 0;

    struct Mapping {
        MappingHandle handle = 0;
        bool alreadyExisted = false;  // an object of that name was there before
    };
    // A new named, readable and writable block of size bytes.
    virtual Mapping createMapping(const std::string& name, std::uint32_t size) = 0;
    // A view of the first size bytes of the block, through which it is written and read.
    virtual ViewHandle mapView(MappingHandle mapping, std::uint32_t size) = 0;
    virtual void unmapView(ViewHandle view, std::uint32_t size) = 0;
    virtual void closeMapping(MappingHandle mapping) = 0;
    // Copy size bytes into or out of the block at position (within the view's size). False
    // when the block does not hold them all: the other side may have cut it short, and then
    // nothing read is to be trusted. Never a signal.
    virtual bool writeView(ViewHandle view, std::uint32_t position, const void* bytes, std::uint32_t size) = 0;
    virtual bool readView(ViewHandle view, std::uint32_t position, void* bytes, std::uint32_t size) = 0;

    // Sends the message and waits for its result, handling nothing else meanwhile.
    // False when the send failed or took longer than timeoutMs.
    virtual bool sendMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                             std::uint32_t lParam, std::uint32_t timeoutMs, std::uint32_t& result) = 0;

    virtual void sleepMs(std::uint64_t ms) = 0;
};

// The implementation for the platform the library was built for.
std::unique_ptr<IpcPlatform> makeSystemIpcPlatform();

}  // namespace zr
