/*
 * Shows one barrel's server state: where it stands, how hurt it looks and how it blows up. Each
 * Apply compares the new health with the last one to raise a damage number, picks the sprite from
 * the health ratio and, for an exploded state, calls TriggerExplosionVfx. That sets _exploded,
 * after which further states are ignored.
 */
#include "client/combat/barrels/barrel_view.h"

#include <cstdint>
#include <string>

#include "client/combat/feedback/damage_floating_text.h"
#include "client/combat/feedback/destroy_after_animation.h"
#include "client/combat/targeting/combat_geometry.h"
#include "client/shell/audio/volumes.h"
#include "client/world/depth/world_depth_surface.h"
#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "shared/protocol/messages/building/fortification.h"

namespace cinder {
namespace {

constexpr float kTextLift = 0.7f;
constexpr float kTextSeconds = 1.2f;
constexpr float kTextRise = 1;
// A share of the maximum health; exactly half still counts as whole.
constexpr float kDamagedBelow = 0.5f;
constexpr Color kDamageColor{1, 0, 0, 1};

}  // namespace

void BarrelView::Describe(TypeBuilder<BarrelView>& type) {
    type.Field("explosionPrefab", &BarrelView::explosionPrefab);
    type.Field("explosionTint", &BarrelView::explosionTint);
    type.Field("explosionSound", &BarrelView::explosionSound);
    type.Field("explosionVolume", &BarrelView::explosionVolume);
    type.Field("damagedSprite", &BarrelView::damagedSprite);
    type.Field("damageTextPrefab", &BarrelView::damageTextPrefab);
    type.Field("uiCanvas", &BarrelView::uiCanvas);
}

void BarrelView::OnCreate() {
    if (SpriteRenderer* renderer = Owner().Get<SpriteRenderer>()) {
        _sr = *renderer;
        // Kept before any state can swap in the damaged sprite, so that Apply can bring the whole
        // look back.
        _originalSprite = renderer->GetSprite();
    }
}

void BarrelView::OnEnable() {
    // Bound only while enabled; OnDisable is the matching half.
    CombatGeometry::Bind(*this);
}

void BarrelView::OnDisable() {
    CombatGeometry::Unbind(*this);
}

void BarrelView::Apply(const BarrelState& s) {
    if (_exploded) return;
    // Depth follows the height on the map, so it has to be set anew with each position.
    Owner().SetPosition(Vec3(s.pos, s.pos.y * WorldDepthSurface::kDepthPerUnit));
    // The first state finds _lastHealth at -1 and so raises no number, however damaged the barrel
    // already is; neither does healing.
    if (_lastHealth >= 0 && s.health < _lastHealth && damageTextPrefab && uiCanvas) {
        // A drop from 80 to 55 shows "-25". The subtraction is done in 64 bits so that extreme
        // health values can't overflow.
        DamageFloatingText::Spawn(damageTextPrefab, uiCanvas.Get(), Owner().Position() + Vec3(0, kTextLift, 0),
                                  "-" + std::to_string(int64_t{_lastHealth} - s.health), kDamageColor, kTextSeconds,
                                  kTextRise);
    }
    // Stored only after the comparison above, which needs the old value.
    _lastHealth = s.health;
    if (SpriteRenderer* renderer = _sr.Get(); renderer && damagedSprite && s.maxHealth > 0) {
        const float ratio = static_cast<float>(s.health) / static_cast<float>(s.maxHealth);
        // With a maximum of 100, health 49 shows the damaged sprite and 50 the original one; at 0
        // the current sprite stays.
        if (ratio > 0 && ratio < kDamagedBelow) {
            renderer->SetSprite(damagedSprite);
        } else if (ratio >= kDamagedBelow && _originalSprite) {
            renderer->SetSprite(_originalSprite);
        }
    }
    // Last, because the effect and sound are placed at the position set above.
    if (s.exploded && !_exploded) TriggerExplosionVfx();
}

void BarrelView::TriggerExplosionVfx() {
    _exploded = true;
    if (SpriteRenderer* renderer = _sr.Get()) renderer->SetEnabled(false);
    for (Collider* collider : Owner().GetAll<Collider>()) collider->SetEnabled(false);
    const Vec3 position = Owner().Position();
    if (explosionPrefab) {
        // Made without the barrel as parent, so the effect outlasts the view;
        // DestroyAfterAnimation is there to remove it.
        Object& effect = explosionPrefab->Instantiate(position);
        DestroyAfterAnimation::EnsureOn(effect);
        // White would leave the colours as they are, so the walk over the renderers is skipped.
        // Inactive ones are tinted too, in case the effect switches them on later.
        if (explosionTint != colors::kWhite) {
            for (SpriteRenderer* renderer : effect.FindAllInChildren<SpriteRenderer>(Include::Inactive)) {
                renderer->SetColor(renderer->GetColor() * explosionTint);
            }
        }
    }
    if (explosionSound) {
        // The template's volume is scaled by the player's setting: 0.8 with a saved 0.5 plays at
        // 0.4.
        AudioSource::PlayAtPoint(explosionSound, Vec2(position), explosionVolume * SfxVolume::SavedVolume());
    }
}

}  // namespace cinder
