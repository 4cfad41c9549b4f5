#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "base/math.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

class AudioClip;
class Sprite;
class SpriteRenderer;
class Template;
struct CombatTarget;
struct ExplosiveStateMsg;

/// Grenades, charges and mines: the use request with its aim point, the explosives that the server reports, a thrown
/// one flying in an arc, and the red barrel's blast where one goes off.
class ExplosivesClient final : public Component {
public:
    /// The red barrel, whose blast every explosive borrows.
    static constexpr std::string_view BarrelPrefabPath = "Prefabs/Объекты/Красная бочка";
    /// Seconds of game time between use requests.
    static constexpr float UseCooldown = 0.4f;
    /// The larger side of every explosive's sprite, in units.
    static constexpr float ObjectWorldSize = 0.45f;
    /// The blast radius at which the effect keeps twice its authored size; see `PlayExplosion`.
    static constexpr float BarrelVfxRadius = 10;

    /// Made on first use, and kept across scenes.
    static ExplosivesClient& Instance();

    void UseFromSlot(SlotType slotType, int32_t slotId);
    void OnState(const ExplosiveStateMsg& msg);
    void ClearAll();
    void Spawn(const ExplosiveStateMsg& msg);
    void Remove(int32_t id);
    void PlayExplosion(Vec3 position, float radius);
    Vec2 ResolveAimTarget() const;
    static bool TryGetTargetPoint(const CombatTarget* t, Vec2& point);
    Asset<Sprite> GetFallbackSprite();
    void EnsureBarrelAssets();
    /// The scale by which a blast of this radius multiplies the effect's size.
    static float ExplosionScale(float radius);

    /// The drawn explosive of an id, or null.
    const Object* Find(int32_t id) const;

private:
    struct ExplosiveVisual {
        int32_t kind = 0;
        Ref<Object> go;
        Ref<SpriteRenderer> sr;
        Vec2 from{0};
        Vec2 to{0};
        float flightTime = 0;
        float elapsed = 0;
    };

    static void PlaceAt(ExplosiveVisual& v, Vec2 ground, float height);

    void OnEnable() override;
    void OnFrame() override;
    void TrackMovement();
    void Animate(float dt);

    std::map<int32_t, ExplosiveVisual> _objects;
    double _lastUseTime = -10;
    Vec2 _lastMoveDir{1, 0};
    Vec3 _lastPlayerPos{0};
    bool _hasLastPlayerPos = false;
    bool _barrelLoaded = false;
    Asset<Template> _explosionVfx;
    Asset<AudioClip> _explosionSound;
    float _explosionVolume = 1;
    int32_t _sortingLayerId = 0;
    int _sortingOrder = 0;
    Asset<Sprite> _fallbackSprite;
};

}  // namespace cinder
