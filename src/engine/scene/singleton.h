#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "base/ref.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"

namespace cinder {

/// For a singleton's `OnCreate`: publishes `self` as the instance, unless there is one already. In that case the object
/// of `self` is destroyed at the end of the frame, and the result is false.
template <class T>
bool ClaimInstance(Ref<T>& instance, T& self) {
    if (instance && instance != &self) {
        self.Owner().Destroy();
        return false;
    }
    instance = self;
    return true;
}

/// For a singleton's `OnDestroy`: empties `instance` if it is `self`, and leaves a successor's claim alone.
template <class T>
void ReleaseInstance(Ref<T>& instance, const std::type_identity_t<T>& self) {
    if (instance == &self) instance = nullptr;
}

/// Makes a hidden service: a `T` on a persistent object that is named after its class.
template <class T>
T& CreatePersistentComponent() {
    return Object::CreatePersistent(std::string(TypeOf<T>().name)).template Add<T>();
}

namespace detail {

template <class T>
struct PersistentInstance {
    Ref<T> instance;
};

}  // namespace detail

/// The application's one `T`, on a persistent object named `name` that is made on first use. The application keeps
/// it, so a new game makes its own, and one that was destroyed is made again when next asked for.
template <class T>
T& EnsurePersistentInstance(std::string_view name) {
    Ref<T>& instance = Service<detail::PersistentInstance<T>>().instance;
    if (!instance) instance = Object::CreatePersistent(std::string(name)).template Add<T>();
    return *instance;
}

/// The `T` that `EnsurePersistentInstance` made, or null while there is none.
template <class T>
T* FindPersistentInstance() {
    const auto* held = FindService<detail::PersistentInstance<T>>();
    return held ? held->instance.Get() : nullptr;
}

}  // namespace cinder
