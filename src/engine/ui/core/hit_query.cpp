/*
 * Finds the graphics under a screen point, front first, and remembers for a short while where hit
 * targets stood when they left. A query brings canvases and layout up to date, then walks the
 * canvases from the front to the back, taking children before their parent. The record of
 * departures is separate: `NoteHitTargetLeaving` fills it and `HitTargetLeftFrom` reads it.
 */
#include "engine/ui/core/hit_query.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/masks.h"

namespace cinder {
namespace {

/// Collects the hits on one canvas, front first.
struct HitWalk {
    const Canvas& canvas;
    Camera* camera;
    Vec2 worldPoint;
    std::vector<UiHit>& hits;

    void Visit(const Object& object) const {
        if (!object.IsActive()) return;
        const auto* rect = object.Get<UiRect>();
        if (!rect) return VisitChildren(object);

        const UiRect::Parts& parts = rect->GetParts();
        const Canvas* inner = parts.canvas;
        // A canvas that overrides the sorting is walked from `FindUiHits` in its own place, so
        // going into it here would report its graphics twice.
        if (inner && inner != &canvas && (inner->OverridesSorting() || !inner->IsEnabled() || !inner->IsHitTarget())) {
            return;
        }

        const bool masked = (parts.rectMask && !Covers(object, parts.rectMask->ClipArea())) ||
                            (parts.mask && !Covers(object, rect->Area()));
        // Later children are drawn over earlier ones and over their parent, so visiting them last
        // to first, before the graphic here, keeps the hits front first. A mask cuts off only what
        // lies below the object.
        if (!masked) VisitChildren(object);

        Graphic* graphic = parts.graphic;
        if (graphic && graphic->IsHitTarget() && Covers(object, rect->Area()) && CanvasGroup::AllowHits(object)) {
            hits.push_back({graphic, camera});
        }
    }

    void VisitChildren(const Object& object) const {
        for (int i = object.ChildCount() - 1; i >= 0; --i) Visit(object.Child(i));
    }

    bool Covers(const Object& object, const Rect& area) const {
        const Mat4& toWorld = object.WorldMatrix();
        const Vec2 right(toWorld[0]);
        const Vec2 up(toWorld[1]);
        const Vec2 offset = worldPoint - Vec2(toWorld[3]);
        // Solves offset = x * right + y * up by cross products. With right (2, 0), up (0, 2) and
        // offset (6, 4), the scale is 4 and the local point (12, 8) / 4 = (3, 2). An object
        // flattened to no area has scale 0 and is never hit.
        const float scale = Cross(right, up);
        return scale != 0 && area.Contains(Vec2(Cross(offset, up), Cross(right, offset)) / scale);
    }
};

/// Where hit targets stood as they left, the latest last.
struct LeftHitTargets {
    /// Enough for the cards that run out at one moment; a window of many targets that closes keeps its latest.
    static constexpr size_t kKept = 64;
    /// Older ones are of no use to anyone.
    static constexpr double kKeptSeconds = 2;

    struct Left {
        Rect screenArea;
        double time = 0;
    };
    std::vector<Left> left;
};

}  // namespace

void FindUiHits(Vec2 screenPoint, std::vector<UiHit>& hits) {
    hits.clear();
    UpdateCanvases();
    const auto canvases =
        Service<CanvasList>().InDrawingOrder([](const Canvas& canvas) { return canvas.IsHitTarget(); });
    for (auto front = canvases.rbegin(); front != canvases.rend(); ++front) {
        const Canvas& canvas = **front;
        Camera* camera = canvas.ViewCamera();
        if (!camera && canvas.Mode() != CanvasMode::Overlay) continue;
        // A crowd's name plates take no pointers: they are passed over without a walk.
        if (canvas.Mode() == CanvasMode::World && !canvas.HoldsHitTargets()) continue;
        // An overlay is laid out in screen pixels, so the point serves as it is.
        const Vec2 worldPoint = camera ? Vec2(camera->ScreenToWorld(screenPoint)) : screenPoint;
        HitWalk{canvas, camera, worldPoint, hits}.Visit(canvas.Owner());
    }
}

std::vector<UiHit> FindUiHits(Vec2 screenPoint) {
    std::vector<UiHit> hits;
    FindUiHits(screenPoint, hits);
    return hits;
}

void NoteHitTargetLeaving(const Graphic& graphic) {
    const Canvas* canvas = graphic.GetCanvas();
    if (!graphic.IsHitTarget() || !canvas || !canvas->IsHitTarget()) return;
    if (!canvas->ViewCamera() && canvas->Mode() != CanvasMode::Overlay) return;
    if (canvas->Mode() == CanvasMode::World && !canvas->HoldsHitTargets()) return;
    if (!CanvasGroup::AllowHits(graphic.Owner())) return;

    auto& left = Service<LeftHitTargets>().left;
    const double now = Time::UnscaledNow();
    std::erase_if(left,
                  [&](const LeftHitTargets::Left& each) { return now - each.time > LeftHitTargets::kKeptSeconds; });
    // Entries are added in order of time, so the first is the oldest.
    if (left.size() >= LeftHitTargets::kKept) left.erase(left.begin());
    left.push_back({graphic.GetRect().ScreenArea(), now});
}

bool HitTargetLeftFrom(Vec2 screenPoint, double since) {
    return std::ranges::any_of(Service<LeftHitTargets>().left, [&](const LeftHitTargets::Left& each) {
        // A target that left at exactly `since` does not count. Expired entries stay until the
        // next departure clears them, so only `since` bounds the age here.
        return each.time > since && each.screenArea.Contains(screenPoint);
    });
}

}  // namespace cinder
