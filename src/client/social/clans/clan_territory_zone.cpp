/*
 * Shades the ground outside a square of grid cells with four large rectangles and leaves the
 * square itself clear. FindOrMake gives a scene its zone; Rebuild then turns a side and a centre
 * into cells of the build grid, drops the old shades and creates new ones. The side and centre of
 * the last finished build are kept, so that asking for the same square again does no work, and
 * Clear zeroes the side to make the next request count as new.
 */
#include "client/social/clans/clan_territory_zone.h"

#include <cmath>

#include "base/log.h"
#include "client/outlets/building_outlet.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"

namespace cinder {
namespace {

constexpr std::string_view kZoneName = "ClanTerritoryZone";
constexpr std::string_view kShadeTemplate = "Prefabs/Клан/Тень территории";
constexpr float kLeastSide = 0.01f;
/// How far the shade reaches beyond the square, in cells: past every location's edge.
constexpr float kShadeReach = 600;

}  // namespace

void ClanTerritoryZone::Describe(TypeBuilder<ClanTerritoryZone>& type) {
    type.Field("color", &ClanTerritoryZone::color);
    type.Field("homeSceneId", &ClanTerritoryZone::homeSceneId);
}

// Inactive zones are searched too, so a switched-off one is revived instead of doubled. Reviving
// overwrites its home scene with the constant, whatever was set there before.
ClanTerritoryZone* ClanTerritoryZone::FindOrMake(Scene& scene) {
    for (Object& root : scene.Roots()) {
        if (ClanTerritoryZone* found = root.FindInChildren<ClanTerritoryZone>(Include::Inactive)) {
            found->Owner().SetActive(true);
            found->SetEnabled(true);
            found->homeSceneId = kSceneId;
            return found;
        }
    }
    Object& made = Object::Create(std::string(kZoneName));
    made.MoveToScene(scene);
    return &made.Add<ClanTerritoryZone>();
}

void ClanTerritoryZone::Clear() {
    // Only the "Plane" object is on this list, because the turned object and the four shades hang
    // below it.
    for (const Ref<Object>& shade : _shades) {
        if (shade) shade->Destroy();
    }
    _shades.clear();
    _builtSide = 0;
    _halfSide = 0;
}

void ClanTerritoryZone::Rebuild(float side, Vec2 center) {
    const Scene* own = Owner().GetScene();
    // One match is enough: either the owner's scene or the active one may be the home scene.
    // Otherwise the call leaves existing shades as they are.
    if ((!own || own->BuildIndex() != homeSceneId) && Scenes::Active().BuildIndex() != homeSceneId) return;
    if (side <= kLeastSide) return Clear();
    // After Clear the built side is 0, which can't equal a side that passed the check above, so a
    // cleared zone is always built anew.
    if (side == _builtSide && Length(center - _builtCenter) < kLeastSide) return;
    const auto& building = Service<BuildingOutlet>();
    const std::optional<BuildingOutlet::GridFrame> frame = building.BuildGridFrame();
    const std::optional<Vec2i> middle = building.BuildGridCellOf(center);
    // Leaving before Clear keeps the old shades and the old record, so a later call with the same
    // arguments tries again once the grid exists.
    if (!frame || !middle) {
        Log::Warning("[ClanTerritory] Нет строительной сетки — граница территории не построена.");
        return;
    }
    // Has to precede the new half side, which Clear would zero.
    Clear();
    // Halves round to even, as the server rounds them.
    _halfSide = std::max(1, static_cast<int>(std::nearbyint(side * 0.5f)));
    // The shades lie in the grid's own plane: turned by the grid, then squashed by the view.
    Object& plane = Object::Create("Plane", &Owner());
    plane.SetLocalPosition(Vec3(frame->origin, 0));
    plane.SetLocalScale({1, frame->isoYScale, 1});
    Object& turned = Object::Create("Turned", &plane);
    turned.SetLocalRotation(RotationZ(frame->rotateDegrees));
    _shades.push_back(plane);

    // A side of 5 gives a half of 2, and around middle cell 10 the clear span runs from 8 to 12,
    // four cells; a side of 7 gives a half of 4 and eight cells.
    const float x0 = static_cast<float>(middle->x - _halfSide) * frame->cell.x;
    const float x1 = static_cast<float>(middle->x + _halfSide) * frame->cell.x;
    const float y0 = static_cast<float>(middle->y - _halfSide) * frame->cell.y;
    const float y1 = static_cast<float>(middle->y + _halfSide) * frame->cell.y;
    const float reachX = kShadeReach * frame->cell.x;
    const float reachY = kShadeReach * frame->cell.y;
    // The left and right strips take the corners, and the bottom and top ones fit between them.
    // The rectangles thus touch without overlapping, which would show as darker patches with a
    // translucent colour.
    const struct {
        float left, bottom, right, top;
    } shades[] = {
        {x0 - reachX, y0 - reachY, x0, y1 + reachY},
        {x1, y0 - reachY, x1 + reachX, y1 + reachY},
        {x0, y0 - reachY, x1, y0},
        {x0, y1, x1, y1 + reachY},
    };
    for (const auto& each : shades) {
        Object& shade = Instantiate(kShadeTemplate, &turned);
        shade.SetLocalPosition(Vec3{(each.left + each.right) / 2, (each.bottom + each.top) / 2, 0});
        shade.SetLocalScale({each.right - each.left, each.top - each.bottom, 1});
        if (auto* renderer = shade.Get<SpriteRenderer>()) renderer->SetColor(color);
    }
    _builtSide = side;
    _builtCenter = center;
}

}  // namespace cinder
