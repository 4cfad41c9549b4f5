#include "client/world/depth/decor_transparency_zone.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <span>
#include <tuple>

#include "client/world/cell_table.h"
#include "client/world/depth/world_actor_depth.h"
#include "client/world/interaction/world_interaction_registry.h"
#include "client/world/outline.h"
#include "client/world/world_layers.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

constexpr float kCellSize = 8;
/// How far above the middle of his scan a player's figure reaches, to the top of his head, less what the scan's circle
/// reaches up beside it: a picture hides him while he stands that far below what it draws.
constexpr float kFigureReach = 1.55f;
/// Where his arms and the hands that hold his weapon are, above the middle of his scan: they reach out beyond the
/// circle on the side that he faces, by `kHandReach`, and a picture beside him at their height covers them.
constexpr float kHandsLow = 0.9f;
constexpr float kHandsHigh = 1.3f;
constexpr float kHandReach = 0.23f;

/// The outlines that a sprite's silhouette gives its zones, mirrored as they draw it. They are the same for every zone
/// that draws the sprite so, and are measured once for all of them.
class SilhouetteOutlines {
public:
    using Paths = std::vector<DecorTransparencyZone::Path>;

    std::shared_ptr<const Paths> Of(const Asset<Sprite>& sprite, Vec2 mirror) {
        Entry& entry = _entries[{sprite.get(), mirror.x, mirror.y}];
        // A sprite made where a released one lay finds its entry, and measures it again; the zones measured with the
        // old outlines keep them.
        if (entry.sprite.lock() != sprite) entry = {sprite, std::make_shared<const Paths>(Measure(*sprite, mirror))};
        return entry.paths;
    }

private:
    struct Entry {
        std::weak_ptr<Sprite> sprite;
        std::shared_ptr<const Paths> paths;
    };

    /// Each band of the silhouette, mirrored: drawn out downwards by a figure's reach, and at the height of his hands
    /// to either side by their reach.
    static std::vector<DecorTransparencyZone::Path> Measure(const Sprite& sprite, Vec2 mirror) {
        std::vector<DecorTransparencyZone::Path> paths;
        const auto add = [&](Vec2 low, Vec2 high) {
            paths.push_back({{low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)}});
        };
        const auto outline = [&](std::span<const Vec2> band) {
            if (band.empty()) return;
            Rect area = Rect::FromMinMax(band.front() * mirror, band.front() * mirror);
            for (const Vec2& corner : band) area = area.Including(corner * mirror);
            add(Vec2(area.x, area.y - kFigureReach), area.Max());
            add(Vec2(area.x - kHandReach, area.y - kHandsHigh),
                Vec2(area.Right() + kHandReach, area.Top() - kHandsLow));
        };
        const auto& bands = sprite.Ground().silhouette;
        if (bands.empty()) {
            // A sprite that tells nothing of what it draws counts as drawn all over.
            const Bounds box = sprite.LocalBounds();
            outline(std::array{Vec2(box.min), Vec2(box.max)});
        }
        paths.reserve(bands.size() * 2);
        for (const std::vector<Vec2>& band : bands) outline(band);
        return paths;
    }

    std::map<std::tuple<const Sprite*, float, float>, Entry> _entries;
};

struct Zones {
    CellTable<DecorTransparencyZone> table{kCellSize};
    std::vector<WorldInteractionRegistry::Hit*> interactionHits;
    SilhouetteOutlines silhouettes;
};

bool NeedsZone(const Object& object) {
    const auto* renderer = object.Get<SpriteRenderer>();
    return renderer && renderer->SortingLayer() == WorldSorting::kHouses && object.Layer() != WorldLayers::kOpaque &&
           object.Get<Collider>() && !object.Get<DecorTransparencyZone>() &&
           !object.FindInParents<WorldActorDepth>(Include::Inactive);
}

}  // namespace

void DecorTransparencyZone::Describe(TypeBuilder<DecorTransparencyZone>& type) {
    type.Field("baked", &DecorTransparencyZone::baked);
    type.Field("paths", &DecorTransparencyZone::paths);
}

void DecorTransparencyZone::SceneLoaded(Scene& scene) {
    scene.VisitObjects(Include::Inactive, [](Object& object) {
        if (NeedsZone(object)) object.Add<DecorTransparencyZone>();
        return false;
    });
}

void DecorTransparencyZone::Query(Vec2 center, float radius, float depth, std::vector<Ref<SpriteRenderer>>& result) {
    result.clear();
    Zones& zones = Service<Zones>();
    const auto add = [&](SpriteRenderer* renderer) {
        if (std::ranges::find(result, renderer, &Ref<SpriteRenderer>::Get) == result.end())
            result.emplace_back(renderer);
    };

    zones.table.ForEachNear(Around(center, radius), [&](const DecorTransparencyZone& zone) {
        if (WorldActorDepth::Occludes(zone._visual.Get(), depth) && zone.Touches(center, radius))
            add(zone._visual.Get());
    });

    WorldInteractionRegistry::Query(center, radius, zones.interactionHits);
    for (const WorldInteractionRegistry::Hit* hit : zones.interactionHits) {
        if (hit->Transform().Layer() == WorldLayers::kOpaque) continue;
        auto* renderer = hit->GetComponentInParent<SpriteRenderer>();
        if (WorldActorDepth::Occludes(renderer, depth)) add(renderer);
    }
}

void DecorTransparencyZone::OnEnable() {
    if (_started) File();
}

void DecorTransparencyZone::OnStart() {
    _started = true;
    File();
}

void DecorTransparencyZone::File() {
    _visual = Owner().Get<SpriteRenderer>();
    if (!_visual) return;
    if (!_coverage) {
        if (baked && paths.empty()) _silhouette = Silhouette();
        _coverage = Capture(_silhouette ? *_silhouette : paths);
    }
    _cells = Service<Zones>().table.Add(*this, *_coverage);
}

void DecorTransparencyZone::OnDisable() {
    Service<Zones>().table.Remove(*this, _cells);
}

std::shared_ptr<const std::vector<DecorTransparencyZone::Path>> DecorTransparencyZone::Silhouette() const {
    static const auto none = std::make_shared<const std::vector<Path>>();
    const Asset<Sprite>& sprite = _visual->GetSprite();
    if (!sprite) return none;
    return Service<Zones>().silhouettes.Of(sprite, Vec2(_visual->FlipX() ? -1 : 1, _visual->FlipY() ? -1 : 1));
}

namespace {

/// Whether an outline counts: it has room inside.
bool Counts(const DecorTransparencyZone::Path& path) {
    return path.points.size() >= 3;
}

/// The box around an outline placed in the world by `world`, each point placed as it comes to `placed`.
template <typename Placing>
Rect PlacedBox(const DecorTransparencyZone::Path& path, const Mat4& world, Placing placed) {
    Vec2 point = Placed(path.points.front(), world);
    placed(point);
    Rect box = Around(point, 0);
    for (auto next = path.points.begin() + 1; next != path.points.end(); ++next) {
        point = Placed(*next, world);
        placed(point);
        box = box.Union(Around(point, 0));
    }
    return box;
}

}  // namespace

/// Takes the outlines and colliders, and returns the box around them.
Rect DecorTransparencyZone::Capture(const std::vector<Path>& outlines) {
    std::optional<Rect> coverage;
    const auto cover = [&](const Rect& area) { coverage = coverage ? coverage->Union(area) : area; };
    const Rect sprite = Flattened(_visual->WorldBounds());

    _outlines = &outlines;
    _measuredAt = Owner().WorldMatrix();
    if (baked) {
        for (const Path& path : outlines) {
            if (Counts(path)) cover(PlacedBox(path, _measuredAt, [](Vec2) {}));
        }
    }
    if (baked && !coverage) cover(sprite);
    for (Collider* collider : Owner().GetAll<Collider>()) {
        if (collider->IsEnabled()) cover(_shapes.emplace_back(collider)->Bounds());
    }
    return coverage.value_or(sprite);
}

void DecorTransparencyZone::PlaceOutlines() const {
    _placed = true;
    if (!baked || !_outlines) return;
    size_t points = 0;
    for (const Path& path : *_outlines) points += path.points.size();
    _worldPoints.reserve(points);
    _worldPathEnds.reserve(_outlines->size());
    _worldPathBoxes.reserve(_outlines->size());
    for (const Path& path : *_outlines) {
        if (!Counts(path)) continue;
        // Covered from the point at hand, not read back from the list that it was just written to.
        _worldPathBoxes.push_back(PlacedBox(path, _measuredAt, [&](Vec2 point) { _worldPoints.push_back(point); }));
        _worldPathEnds.push_back(_worldPoints.size());
    }
}

bool DecorTransparencyZone::Touches(Vec2 center, float radius) const {
    const auto isWithinReach = [&](Vec2 point) { return LengthSquared(point - center) <= radius * radius; };
    if (!baked && _shapes.empty()) return _coverage && isWithinReach(_coverage->ClosestPoint(center));
    if (!_placed) PlaceOutlines();

    for (size_t path = 0, start = 0; path < _worldPathEnds.size(); start = _worldPathEnds[path++]) {
        // An outline whose box is out of reach is too, and most of those near the player are.
        if (!isWithinReach(_worldPathBoxes[path].ClosestPoint(center))) continue;
        const size_t end = _worldPathEnds[path];
        if (PolygonTouches(std::span(_worldPoints).subspan(start, end - start), Mat4(1), center, radius)) return true;
    }
    return std::ranges::any_of(_shapes, [&](const Ref<Collider>& shape) {
        return shape && shape->IsEnabled() && isWithinReach(shape->ClosestPoint(center));
    });
}

}  // namespace cinder
