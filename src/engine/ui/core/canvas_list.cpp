#include "engine/ui/core/canvas_list.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/sorting/sorting_layers.h"
#include "engine/scene/layers.h"
#include "engine/scene/service.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/layout/layout.h"

namespace cinder {

void CanvasList::Add(Canvas& canvas) {
    if (canvas._birth == 0) canvas._birth = ++_births;
    _canvases.push_back(&canvas);
}

void CanvasList::Remove(Canvas& canvas) {
    std::erase(_canvases, &canvas);
}

std::span<const Ref<Canvas>> CanvasList::InDrawingOrder(CanvasFilter filter) {
    // Each canvas's place is found once, rather than by every comparison of the sort.
    _placed.clear();
    for (Canvas* canvas : _canvases) {
        if (!filter(*canvas) || !canvas->SortsItself() || !canvas->IsShown()) continue;
        const Camera* camera = canvas->ViewCamera();
        const int layer = camera ? SortingLayers::RankOf(SortingLayers::IdOf(canvas->SortingLayerName())) : 0;
        _placed.push_back(
            {{camera ? camera->Depth() : kInfinity, layer, canvas->SortingOrder(), canvas->_birth}, canvas});
    }
    std::ranges::sort(_placed, {}, &std::pair<Place, Canvas*>::first);
    _ordered.clear();
    for (const auto& [place, canvas] : _placed) _ordered.emplace_back(canvas);
    return _ordered;
}

void UpdateCanvases() {
    const auto& canvases = Service<CanvasList>();
    // By index: whoever hears of a resize may open or close a canvas.
    for (size_t i = 0; i < canvases.All().size(); ++i) canvases.All()[i]->Refresh();
    Layout::Flush();
    FollowCanvasContents();
}

void FollowCanvasContents() {
    for (Canvas* canvas : Service<CanvasList>().All()) canvas->FollowContent();
}

void FollowCanvasContents(const Camera& camera) {
    // A map camera of one layer need not measure the plates over every head of a crowd again.
    const LayerMask shown = camera.CullingMask();
    for (Canvas* canvas : Service<CanvasList>().All()) {
        if (Layers::Contains(shown, canvas->Owner().Layer())) canvas->FollowContent();
    }
}

}  // namespace cinder
