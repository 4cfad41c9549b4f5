/*
 * Puts a seasonal part rig over an existing body and finds the rigs and icons of seasonal creature
 * kinds. Install loads the template, reuses or makes the rig, aligns it with the owner, hides the
 * old sprites and animators, poses the rig, grounds it and binds its sorting group to the owner's
 * depth. That order matters: grounding measures the sprites, so it needs the rig already scaled
 * and posed. The marker component on the rig's root is what a later Install recognises it by.
 */
#include "client/combat/seasonal/seasonal_npc_rig.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "base/log.h"
#include "client/combat/npcs/npc_view.h"
#include "client/combat/npcs/remote_npc_prefabs.h"
#include "client/combat/peaceful/npc_kvest.h"
#include "client/world/depth/world_actor_depth.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_field.h"
#include "engine/assets/resources.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/sorting/sorting_group.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "shared/catalogs/creatures/seasonal_npc_portraits.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"

namespace cinder {

void SeasonalNpcRigInstance::Describe(TypeBuilder<SeasonalNpcRigInstance>& type) {
    type.Field("SourcePrefab", &SeasonalNpcRigInstance::SourcePrefab);
}

namespace SeasonalNpcRig {
namespace {

/// Flames stay visible over a rig; a shadow is no foot.
constexpr std::string_view kFlames = "Огонь";
constexpr std::string_view kShadow = "Тень";
// Keeps the division in Align away from zero when the parent is flattened on an axis.
constexpr float kSmallestScale = 0.0001f;
constexpr float kCanvasClearance = 0.2f;
constexpr int32_t kFirstCreatureRig = 5;
constexpr int32_t kSnowmanRig = 8;

// A living rig goes under the creature view's visual object where there is one; a dying rig goes
// straight under the owner.
Object& ParentFor(Object& owner, bool death) {
    if (death) return owner;
    if (NpcView* view = owner.Get<NpcView>(); view && view->Visual()) return *view->Visual();
    return owner;
}

/// The parent's rig made from `prefab`, after retiring one made from anything else.
Object* ExistingRig(Object& parent, const Asset<Template>& prefab) {
    for (Object& child : parent.Children()) {
        if (child.Name() != kRigName) continue;
        const auto* instance = child.Get<SeasonalNpcRigInstance>();
        if (instance && instance->SourcePrefab == prefab) return &child;
        // Renamed and hidden before it is destroyed, so a later search by the rig's name passes
        // over it even if it is still among the children.
        child.SetName(std::string(kRetiredRigName));
        child.SetActive(false);
        child.Destroy();
    }
    return nullptr;
}

// Cancels the parent's own offset, rotation and size, so the rig stands where the owner stands.
// Under a parent of world scale 2, a template scale of 1 becomes 0.5. The absolute value leaves
// the sign out: under -2 it is 0.5 as well, so a mirrored parent still mirrors the rig.
void Align(Object& rig, const Object& owner, const Object& parent, const Template& prefab) {
    rig.SetLocalPosition(parent.WorldToLocal(owner.Position()));
    rig.SetLocalRotation(glm::inverse(parent.Rotation()) * owner.Rotation());
    const Vec3 parentScale = glm::max(glm::abs(parent.WorldScale()), Vec3(kSmallestScale));
    rig.SetLocalScale(prefab.Root().LocalScale() / parentScale);
}

void HideOldBody(const Object& owner, const Object& rig) {
    // Inactive children are included, so a body part that is activated later does not show through
    // the rig.
    for (SpriteRenderer* renderer : owner.FindAllInChildren<SpriteRenderer>(Include::Inactive)) {
        if (!renderer->Owner().IsWithin(rig) && renderer->Owner().Name() != kFlames) renderer->SetEnabled(false);
    }
    for (Animator* animator : owner.FindAllInChildren<Animator>(Include::Inactive)) {
        if (!animator->Owner().IsWithin(rig)) animator->SetEnabled(false);
    }
}

/// Around the rig's visible parts, shadows and flames left out; none when nothing shows.
std::optional<Bounds> BodyBounds(const Object& rig) {
    std::optional<Bounds> bounds;
    for (const SpriteRenderer* renderer : rig.FindAllInChildren<SpriteRenderer>()) {
        const std::string& name = renderer->Owner().Name();
        if (!renderer->IsEnabled() || !renderer->GetSprite() || name == kShadow || name == kFlames) continue;
        const Bounds part = renderer->WorldBounds();
        if (bounds) {
            bounds->Include(part);
        } else {
            bounds = part;
        }
    }
    return bounds;
}

/// Stands the rig's feet on the owner's position.
void Ground(Object& rig, const Object& owner) {
    const std::optional<Bounds> body = BodyBounds(rig);
    if (!body) return;
    // An owner at height 3 with the lowest sprite edge at 2.6 raises the rig by 0.4; a negative
    // result lowers it.
    const float raise = owner.Position().y - body->min.y;
    rig.SetPosition(rig.Position() + Vec3(0, raise, 0));

    // A camp person's name and marker stay above the rig's head.
    const NPC_Kvest* npc = owner.Get<NPC_Kvest>();
    if (!npc || !npc->uiCanvas) return;
    Object& canvas = npc->uiCanvas->Owner();
    // The bounds were measured before the rig moved, hence the raise is added to their top. The
    // canvas is lifted to this height when it is lower and left alone when it is higher.
    const float lowest = body->max.y + raise + kCanvasClearance;
    if (canvas.Position().y < lowest) canvas.SetPosition(Vec2(canvas.Position().x, lowest));
}

}  // namespace

// The key "winter" with index 5 and death gives "NpcPartRigs/Seasonal/winter_5_death".
std::string PathOf(std::string_view key, int32_t index, bool death) {
    return fmt::format("{}{}_{}{}", kFolder, key, index, death ? "_death" : "");
}

Animator* Install(Object& owner, std::string_view key, int32_t index, bool death) {
    const std::string path = PathOf(key, index, death);
    const Asset<Template> prefab = RemoteNpcPrefabs::Load(path);
    if (!prefab) {
        Log::Error("Missing seasonal part rig: {} (for {})", path, owner.Path());
        return nullptr;
    }

    Object& parent = ParentFor(owner, death);
    Object* rig = ExistingRig(parent, prefab);
    if (!rig) rig = &prefab->Instantiate(&parent);
    rig->SetName(std::string(kRigName));
    rig->SetActive(true);
    // Stamped on a new rig and a reused one alike; without the stamp the next Install would retire
    // this rig and build another.
    rig->GetOrAdd<SeasonalNpcRigInstance>().SourcePrefab = prefab;

    Align(*rig, owner, parent, *prefab);
    HideOldBody(owner, *rig);

    Animator* animator = rig->Get<Animator>();
    if (!animator) animator = rig->FindInChildren<Animator>(Include::Inactive);
    if (animator) {
        animator->SetEnabled(true);
        animator->Rebind();
        // A step of zero seconds applies the pose without moving time on, so that Ground measures
        // the animated pose.
        animator->Step(0);
    }

    Ground(*rig, owner);

    // An existing group is preferred, so the rig sorts together with what is already in it; a new
    // one is added on the rig when the search finds none.
    SortingGroup* group = rig->FindInParents<SortingGroup>(Include::Inactive);
    if (!group) group = &rig->Add<SortingGroup>();
    WorldActorDepth::Bind(owner, group);
    return animator;
}

Asset<Template> GetPrefab(int32_t kind) {
    if (!SeasonalEventCatalog::IsSeasonalNpcKind(kind)) return nullptr;
    const auto events = SeasonalEventCatalog::All();
    const auto event = std::ranges::find_if(events, [&](const SeasonalEventDefinition& e) {
        // An event owns three kinds in a row. If its first were 100, kinds 100 to 102 would map to
        // rigs 5 to 7; a seasonal kind outside every event's three gets the New Year rig 8.
        return kind >= e.HostileNpcKindStart && kind <= e.HostileNpcKindStart + 2;
    });
    const std::string path = event != events.end()
                                 ? PathOf(event->Key, kind - event->HostileNpcKindStart + kFirstCreatureRig)
                                 : PathOf(SeasonalEventCatalog::kNewYear, kSnowmanRig);
    return RemoteNpcPrefabs::Load(path);
}

Asset<Sprite> GetIcon(int32_t kind) {
    const std::string key = SeasonalNpcPortraits::FindKey(kind);
    return key.empty() ? nullptr : Resources::Probe<Sprite>(key);
}

}  // namespace SeasonalNpcRig

}  // namespace cinder
