#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "engine/scene/service.h"

namespace cinder {

/// The components of one kind that are enabled, in the order in which they were. The list is the application's, so
/// that a new game begins with none. A component joins it in its `OnEnable` and leaves it in its `OnDisable`.
template <class T>
class EnabledList {
public:
    static std::span<T* const> All() { return Items(); }
    static void Join(T& item) { Items().push_back(&item); }
    static void Leave(T& item) { std::erase(Items(), &item); }

private:
    struct Held {
        std::vector<T*> items;
    };
    static std::vector<T*>& Items() { return Service<Held>().items; }
};

}  // namespace cinder
