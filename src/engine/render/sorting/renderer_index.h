#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/math.h"
#include "base/rect.h"
#include "engine/render/sorting/draw_order.h"
#include "engine/scene/layers.h"

namespace cinder {

/// The enabled renderers with their world boxes in one flat array, so that finding those in view touches
/// nothing else of the many that are not. A box is measured again only after its renderer reported a change.
class RendererIndex {
public:
    using Slot = uint32_t;

    Slot Add(Renderer& renderer);
    void Remove(Slot slot);
    void Invalidate(Slot slot);

    /// Valid until the next call.
    std::span<const VisibleRenderer> FindVisible(const Rect& area, LayerMask layerMask);

private:
    /// Starts inside out, so that it touches nothing.
    struct Box {
        Vec2 min{kInfinity};
        Vec2 max{-kInfinity};
    };

    struct Item {
        Renderer* renderer = nullptr;
        float depth = 0;
        bool stale = false;
    };

    void MeasureStale();

    std::vector<Box> _boxes;
    std::vector<Item> _items;
    std::vector<Slot> _free;
    std::vector<Slot> _stale;
    std::vector<VisibleRenderer> _visible;
};

}  // namespace cinder
