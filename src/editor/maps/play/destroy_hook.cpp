/*
 * Empties the action before running it, so it runs only once.
 */
#include "editor/maps/play/destroy_hook.h"

#include <utility>

namespace cinder {

void DestroyHook::OnDestroy() {
    if (action) std::exchange(action, nullptr)();
}

}  // namespace cinder
