#include "engine/render/sorting/renderer_index.h"

#include <bit>
#include <utility>

#include "engine/render/renderers/renderer.h"
#include "engine/scene/object.h"

namespace cinder {
namespace {

/// How much of a renderer measuring it reads: the renderer's own fields and its subclass's lie on the lines past the
/// first.
constexpr ptrdiff_t kRendererBytes = 256;
constexpr ptrdiff_t kCacheLine = 64;

void PrefetchRenderer(const Renderer* renderer) {
    // The entry of one that was removed names none.
    if (!renderer) return;
    const char* const first = reinterpret_cast<const char*>(renderer);
    for (ptrdiff_t offset = 0; offset < kRendererBytes; offset += kCacheLine) __builtin_prefetch(first + offset);
}

}  // namespace

RendererIndex::Slot RendererIndex::Add(Renderer& renderer) {
    const int layerNumber = renderer.Owner().Layer();
    Layer& layer = _layers[layerNumber];
    if (layer.free.empty()) {
        layer.free.push_back(static_cast<uint32_t>(layer.items.size()));
        layer.items.emplace_back();
        layer.boxes.emplace_back();
    }
    const uint32_t place = layer.free.back();
    layer.free.pop_back();
    layer.items[place].renderer = &renderer;
    _used |= LayerMask{1} << layerNumber;
    const Slot slot = static_cast<Slot>(layerNumber) << kPlaceBits | place;
    Invalidate(slot);
    return slot;
}

void RendererIndex::Remove(Slot slot) {
    Layer& layer = _layers[slot >> kPlaceBits];
    const uint32_t place = slot & kPlaceMask;
    if (layer.items[place].renderer->IsStill()) NoteStillChange(layer.boxes[place]);
    layer.items[place].renderer = nullptr;
    layer.boxes[place] = {};
    layer.free.push_back(place);
}

void RendererIndex::Invalidate(Slot slot) {
    if (!std::exchange(_layers[slot >> kPlaceBits].items[slot & kPlaceMask].stale, true)) _stale.push_back(slot);
}

std::span<const VisibleRenderer> RendererIndex::FindVisible(const Rect& area, LayerMask layerMask) {
    MeasureStale();
    _visible.clear();
    const Box view{area.Min(), area.Max()};
    for (LayerMask layers = layerMask & _used; layers != 0; layers &= layers - 1) {
        const Layer& layer = _layers[std::countr_zero(layers)];
        for (const Box& box : layer.boxes) {
            // Without short cuts: each of the four tests alone is unpredictable, their result is not.
            const int touches = int{box.max.x >= view.min.x} & int{box.min.x <= view.max.x} &
                                int{box.max.y >= view.min.y} & int{box.min.y <= view.max.y};
            if (!touches) continue;
            const Item& item = layer.items[&box - layer.boxes.data()];
            if (item.renderer && !item.renderer->IsForcedHidden()) _visible.push_back({item.renderer, item.depth});
        }
    }
    return _visible;
}

std::span<const Rect> RendererIndex::TakeStillChanges() {
    _stillChangesTaken.swap(_stillChanges);
    _stillChanges.clear();
    return _stillChangesTaken;
}

void RendererIndex::NoteStillChange(const Box& box) {
    // A box that was never measured covers nothing.
    if (box.min.x <= box.max.x && box.min.y <= box.max.y) _stillChanges.push_back(Rect::FromMinMax(box.min, box.max));
}

const RendererIndex::Box* RendererIndex::Measured(Slot slot) const {
    const Layer& layer = _layers[slot >> kPlaceBits];
    const uint32_t place = slot & kPlaceMask;
    return layer.items[place].stale ? nullptr : &layer.boxes[place];
}

RendererIndex::Item& RendererIndex::ItemAt(Slot slot) {
    return _layers[slot >> kPlaceBits].items[slot & kPlaceMask];
}

void RendererIndex::MeasureStale() {
    // Measuring may rebuild a renderer's geometry and so lengthen the list.
    while (!_stale.empty()) {
        const Slot slot = _stale.back();
        _stale.pop_back();
        // The renderers lie all over memory: those next in the list are fetched while this one is measured, their
        // entries and boxes first, then, once the entries have come, the renderers that they name, then the
        // placements of the objects that those belong to, and last those of the objects' parents, from which a part
        // of a figure that moved as a whole is placed again.
        const size_t left = _stale.size();
        if (left > kItemsAhead) {
            const Slot ahead = _stale[left - 1 - kItemsAhead];
            __builtin_prefetch(&ItemAt(ahead));
            __builtin_prefetch(&_layers[ahead >> kPlaceBits].boxes[ahead & kPlaceMask]);
        }
        if (left > kRenderersAhead) PrefetchRenderer(ItemAt(_stale[left - 1 - kRenderersAhead]).renderer);
        if (left > kObjectsAhead) {
            if (const Renderer* ahead = ItemAt(_stale[left - 1 - kObjectsAhead]).renderer) {
                ahead->Owner().PrefetchPlacement();
            }
        }
        if (left > kParentsAhead) {
            if (const Renderer* ahead = ItemAt(_stale[left - 1 - kParentsAhead]).renderer) {
                if (const Object* parent = ahead->Owner().Parent()) parent->PrefetchPlacement();
            }
        }
        Layer& layer = _layers[slot >> kPlaceBits];
        const uint32_t place = slot & kPlaceMask;
        if (const Renderer* renderer = layer.items[place].renderer) {
            const Bounds bounds = renderer->WorldBounds();
            if (renderer->IsStill()) NoteStillChange(layer.boxes[place]);
            layer.boxes[place] = {Vec2(bounds.min), Vec2(bounds.max)};
            if (renderer->IsStill()) NoteStillChange(layer.boxes[place]);
            layer.items[place].depth = renderer->SortDepth(bounds);
        }
        layer.items[place].stale = false;
    }
}

}  // namespace cinder
