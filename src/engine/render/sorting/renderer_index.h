#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/math.h"
#include "base/rect.h"
#include "engine/render/sorting/draw_order.h"
#include "engine/scene/layers.h"

namespace cinder {

/// The enabled renderers with their world boxes in flat arrays, one for each layer, so that finding those in view
/// touches nothing else of the many that are not, and a camera looks only at the layers that it shows. A box is
/// measured again only after its renderer reported a change.
class RendererIndex {
public:
    /// The layer in the high bits, the place in its array in the others.
    using Slot = uint32_t;

    /// In the array of the layer of the renderer's object.
    Slot Add(Renderer& renderer);
    void Remove(Slot slot);
    void Invalidate(Slot slot);

    /// Valid until the next call.
    std::span<const VisibleRenderer> FindVisible(const Rect& area, LayerMask layerMask);
    /// Where still renderers came, went or changed since the last call, as they measured before and after: what
    /// `FindVisible` has found so far. Valid until the next call.
    std::span<const Rect> TakeStillChanges();

    /// A renderer's world box, in x and y. Starts inside out, so that it touches nothing.
    struct Box {
        Vec2 min{kInfinity};
        Vec2 max{-kInfinity};
    };
    /// The box that `FindVisible` last measured the renderer in `slot` by, or none if the renderer changed since:
    /// what drawing the view it found needs, without measuring each renderer again.
    const Box* Measured(Slot slot) const;

private:
    struct Item {
        Renderer* renderer = nullptr;
        float depth = 0;
        bool stale = false;
    };

    struct Layer {
        std::vector<Box> boxes;
        std::vector<Item> items;
        std::vector<uint32_t> free;
    };

    static constexpr int kPlaceBits = 27;
    static constexpr Slot kPlaceMask = (Slot{1} << kPlaceBits) - 1;

    /// How far ahead of the one being measured the stale renderers' entries and boxes, the renderers, their objects'
    /// placements and those of the objects' parents are fetched.
    static constexpr size_t kItemsAhead = 16;
    static constexpr size_t kRenderersAhead = 8;
    static constexpr size_t kObjectsAhead = 4;
    static constexpr size_t kParentsAhead = 2;

    Item& ItemAt(Slot slot);
    void MeasureStale();
    void NoteStillChange(const Box& box);

    std::array<Layer, Layers::kCount> _layers;
    /// The layers that have held a renderer.
    LayerMask _used = 0;
    std::vector<Slot> _stale;
    std::vector<VisibleRenderer> _visible;
    std::vector<Rect> _stillChanges;
    std::vector<Rect> _stillChangesTaken;
};

}  // namespace cinder
