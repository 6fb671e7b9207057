// Serving as a real Win32 window: a hidden top-level window of the simulator's class that
// answers the registered message; the block is opened by the name the atom holds.
#include <windows.h>

#include <string>

#include "livelib/ipc_records.h"
#include "tools/simstand/stand_server.h"

namespace zr::simstand {

namespace {

// These are globals because the window procedure has no other way to reach the state; serve sets
// both before the window exists.
StandState* served = nullptr;
UINT ipcMessage = 0;

// Resolves the atom to the mapping name, opens and maps one block, and answers with
// StandState::serve. The answer is 0 when the atom lookup, the mapping or the block size check
// fails.
std::uint32_t carryOut(WPARAM wParam) {
    char name[256] = {};
    if (wParam > 0xFFFF || ::GlobalGetAtomNameA(ATOM(wParam), name, sizeof name) == 0) {
        served->log("message: unknown atom, answer 0");
        return 0;
    }
    HANDLE mapping = ::OpenFileMappingA(FILE_MAP_WRITE, FALSE, name);
    if (mapping == nullptr) {
        served->log(std::string("message: block ") + name + " not found, answer 0");
        return 0;
    }
    std::uint32_t answer = 0;
    void* view = ::MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, ipc::kBlockSize);
    MEMORY_BASIC_INFORMATION region{};
    // The region VirtualQuery reports must cover kBlockSize before the view is served.
    if (view != nullptr && ::VirtualQuery(view, &region, sizeof region) != 0 &&
        region.RegionSize >= ipc::kBlockSize) {
        answer = served->serve(static_cast<std::uint8_t*>(view), ipc::kBlockSize, name);
    } else {
        served->log(std::string("message: block ") + name + " is not a 64 KB block, answer 0");
    }
    if (view != nullptr) ::UnmapViewOfFile(view);
    ::CloseHandle(mapping);
    return answer;
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The second test keeps WM_NULL (0) from being taken as the protocol message if registration
    // returned 0.
    if (message == ipcMessage && ipcMessage != 0) {
        // The sleep runs inside the window procedure, so the sender waits lateMs for its answer.
        // No check is made whether the client is still waiting before the batch is carried out.
        if (served->takeLateAnswer()) {
            served->log("message: answering late (switch)");
            ::Sleep(DWORD(served->options().lateMs));
        }
        return LRESULT(carryOut(wParam));
    }
    // PostQuitMessage makes GetMessageA return 0, which ends the loop in serve.
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// Refuses to start when a window of the class already exists or when a shrink is asked for. It
// then registers the message and the class, creates the window without WS_VISIBLE, and pumps
// messages until the quit message or an error.
int serve(StandState& state) {
    served = &state;
    const char* className = state.table().className;
    if (::FindWindowExA(nullptr, nullptr, className, nullptr) != nullptr) {
        state.log(std::string("simstand: a simulator window ") + className + " exists already");
        return 1;
    }
    if (state.options().shrink.to != ShrinkBlock::To::Off) {
        state.log("simstand: --shrink-block needs the POSIX emulation; a Windows mapping keeps its size");
        return 1;
    }
    ipcMessage = ::RegisterWindowMessageA(ipc::kMessageName);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className;
    if (ipcMessage == 0 || ::RegisterClassA(&windowClass) == 0) {
        state.log("simstand: cannot register the window class or the message");
        return 1;
    }
    HWND window = ::CreateWindowExA(0, className, "simstand", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                    320, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr) {
        state.log("simstand: cannot create the window");
        return 1;
    }
    state.log(std::string("simstand: serving ") + (state.options().fs95 ? "FS95" : "FS98") + " as window " +
              className);
    MSG message;
    // GetMessageA returns -1 on error, so the test is > 0 rather than nonzero.
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    state.log("simstand: stopped");
    return 0;
}

}  // namespace zr::simstand
