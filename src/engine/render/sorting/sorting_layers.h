#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cinder {

/// The named layers in which things are drawn, back to front. They are read from the text resource
/// "SortingLayers", one name a line. A layer's id depends on its name alone, so it can be stored.
namespace SortingLayers {

struct Layer {
    int32_t id = 0;
    std::string name;
};

inline constexpr int32_t kDefault = 0;
inline constexpr std::string_view kDefaultName = "Default";

/// Never empty.
std::span<const Layer> All();
/// Replaces the list. "Default" goes first unless it is named.
void Define(const std::vector<std::string>& names);

std::optional<int32_t> Find(std::string_view name);
/// `kDefault` for an unknown name.
int32_t IdOf(std::string_view name);
/// Empty for an unknown id.
std::string_view NameOf(int32_t id);
/// The place in the list; an unknown id has that of the default layer.
int RankOf(int32_t id);
int32_t Bottom();
int32_t Top();

}  // namespace SortingLayers

/// The place of a renderer or a group in the drawing order: by layer, then by order; higher is in front.
class Sorted {
public:
    int32_t SortingLayerId() const { return _layerId; }
    void SetSortingLayerId(int32_t id) { _layerId = id; }
    std::string_view SortingLayer() const { return SortingLayers::NameOf(_layerId); }
    /// An unknown name is the default layer.
    void SetSortingLayer(std::string_view name) { _layerId = SortingLayers::IdOf(name); }

    int SortingOrder() const { return _order; }
    /// Clamped to 16 bits.
    void SetSortingOrder(int order);

    void SetSorting(std::string_view layer, int order) {
        SetSortingLayer(layer);
        SetSortingOrder(order);
    }

private:
    int32_t _layerId = SortingLayers::kDefault;
    int16_t _order = 0;
};

}  // namespace cinder
