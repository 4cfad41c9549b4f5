/*
 * Shows one fence's state. `Apply` is the way in for server state: it places and mirrors the body,
 * stores health and ownership, then refreshes the bar, its colour, the number and the sprite, and
 * floats a text for a change of health. The colour and the friendliness test both combine what the
 * fence itself carries with the public info of its owner and of the local player, looked up by
 * connection id in the player registry. Enabling and disabling bind and unbind the view for combat
 * and interaction.
 */
#include "client/building/fences/fence_view.h"

#include <string>

#include "base/log.h"
#include "base/text.h"
#include "client/combat/feedback/damage_floating_text.h"
#include "client/combat/targeting/combat_geometry.h"
#include "client/items/containers/placed_object_view.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/world/interaction/world_interaction_anchor.h"
#include "client/world/world_layers.h"
#include "engine/assets/asset_field.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/fortification.h"

namespace cinder {
namespace {

constexpr float kTextLift = 1.5f;
constexpr float kTextSeconds = 1.5f;
constexpr float kLossRise = 1.0f;
constexpr float kGainRise = 1.2f;
constexpr float kDamagedBelow = 0.5f;
const Color kNoRegistryBar = Color::FromBytes({255, 235, 4, 255});

// The pointer is into the registry's own map, so it is for use at once and not for keeping.
const PlayerPublicInfoState* InfoOf(const PlayerClientRegistry& registry, int32_t connectionId) {
    const auto found = registry.PublicInfo().find(connectionId);
    return found == registry.PublicInfo().end() ? nullptr : &found->second;
}

}  // namespace

void FenceView::Describe(TypeBuilder<FenceView>& type) {
    type.Field("image_nps", &FenceView::image_nps);
    type.Field("damagedSprite", &FenceView::damagedSprite);
    type.Field("originalSprite", &FenceView::originalSprite);
    type.Field("BarHelch", &FenceView::BarHelch);
    type.Field("hpText", &FenceView::hpText);
    type.Field("damageTextPrefab", &FenceView::damageTextPrefab);
    type.Field("uiCanvas", &FenceView::uiCanvas);
    type.Field("canvas", &FenceView::canvas);
    type.Field("health", &FenceView::health);
    type.Field("maxHealth", &FenceView::maxHealth);
    type.Field("nawMashe", &FenceView::nawMashe);
    type.Field("spriteRenderer", &FenceView::spriteRenderer);
}

void FenceView::OnEnable() {
    CombatGeometry::Bind(*this);
    WorldInteractionAnchor::Bind(*this);
}

void FenceView::OnDisable() {
    CombatGeometry::Unbind(*this);
    WorldInteractionAnchor::Unbind(*this);
}

void FenceView::Init(int32_t id) {
    Id = id;
    // A wall stands where it was built: cameras keep it in their pictures of the still world, which its moves, its
    // broken picture and its going draw again.
    if (spriteRenderer) spriteRenderer->SetStill(true);
    if (uiCanvas) {
        uiCanvas->SetMode(CanvasMode::World);
        WorldSorting::ShowOverPlayers(*uiCanvas);
    }
}

void FenceView::Apply(const FenceState& state) {
    Owner().SetPosition(PlacedObjectView::StationAt(state.pos));
    OwnerConnId = state.ownerConnId;
    GroupId = state.groupId;
    FlipX = state.flipX;
    _ownerClanName = state.ownerClanName;
    _itemName = state.itemName;
    if (image_nps) {
        const Vec3 scale = image_nps->LocalScale();
        // The sign is set on the absolute value, so applying the same state twice does not flip
        // the body back: a scale of -2 with `flipX` stays -2, and without it becomes 2.
        const float x = state.flipX ? -std::abs(scale.x) : std::abs(scale.x);
        image_nps->SetLocalScale({x, scale.y, scale.z});
        // The second body takes the whole scale of `image_nps`, not just the sign.
        if (nawMashe) nawMashe->SetLocalScale({x, scale.y, scale.z});
    }
    // Kept before it is overwritten, for the floating text below: 80 followed by 55 shows "-25",
    // and 55 followed by 80 shows "+25".
    const int32_t previous = health;
    health = state.health;
    maxHealth = state.maxHealth;
    // At full health the bar's object is hidden.
    SetShown(canvas.Get(), health < maxHealth);
    if (BarHelch) {
        // A maximum below 1 gives an empty bar in place of a division by zero.
        BarHelch->SetFillAmount(maxHealth < 1 ? 0 : static_cast<float>(health) / static_cast<float>(maxHealth));
    }
    UpdateHealthBarColor();
    if (hpText) hpText->SetText(std::to_string(health));
    UpdateDamagedTexture();
    // A fence that merely appears has no change of health to show.
    if (_applied && health != previous) {
        if (health < previous) {
            FloatText("-" + std::to_string(previous - health), 1, 0, 0, kLossRise);
        } else {
            FloatText("+" + std::to_string(health - previous), 0, 1, 0, kGainRise);
        }
    }
    // Set after the comparison, so the first state is silent and the next one is not. The hook
    // comes last, so a derived view finds all the fields and pictures up to date.
    _applied = true;
    OnApplied(state);
}

void FenceView::FloatText(const std::string& text, float r, float g, float b, float rise) const {
    if (!damageTextPrefab || !uiCanvas) return;
    DamageFloatingText::Spawn(damageTextPrefab, uiCanvas.Get(), Owner().Position() + Vec3(0, kTextLift, 0), text,
                              Color{r, g, b, 1}, kTextSeconds, rise);
}

void FenceView::UpdateDamagedTexture() {
    SpriteRenderer* renderer = spriteRenderer.Get();
    if (!renderer) {
        Log::Warning("[FenceView] UpdateDamagedTexture: spriteRenderer is null!");
        return;
    }
    if (!damagedSprite) {
        Log::Warning("[FenceView] UpdateDamagedTexture: damagedSprite is not assigned in Inspector!");
        return;
    }
    if (!originalSprite) {
        Log::Warning("[FenceView] UpdateDamagedTexture: originalSprite is null, trying to get it now...");
        // The sprite that the renderer shows now becomes the undamaged one. This has to come
        // before the first `SetSprite` below, or the damaged picture could be taken for the
        // original.
        originalSprite = renderer->GetSprite();
        if (!originalSprite) {
            Log::Error("[FenceView] UpdateDamagedTexture: originalSprite is still null!");
            return;
        }
    }
    if (maxHealth < 1) return;
    const float fraction = static_cast<float>(health) / static_cast<float>(maxHealth);
    // Of 100 health, 49 shows the damaged sprite and 50 restores the original. At 0 or below
    // neither branch applies, and the current sprite stays. Comparing with the shown sprite first
    // keeps repeated states from setting it and logging again.
    if (fraction > 0 && fraction < kDamagedBelow && renderer->GetSprite() != damagedSprite) {
        Log::Info("[FenceView] Setting damaged sprite for fence {}", Id);
        renderer->SetSprite(damagedSprite);
    } else if (fraction >= kDamagedBelow && renderer->GetSprite() != originalSprite) {
        Log::Info("[FenceView] Restoring original sprite for fence {}", Id);
        renderer->SetSprite(originalSprite);
    }
}

void FenceView::UpdateHealthBarColor() {
    if (!BarHelch) return;
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) {
        BarHelch->SetColor(kNoRegistryBar);
        return;
    }
    // The fence's own group wins, and the owner's present group fills in for 0. With the clan it
    // is the other way round: the owner's public clan wins, and the name stored on the fence fills
    // in when that is empty.
    int32_t group = GroupId;
    std::string clan;
    bool pvp = false;
    if (const PlayerPublicInfoState* owner = InfoOf(*registry, OwnerConnId)) {
        clan = owner->clan_name.value_or("");
        if (group == 0) group = owner->groupId;
        pvp = owner->pvpEnabled;
    }
    if (!_ownerClanName.empty()) {
        if (clan.empty()) clan = _ownerClanName;
        // A clan name on the fence turns the PvP colouring on, even if the owner has it off or is
        // unknown. The local player's own PvP setting does the same below.
        pvp = true;
    }
    if (const PlayerPublicInfoState* local = InfoOf(*registry, registry->LocalConnectionId);
        local && local->pvpEnabled) {
        pvp = true;
    }
    BarHelch->SetColor(PlayerView::ResolveRelationshipHealthColor(registry, pvp, group, clan,
                                                                  OwnerConnId == registry->LocalConnectionId));
}

// Tests ties from the closest outwards: own fence, same group, same clan. Without a registry the
// answer is yes; with a registry that does not know the local player it is no, unless the
// connection ids already matched.
bool FenceView::IsFriendlyToLocal() const {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return true;
    if (OwnerConnId != 0 && OwnerConnId == registry->LocalConnectionId) return true;
    const PlayerPublicInfoState* local = InfoOf(*registry, registry->LocalConnectionId);
    if (!local) return false;
    const PlayerPublicInfoState* owner = OwnerConnId != 0 ? InfoOf(*registry, OwnerConnId) : nullptr;
    int32_t group = GroupId;
    if (group == 0 && owner) group = owner->groupId;
    if (local->groupId != 0 && group != 0 && local->groupId == group) return true;
    // Covers a fence whose stored group differs from its owner's present one: with 3 on the fence
    // and 7 for both players, the test above fails and this one passes. Group 0 means none and
    // matches nobody.
    if (owner && local->groupId != 0 && local->groupId == owner->groupId) return true;
    const std::string localClan = Trim(local->clan_name.value_or(""));
    // For a fence with an owner only the owner's public clan counts, and an unknown owner has
    // none; the name on the fence is used when the owner id is 0.
    const std::string fenceClan =
        Trim(OwnerConnId != 0 ? (owner ? owner->clan_name.value_or("") : "") : _ownerClanName);
    // Spaces at the ends and letter case do not matter. The test for an empty name keeps two
    // clanless players from passing as one clan.
    return !localClan.empty() && FoldCase(localClan) == FoldCase(fenceClan);
}

}  // namespace cinder
