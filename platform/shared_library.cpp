/*
 * Wraps dlopen, dlsym and dlclose: open loads once by absolute path, binding every symbol at load
 * and keeping them local, symbol looks a name up in it, and failures come as dlerror's text or a
 * fallback.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

namespace zr {

namespace {

std::string lastError(const char* fallback)
{
    const char* text = ::dlerror();
    return text != nullptr ? std::string(text) : std::string(fallback);
}

}  // namespace

SharedLibrary::~SharedLibrary()
{
    if (handle_ != nullptr)
        ::dlclose(handle_);
}

bool SharedLibrary::open(const std::filesystem::path& path, std::string& error)
{
    // A second open keeps the library already loaded, whatever path it is given.
    if (handle_ != nullptr)
        return true;
    if (!path.is_absolute()) {
        error = "not an absolute path: " + path.string();
        return false;
    }
    ::dlerror();
    handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        error = lastError("cannot be loaded");
        return false;
    }
    return true;
}

void* SharedLibrary::symbol(const char* name, std::string& error) const
{
    if (handle_ == nullptr) {
        error = "library not loaded";
        return nullptr;
    }
    ::dlerror();
    void* found = ::dlsym(handle_, name);
    if (found == nullptr)
        error = lastError("not exported");
    return found;
}

std::string sharedLibraryFileName(const std::string& name) { return "lib" + name + ".so"; }

}  // namespace zr
