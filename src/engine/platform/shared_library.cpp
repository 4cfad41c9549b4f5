#include "engine/platform/shared_library.h"

#include <dlfcn.h>

#include "base/log.h"

namespace cinder {

std::optional<SharedLibrary> SharedLibrary::Open(std::string soname, std::string_view without) {
    // Never closed: a library may leave threads and callbacks behind that outlive every handle to it.
    void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        Log::Warning("Could not load {} ({}): {}.", soname, dlerror(), without);
        return std::nullopt;
    }
    Log::Info("Loaded {}.", soname);
    return SharedLibrary(std::move(soname), without, handle);
}

void* SharedLibrary::Symbol(const char* name) const {
    void* symbol = dlsym(_handle, name);
    if (!symbol) Log::Warning("{} has no {}: {}.", _soname, name, _without);
    return symbol;
}

}  // namespace cinder
