#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

/// The authored location scenes: the build index of each, which is its scene id on the wire, and its name, which is
/// its location key.
namespace cinder::LocationScenes {

struct Scene {
    int32_t index = 0;
    std::string_view name;
};

std::span<const Scene> All();
std::optional<std::string_view> NameOf(int32_t index);

}  // namespace cinder::LocationScenes
