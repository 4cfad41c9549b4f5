#pragma once

#include <memory>

namespace cinder {

template <auto Release>
struct CReleaser {
    void operator()(auto* object) const { Release(object); }
};

/// Owns an object of a C library, which the function `Release` frees.
template <class T, auto Release>
using CHandle = std::unique_ptr<T, CReleaser<Release>>;

}  // namespace cinder
