#include "shared/catalogs/locations/location_scenes.h"

#include <algorithm>

namespace cinder::LocationScenes {
namespace {

constexpr Scene kScenes[] = {
    {3, "Online"},
    {10, "Online S"},
};

}  // namespace

std::span<const Scene> All() {
    return kScenes;
}

std::optional<std::string_view> NameOf(int32_t index) {
    const auto found = std::ranges::find(kScenes, index, &Scene::index);
    if (found == std::end(kScenes)) return std::nullopt;
    return found->name;
}

}  // namespace cinder::LocationScenes
