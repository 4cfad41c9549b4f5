#pragma once

#include <cstdint>

#include "base/color.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class AudioClip;
class Canvas;
class Sprite;
class SpriteRenderer;
class Template;
struct BarrelState;

/// One barrel that can be shot: its damage numbers, its damaged look below half health and its explosion. The red
/// barrel's template is also where thrown explosives and boss strikes find their explosion.
class BarrelView final : public Component {
public:
    static void Describe(TypeBuilder<BarrelView>& type);

    void Init(int32_t id) { Id = id; }
    void Apply(const BarrelState& s);
    /// Hides the barrel, takes it out of aiming and sets off its effect and sound.
    void TriggerExplosionVfx();
    bool IsExploded() const { return _exploded; }

    int32_t Id = 0;

    // Authored on the templates.
    Asset<Template> explosionPrefab;
    Color explosionTint = colors::kWhite;
    Asset<AudioClip> explosionSound;
    float explosionVolume = 1;
    Asset<Sprite> damagedSprite;
    Asset<Template> damageTextPrefab;
    Ref<Canvas> uiCanvas;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    bool _exploded = false;
    Ref<SpriteRenderer> _sr;
    Asset<Sprite> _originalSprite;
    int32_t _lastHealth = -1;
};

}  // namespace cinder
