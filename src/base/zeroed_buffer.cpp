/*
 * Gets zeroed memory from `calloc` below 256 KiB and from a private anonymous mapping from that
 * size on; the size alone picks the way back, so a block must be freed with the byte count it was
 * allocated with.
 */
#include "base/zeroed_buffer.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace cinder::detail {
namespace {

/// Below this, the heap's own zeroing is cheaper than a mapping.
constexpr size_t kSmallestMapping = 256 * 1024;

}  // namespace

void* AllocateZeroed(size_t bytes) {
    if (bytes == 0) return nullptr;
    if (bytes < kSmallestMapping) {
        if (void* block = std::calloc(1, bytes)) return block;
        throw std::bad_alloc();
    }
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    return block;
}

void FreeZeroed(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (bytes < kSmallestMapping) {
        std::free(block);
    } else {
        munmap(block, bytes);
    }
}

}  // namespace cinder::detail
