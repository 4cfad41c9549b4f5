#pragma once

#include <functional>

namespace cinder {

/// How often `action` allocates memory on this thread. Needs the sanitised build, whose allocator it asks.
int CountAllocations(const std::function<void()>& action);

}  // namespace cinder
