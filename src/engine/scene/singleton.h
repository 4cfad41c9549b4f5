#pragma once

#include "base/ref.h"
#include "engine/scene/object.h"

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

/// Makes a hidden service: a `T` on a persistent object that is named after its class.
template <class T>
T& CreatePersistentComponent() {
    return Object::CreatePersistent(std::string(TypeOf<T>().name)).template Add<T>();
}

}  // namespace cinder
