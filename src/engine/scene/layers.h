#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace cinder {

/// A set of layers, one bit each.
using LayerMask = uint32_t;

/// Names for the 32 layers by which cameras and physics queries choose objects. 0 is "Default" and 5 is "UI".
namespace Layers {

inline constexpr int kCount = 32;
inline constexpr int kUi = 5;
inline constexpr LayerMask kAll = ~LayerMask();

void Define(int layer, std::string name);
std::optional<int> Find(std::string_view name);
/// Empty for a layer without a name.
std::string_view NameOf(int layer);
/// Unknown names add nothing.
LayerMask MaskOf(std::initializer_list<std::string_view> names);

constexpr bool Contains(LayerMask mask, int layer) {
    return (mask >> layer & 1) != 0;
}

}  // namespace Layers
}  // namespace cinder
