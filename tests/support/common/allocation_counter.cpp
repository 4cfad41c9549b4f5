/*
 * Hooks the sanitizer's allocator once per process, then measures an action as the growth of a
 * per-thread counter around it.
 */
#include "tests/support/common/allocation_counter.h"

#include <sanitizer/allocator_interface.h>

// Weak, so that the optimised build still links.
#pragma weak __sanitizer_install_malloc_and_free_hooks

namespace cinder {

int CountAllocations(const std::function<void()>& action) {
    static thread_local int count = 0;
    [[maybe_unused]] static const int installed = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, size_t) { ++count; }, [](const volatile void*) {});

    // The counter is never reset, so nested calls each get their own difference.
    const int before = count;
    action();
    return count - before;
}

}  // namespace cinder
