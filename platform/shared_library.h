// A shared library loaded by absolute path, and its routines looked up by name.
#pragma once

#include <filesystem>
#include <string>

namespace zr {

class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Loads the library at path (nothing is searched); false with the system's reason in error.
    bool open(const std::filesystem::path& path, std::string& error);
    bool isOpen() const { return handle_ != nullptr; }
    // The routine exported under name; nullptr with the reason in error when there is none.
    void* symbol(const char* name, std::string& error) const;

private:
    void* handle_ = nullptr;
};

// The file name a library has on this system: "libNAME.so".
std::string sharedLibraryFileName(const std::string& name);

}  // namespace zr
