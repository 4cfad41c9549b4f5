/*
 * Places an actor among the decor by the world z of its outermost sorting group. Rebind finds that
 * group and measures the ground line and height from the body's sprites; ApplyDepth turns the foot
 * point into a z and caches it. While the actor is mounted, FollowMount takes over and copies the
 * mount's sorting instead. Occludes applies the same layer, order and z to decide whether a sprite
 * covers an actor.
 */
#include "client/world/depth/world_actor_depth.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/world/depth/world_depth_surface.h"
#include "client/world/world_layers.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/sorting/sorting_group.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

constexpr float kShortest = 1;
constexpr float kUnmeasuredHeight = 3;
constexpr float kSameDepth = 1e-5f;

/// Not the muzzle flash ("Огонь") nor the shadow ("Тень").
bool IsBodyPart(const SpriteRenderer& renderer) {
    const std::string& name = renderer.Owner().Name();
    return renderer.IsEnabled() && renderer.GetSprite() && name != "Огонь" && name != "Тень";
}

/// A boot or a shin.
bool IsFoot(const SpriteRenderer& renderer) {
    const std::string name = ToLower(renderer.Owner().Name());
    return Contains(name, "бот") || Contains(name, "голень");
}

}  // namespace

SortingGroup* OutermostGroup(const Object& object) {
    SortingGroup* outermost = nullptr;
    for (const Object* at = &object; at; at = at->Parent()) {
        if (auto* group = at->Get<SortingGroup>()) outermost = group;
    }
    return outermost;
}

void WorldActorDepth::Describe(TypeBuilder<WorldActorDepth>& type) {
    type.Order(1000);
    type.Field("visual", &WorldActorDepth::_visual);
    type.Field("standsOnPivot", &WorldActorDepth::_standsOnPivot);
}

WorldActorDepth* WorldActorDepth::Bind(Object& owner, SortingGroup* group) {
    if (!group) return nullptr;
    auto& actor = owner.GetOrAdd<WorldActorDepth>();
    actor._visual = group;
    actor.Rebind();
    return &actor;
}

bool WorldActorDepth::Occludes(const SpriteRenderer* renderer, float actorDepth) {
    if (!renderer || !renderer->IsEnabled() || !renderer->GetSprite()) return false;
    // Parts of actors never count as decor, whatever their layer or z.
    if (renderer->Owner().FindInParents<WorldActorDepth>()) return false;

    const SortingGroup* group = OutermostGroup(renderer->Owner());
    const Sorted& sorted = group ? static_cast<const Sorted&>(*group) : *renderer;
    if (sorted.SortingLayer() != WorldSorting::kHouses || sorted.SortingOrder() < 0) return false;
    // A positive order covers at any depth; at order 0 the smaller z is in front. For an actor at
    // 2, decor at 1.9 hides him, but decor at 1.999995 counts as level.
    return sorted.SortingOrder() > 0 ||
           (group ? group->Owner() : renderer->Owner()).Position().z < actorDepth - kSameDepth;
}

float WorldActorDepth::GroundY() const {
    return Owner().Position().y + _groundOffset;
}

void WorldActorDepth::Rebind() {
    if (!_visual) return;
    // The walk starts at the object that holds the group, so it finds at least that one.
    _visual = OutermostGroup(_visual->Owner());
    _worldLayer = SortingLayers::IdOf(WorldSorting::kHouses);
    Measure();
    Apply();
}

void WorldActorDepth::Measure() {
    std::optional<Bounds> body;
    std::optional<float> feet;
    for (const SpriteRenderer* part : _visual->Owner().FindAllInChildren<SpriteRenderer>()) {
        if (!IsBodyPart(*part)) continue;
        const Bounds bounds = part->WorldBounds();
        (body ? *body : body.emplace(bounds)).Include(bounds);
        if (IsFoot(*part)) feet = std::min(feet.value_or(kInfinity), bounds.min.y);
    }

    _groundOffset = 0;
    _height = kUnmeasuredHeight;
    if (!body) return;
    // With the owner at y 10, the lowest foot at 9.2 and the top at 11, the offset is -0.8 and the
    // height 1.8 before clamping. Without feet the body's lowest edge serves; standing on the
    // pivot makes the offset 0.
    const float footLine = _standsOnPivot ? Owner().Position().y : feet.value_or(body->min.y);
    _groundOffset = footLine - Owner().Position().y;
    _height = Clamp(body->max.y - footLine, kShortest, kTallest);
}

void WorldActorDepth::ApplyDepth(bool force) {
    if (!_visual || FollowMount()) return;
    _visual->SetSortingLayerId(_worldLayer);
    _visual->SetSortingOrder(0);

    Object& visual = _visual->Owner();
    const auto isAt = [&](float z) { return std::abs(visual.Position().z - z) <= kSameDepth; };
    const Vec2 foot(Owner().Position().x, GroundY());
    const int revision = WorldDepthSurface::RevisionFor(foot);
    // The cached z holds only while the foot and the surface revision are unchanged and the visual
    // is still at that z; if something else moved it, the depth is resolved again.
    if (!force && _cache && _cache->foot == foot && _cache->revision == revision && isAt(_cache->z)) return;

    const float z = WorldDepthSurface::Resolve(foot, _height, foot.y * WorldDepthSurface::kDepthPerUnit);
    _cache = {foot, revision, z};
    if (isAt(z)) return;

    // Through the local position: far from the origin, a round trip through world space would make x and y creep.
    const Vec3 shift(0, 0, z - visual.Position().z);
    visual.SetLocalPosition(visual.LocalPosition() +
                            (visual.Parent() ? visual.Parent()->WorldToLocalVector(shift) : shift));
}

/// A rider is drawn just in front of the vehicle, and keeps its z.
bool WorldActorDepth::FollowMount() {
    const Object* body = Service<VehicleOutlet>().BodyOfMount(Owner(), _visual->Owner());
    if (!body) return false;

    const SortingGroup* group = body->FindInParents<SortingGroup>();
    // The actor's own group is passed over: copying its order plus one would raise it on each
    // call.
    const Sorted* mount =
        group && group != _visual.Get() ? static_cast<const Sorted*>(group) : body->Get<SpriteRenderer>();
    if (mount) {
        _visual->SetSortingLayerId(mount->SortingLayerId());
        _visual->SetSortingOrder(mount->SortingOrder() + 1);
    }
    // Forces a fresh depth on the first pass after dismounting.
    _cache.reset();
    return true;
}

}  // namespace cinder
