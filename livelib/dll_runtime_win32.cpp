// What the Win32 DLL has in place of the C runtime's start-up code and of the C++ runtime:
// its entry point, the exit list of its static objects, the allocation operators and the
// hooks the standard containers call where they would throw. Linked without them, the DLL
// imports only functions that every 32-bit Windows from Windows 98 on has; the start-up code
// and the C++ runtime of the cross compiler import functions of later Windows and give the
// DLL a thread-local storage directory, which Windows before Vista does not set up for a
// library loaded at run time.
#include <windows.h>

#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <new>
#include <string>

namespace {

using ExitFunction = void (*)();

// Destructors of the library's static objects, in the order they were registered.
ExitFunction exit_functions[32];
int exit_count = 0;

}  // namespace

extern "C" {

// The constructors of objects at namespace scope as the linker lists them: a marker, the
// constructors, then a null entry.
extern ExitFunction __CTOR_LIST__[];

// Runs a static object's destructor when the DLL is unloaded, as the start-up code would.
int atexit(ExitFunction function) {
    if (exit_count == int(std::size(exit_functions))) return -1;
    exit_functions[exit_count++] = function;
    return 0;
}

// The entry point the linker looks for in a DLL.
BOOL WINAPI DllMainCRTStartup(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        std::size_t count = 0;
        while (__CTOR_LIST__[count + 1] != nullptr) ++count;
        for (std::size_t i = count; i >= 1; --i) __CTOR_LIST__[i]();
    } else if (reason == DLL_PROCESS_DETACH) {
        while (exit_count > 0) exit_functions[--exit_count]();
    }
    return TRUE;
}

}  // extern "C"

// An allocation that fails ends the program, as the exception it would otherwise throw does
// once it reaches the caller of an export.
void* operator new(std::size_t size) {
    if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
    std::abort();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

// Built without exceptions, the containers call these where they would throw; they end the
// program, as the C++ runtime built without exceptions does. Should the code come to need a
// hook not defined here, the runtime's own definitions are linked in with it and the link
// fails on the hooks defined twice.
namespace std {
void __throw_bad_alloc() { abort(); }
void __throw_bad_array_new_length() { abort(); }
void __throw_length_error(const char*) { abort(); }
void __throw_logic_error(const char*) { abort(); }
void __throw_out_of_range(const char*) { abort(); }
void __throw_out_of_range_fmt(const char*, ...) { abort(); }
}  // namespace std
