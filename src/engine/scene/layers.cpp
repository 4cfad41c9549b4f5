/*
 * Keeps one name per layer in an array held by a service, and turns names into layer numbers and
 * bit masks by searching it.
 */
#include "engine/scene/layers.h"

#include <algorithm>
#include <array>

#include "engine/scene/service.h"

namespace cinder::Layers {
namespace {

struct LayerNames {
    LayerNames() {
        names[0] = "Default";
        names[kUi] = "UI";
    }
    std::array<std::string, kCount> names;
};

}  // namespace

void Define(int layer, std::string name) {
    Service<LayerNames>().names.at(layer) = std::move(name);
}

std::optional<int> Find(std::string_view name) {
    const auto& names = Service<LayerNames>().names;
    const auto found = std::ranges::find(names, name);
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty() || found == names.end()) return std::nullopt;
    return static_cast<int>(found - names.begin());
}

std::string_view NameOf(int layer) {
    return Service<LayerNames>().names.at(layer);
}

LayerMask MaskOf(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (const std::string_view name : names) {
        // "Default" and "UI" give 1 | 1 << 5, which is 33.
        if (const auto layer = Find(name)) mask |= LayerMask(1) << *layer;
    }
    return mask;
}

}  // namespace cinder::Layers
