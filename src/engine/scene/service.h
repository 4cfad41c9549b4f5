#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

namespace cinder {

namespace detail {

size_t NewServiceSlot();
void* FindService(size_t slot);
void StoreService(size_t slot, std::shared_ptr<void> service);

template <class T>
size_t ServiceSlot() {
    static const size_t slot = NewServiceSlot();
    return slot;
}

}  // namespace detail

/// Makes `Service<T>()` give a new `Implementation` from now on: how a feature fills an outlet, or a test a fake.
template <class T, std::derived_from<T> Implementation = T, class... Args>
Implementation& ProvideService(Args&&... args) {
    const auto service = std::make_shared<Implementation>(std::forward<Args>(args)...);
    detail::StoreService(detail::ServiceSlot<T>(), std::static_pointer_cast<T>(service));
    return *service;
}

/// The application's `T`, or null while there is none.
template <class T>
T* FindService() {
    return static_cast<T*>(detail::FindService(detail::ServiceSlot<T>()));
}

/// The application's one `T`, made on first use. State that would otherwise be static lives here, and so ends with the
/// application: after all objects, and the newest service first. Main thread only.
template <class T>
T& Service() {
    if (T* service = FindService<T>()) return *service;
    if constexpr (std::is_default_constructible_v<T>) {
        return ProvideService<T>();
    } else {
        throw std::logic_error(std::string("Nothing provides the service ") + typeid(T).name());
    }
}

}  // namespace cinder
