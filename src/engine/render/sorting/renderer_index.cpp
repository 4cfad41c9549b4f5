#include "engine/render/sorting/renderer_index.h"

#include <utility>

#include "engine/render/renderers/renderer.h"

namespace cinder {

RendererIndex::Slot RendererIndex::Add(Renderer& renderer) {
    if (_free.empty()) {
        _free.push_back(static_cast<Slot>(_items.size()));
        _items.emplace_back();
        _boxes.emplace_back();
    }
    const Slot slot = _free.back();
    _free.pop_back();
    _items[slot].renderer = &renderer;
    Invalidate(slot);
    return slot;
}

void RendererIndex::Remove(Slot slot) {
    _items[slot].renderer = nullptr;
    _boxes[slot] = {};
    _free.push_back(slot);
}

void RendererIndex::Invalidate(Slot slot) {
    if (!std::exchange(_items[slot].stale, true)) _stale.push_back(slot);
}

std::span<const VisibleRenderer> RendererIndex::FindVisible(const Rect& area, LayerMask layerMask) {
    MeasureStale();
    _visible.clear();
    const Box view{area.Min(), area.Max()};
    for (const Box& box : _boxes) {
        // Without short cuts: each of the four tests alone is unpredictable, their result is not.
        const int touches = int{box.max.x >= view.min.x} & int{box.min.x <= view.max.x} & int{box.max.y >= view.min.y} &
                            int{box.min.y <= view.max.y};
        if (!touches) continue;
        const Item& item = _items[&box - _boxes.data()];
        if (item.renderer && item.renderer->IsSeenThrough(layerMask)) _visible.push_back({item.renderer, item.depth});
    }
    return _visible;
}

void RendererIndex::MeasureStale() {
    // Measuring may rebuild a renderer's geometry and so lengthen the list.
    while (!_stale.empty()) {
        const Slot slot = _stale.back();
        _stale.pop_back();
        if (const Renderer* renderer = _items[slot].renderer) {
            const Bounds bounds = renderer->WorldBounds();
            _boxes[slot] = {Vec2(bounds.min), Vec2(bounds.max)};
            _items[slot].depth = renderer->SortDepth(bounds);
        }
        _items[slot].stale = false;
    }
}

}  // namespace cinder
