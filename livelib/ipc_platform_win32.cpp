// The IPC platform on Windows: the system's own window, message, atom and mapping calls.
#include <windows.h>

#include <cstring>

#include "livelib/ipc_platform.h"

namespace zr {

namespace {

// Passes each call straight to the matching Win32 function; every handle is the raw HWND, HANDLE
// or view pointer held as an unsigned integer, and a null pointer becomes 0.
class Win32IpcPlatform : public IpcPlatform {
public:
    WindowHandle findWindow(const std::string& className) override {
        // A null parent searches the top-level windows; no window of the class yields a null
        // handle, which becomes 0.
        return WindowHandle(::FindWindowExA(nullptr, nullptr, className.c_str(), nullptr));
    }

    std::uint32_t registerMessage(const std::string& name) override {
        // The same name yields the same id in every process on the desktop, which lets both sides
        // agree on the message.
        return ::RegisterWindowMessageA(name.c_str());
    }

    std::uint32_t processId() override { return ::GetCurrentProcessId(); }

    std::uint16_t addAtom(const std::string& name) override { return ::GlobalAddAtomA(name.c_str()); }

    void deleteAtom(std::uint16_t atom) override { ::GlobalDeleteAtom(atom); }

    Mapping createMapping(const std::string& name, std::uint32_t size) override {
        // INVALID_HANDLE_VALUE makes the block live in the paging file instead of a disk file.
        HANDLE mapping =
            ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name.c_str());
        // Read at once, before any other call can overwrite the last error.
        bool existed = ::GetLastError() == ERROR_ALREADY_EXISTS;
        // alreadyExisted is set only when a handle also came back.
        return {MappingHandle(mapping), mapping != nullptr && existed};
    }

    ViewHandle mapView(MappingHandle mapping, std::uint32_t size) override {
        // FILE_MAP_WRITE grants both reading and writing through the view.
        return ViewHandle(::MapViewOfFile(reinterpret_cast<HANDLE>(mapping), FILE_MAP_WRITE, 0, 0, size));
    }

    void unmapView(ViewHandle view, std::uint32_t) override { ::UnmapViewOfFile(reinterpret_cast<void*>(view)); }

    // A mapping backed by the paging file keeps its size while this process holds it: no other
    // process can cut it short, so the view is read and written in place.
    bool writeView(ViewHandle view, std::uint32_t position, const void* bytes, std::uint32_t size) override {
        std::memcpy(reinterpret_cast<std::uint8_t*>(view) + position, bytes, size);
        return true;
    }

    bool readView(ViewHandle view, std::uint32_t position, void* bytes, std::uint32_t size) override {
        std::memcpy(bytes, reinterpret_cast<const std::uint8_t*>(view) + position, size);
        return true;
    }

    void closeMapping(MappingHandle mapping) override { ::CloseHandle(reinterpret_cast<HANDLE>(mapping)); }

    bool sendMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam,
                     std::uint32_t timeoutMs, std::uint32_t& result) override {
        DWORD_PTR answer = 0;
        // SMTO_BLOCK keeps this thread from handling other messages while it waits; a zero result
        // means failure or time-out.
        LRESULT sent = ::SendMessageTimeoutA(reinterpret_cast<HWND>(window), message, WPARAM(wParam),
                                             LPARAM(lParam), SMTO_BLOCK, timeoutMs, &answer);
        if (sent == 0) return false;
        // The answer is pointer-sized: 0x100000001 becomes 0 rather than its low 32 bits, which
        // would read as 1.
        result = answer > 0xFFFFFFFFu ? 0 : std::uint32_t(answer);  // only an exact 1 counts
        return true;
    }

    void sleepMs(std::uint64_t ms) override {
        while (ms > 0) {
            // Sleep takes a DWORD, so longer waits are split: 0x100000000 ms sleeps 0x7FFFFFFF,
            // 0x7FFFFFFF, then 2 ms.
            DWORD step = ms > 0x7FFFFFFF ? 0x7FFFFFFF : DWORD(ms);  // never INFINITE
            ::Sleep(step);
            ms -= step;
        }
    }
};

}  // namespace

std::unique_ptr<IpcPlatform> makeSystemIpcPlatform() { return std::make_unique<Win32IpcPlatform>(); }

}  // namespace zr
