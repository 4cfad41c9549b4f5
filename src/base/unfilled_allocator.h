#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace cinder {

/// The standard allocator, but a container's new element that is given no value is left as its memory holds it, where
/// the standard one fills it with the type's defaults: a `resize` that is written over at once does not write twice.
/// For types whose objects the bytes of fresh memory can be: numbers, and aggregates that need no destructor.
template <typename T>
    requires(std::is_scalar_v<T> || std::is_aggregate_v<T>) && std::is_trivially_destructible_v<T>
class UnfilledAllocator : public std::allocator<T> {
public:
    template <typename U>
    struct rebind {
        using other = UnfilledAllocator<U>;
    };

    UnfilledAllocator() = default;
    template <typename U>
    UnfilledAllocator(const UnfilledAllocator<U>& /*other*/) noexcept {}

    template <typename U>
    void construct(U* /*place*/) noexcept {}
    template <typename U, typename... Arguments>
    void construct(U* place, Arguments&&... arguments) {
        std::construct_at(place, std::forward<Arguments>(arguments)...);
    }
};

/// A vector whose `resize` leaves the new elements unwritten, for one that is filled right after.
template <typename T>
using UnfilledVector = std::vector<T, UnfilledAllocator<T>>;

}  // namespace cinder
