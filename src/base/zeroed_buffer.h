#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace cinder {

namespace detail {

/// Zeroed bytes. Large blocks are mapped from the system's zero pages, so a page costs memory and time only once it
/// is written.
void* AllocateZeroed(size_t bytes);
void FreeZeroed(void* block, size_t bytes) noexcept;

}  // namespace detail

/// A fixed number of elements that start as all-zero bytes, such as transparent pixels, without a pass that writes
/// them: what is never written is never touched. A contiguous range, so it can be viewed as a `std::span`.
template <class T>
    requires std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>
class ZeroedBuffer {
public:
    ZeroedBuffer() = default;
    explicit ZeroedBuffer(size_t count)
        : _elements(static_cast<T*>(detail::AllocateZeroed(count * sizeof(T))), Release{count * sizeof(T)}),
          _count(count) {}
    ZeroedBuffer(ZeroedBuffer&& other) noexcept
        : _elements(std::move(other._elements)), _count(std::exchange(other._count, 0)) {}
    ZeroedBuffer& operator=(ZeroedBuffer&& other) noexcept {
        _elements = std::move(other._elements);
        _count = std::exchange(other._count, 0);
        return *this;
    }

    bool empty() const { return _count == 0; }
    size_t size() const { return _count; }
    T* data() { return _elements.get(); }
    const T* data() const { return _elements.get(); }
    T& operator[](size_t index) { return _elements[index]; }
    const T& operator[](size_t index) const { return _elements[index]; }
    T* begin() { return data(); }
    T* end() { return data() + _count; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + _count; }

private:
    struct Release {
        size_t bytes = 0;
        void operator()(T* elements) const noexcept { detail::FreeZeroed(elements, bytes); }
    };

    std::unique_ptr<T[], Release> _elements;
    size_t _count = 0;
};

}  // namespace cinder
