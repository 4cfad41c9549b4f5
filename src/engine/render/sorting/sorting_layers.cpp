/*
 * Keeps one ordered list of layers and translates between a layer's name, its id and its rank in
 * that list. A single shared service object holds the list, filled from the text resource as it is
 * constructed and replaced whole by `Define`. Lookups are linear and take the first match.
 */
#include "engine/render/sorting/sorting_layers.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "base/math.h"
#include "engine/assets/resources.h"
#include "engine/scene/service.h"

namespace cinder {
namespace SortingLayers {
namespace {

/// 32-bit FNV-1a. Map documents store its results.
int32_t StableId(std::string_view name) {
    if (name == kDefaultName) return kDefault;
    uint32_t hash = 2166136261u;
    // Without the cast, a signed `char` above 127 would sign-extend and give another id.
    for (const char byte : name) hash = (hash ^ static_cast<uint8_t>(byte)) * 16777619u;
    return static_cast<int32_t>(hash);
}

std::vector<Layer> LayersNamed(const std::vector<std::string>& names) {
    std::vector<Layer> layers;
    // {"Sky", "Default"} keeps that order, with "Default" at rank 1; {"Sky"} alone becomes
    // "Default" 0, "Sky" 1.
    if (std::ranges::find(names, kDefaultName) == names.end()) layers.push_back({kDefault, std::string(kDefaultName)});
    for (const std::string& name : names) layers.push_back({StableId(name), name});
    return layers;
}

std::vector<std::string> AuthoredNames() {
    std::vector<std::string> names;
    std::istringstream lines(Resources::ReadText("SortingLayers").value_or(""));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && !line.starts_with('#')) names.push_back(line);
    }
    return names;
}

struct LayerList {
    std::vector<Layer> layers = LayersNamed(AuthoredNames());
};

}  // namespace

std::span<const Layer> All() {
    return Service<LayerList>().layers;
}

void Define(const std::vector<std::string>& names) {
    // Spans from `All` and views from `NameOf` point into the old list and must not be kept past
    // this.
    Service<LayerList>().layers = LayersNamed(names);
}

std::optional<int32_t> Find(std::string_view name) {
    const auto layers = All();
    const auto found = std::ranges::find(layers, name, &Layer::name);
    return found == layers.end() ? std::nullopt : std::optional(found->id);
}

int32_t IdOf(std::string_view name) {
    return Find(name).value_or(kDefault);
}

std::string_view NameOf(int32_t id) {
    const auto layers = All();
    const auto found = std::ranges::find(layers, id, &Layer::id);
    return found == layers.end() ? std::string_view() : found->name;
}

int RankOf(int32_t id) {
    const auto layers = All();
    const auto found = std::ranges::find(layers, id, &Layer::id);
    // The recursion ends, since `LayersNamed` puts a layer with the id `kDefault` in every list.
    return found == layers.end() ? RankOf(kDefault) : static_cast<int>(found - layers.begin());
}

int32_t Bottom() {
    return All().front().id;
}

int32_t Top() {
    return All().back().id;
}

}  // namespace SortingLayers

void Sorted::SetSortingOrder(int order) {
    using Limits = std::numeric_limits<int16_t>;
    // Clamped before narrowing: 40000 becomes 32767, where the bare cast would wrap to -25536.
    _order = static_cast<int16_t>(Clamp(order, Limits::min(), Limits::max()));
}

}  // namespace cinder
