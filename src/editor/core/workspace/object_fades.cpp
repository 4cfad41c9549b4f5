#include "editor/core/workspace/object_fades.h"

#include <algorithm>

#include "editor/core/walls/lab_wall_thickness.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "engine/render/renderers/sprite_renderer.h"

namespace cinder {
namespace {

using namespace MapEditorTables;

/// The square of how far a point lies from a rectangle; 0 inside it.
float DistanceSquared(const Rect& area, Vec2 point) {
    const float dx = std::max({area.x - point.x, 0.f, point.x - area.Right()});
    const float dy = std::max({area.y - point.y, 0.f, point.y - area.Top()});
    return dx * dx + dy * dy;
}

}  // namespace

void ObjectFades::ApplyFade(MapEditorPlaced& placed) {
    if (!placed.go) return;
    const float alpha = _walkerFaded.contains(&placed) ? WalkerFadedAlpha
                        : MapEditorController::ObjectsFaded() || _brushFaded.contains(&placed)
                            ? MapEditorController::FadedAlpha
                            : 1.f;
    for (SpriteRenderer* sprite : placed.go->FindAllInChildren<SpriteRenderer>(Include::Inactive)) {
        // The colour before any fading, so that fading twice never compounds.
        const Color original = _origColors.try_emplace(sprite, sprite->GetColor()).first->second;
        sprite->SetColor(alpha == 1 ? original : original.WithAlpha(original.a * alpha));
    }
    if (placed.wall) placed.wall->SyncSinglePanelOpacity();
}

void ObjectFades::ForgetFade(MapEditorPlaced& placed) {
    _brushFaded.erase(&placed);
    std::erase(_brushFadeNext, &placed);
    _walkerFaded.erase(&placed);
    std::erase(_walkerFadeNext, &placed);
    if (!placed.go) return;
    for (SpriteRenderer* sprite : placed.go->FindAllInChildren<SpriteRenderer>(Include::Inactive))
        _origColors.erase(sprite);
}

void ObjectFades::ForgetFadeCache() {
    _origColors.clear();
    _brushFaded.clear();
    _brushFadeNext.clear();
    _walkerFaded.clear();
    _walkerFadeNext.clear();
}

void ObjectFades::UpdateBrushFade(std::optional<Vec2> brush, float radius, const PlacedList& placed) {
    _brushFadeNext.clear();
    if (brush) {
        for (const auto& each : placed) {
            if (DistanceSquared(each->WorldRect(), *brush) <= radius * radius) _brushFadeNext.push_back(each.get());
        }
    }
    SwapFaded(_brushFaded, _brushFadeNext);
}

void ObjectFades::UpdateWalkerFade(std::optional<Vec2> feet, const PlacedList& placed) {
    _walkerFadeNext.clear();
    if (feet) {
        // As the online world fades its decor: what stands in front of the walker and touches a small circle about
        // his middle, of the objects that claim cells, as the grass and the flat things on the ground do not.
        const Vec2 middle = *feet + Vec2(0, WalkerMiddleHeight);
        for (const auto& each : placed) {
            if (each->data->y >= feet->y || !each->item->HasCells()) continue;
            if (DistanceSquared(each->WorldRect(), middle) <= WalkerFadeRadius * WalkerFadeRadius)
                _walkerFadeNext.push_back(each.get());
        }
    }
    SwapFaded(_walkerFaded, _walkerFadeNext);
}

void ObjectFades::SwapFaded(std::set<MapEditorPlaced*>& faded, const std::vector<MapEditorPlaced*>& next) {
    if (next.empty() && faded.empty()) return;
    for (auto it = faded.begin(); it != faded.end();) {
        MapEditorPlaced* placed = *it;
        if (std::ranges::find(next, placed) != next.end()) {
            ++it;
            continue;
        }
        it = faded.erase(it);
        ApplyFade(*placed);
    }
    for (MapEditorPlaced* placed : next) {
        if (faded.insert(placed).second) ApplyFade(*placed);
    }
}

}  // namespace cinder
