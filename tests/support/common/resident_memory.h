#pragma once

#include <cstddef>
#include <fstream>

#include <unistd.h>

namespace cinder {

/// The memory that this process holds in RAM, in bytes.
inline size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace cinder
