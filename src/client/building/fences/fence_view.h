#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/ref.h"
#include "client/world/interaction/world_interactable.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Canvas;
class Image;
class Label;
class Object;
class Sprite;
class SpriteRenderer;
class Template;
struct FenceState;
template <class T>
class TypeBuilder;

/// A wall that a player built: its sprite, damaged below half health, a health bar in the colour of the owner's
/// ties to the local player, the health number, and floating texts for damage and repair. Clan flags and teleports
/// are drawn by views derived from it. Its owner's interaction scan finds it, for the button that takes it back.
class FenceView : public Component, public IWorldInteractable {
public:
    static void Describe(TypeBuilder<FenceView>& type);

    int32_t Id = 0;
    int32_t OwnerConnId = 0;
    int32_t GroupId = 0;
    bool FlipX = false;
    const std::string& OwnerClanName() const { return _ownerClanName; }
    const std::string& ItemName() const { return _itemName; }

    // Authored on the template.
    /// The drawn body, mirrored by its local scale.
    Ref<Object> image_nps;
    Asset<Sprite> damagedSprite;
    Asset<Sprite> originalSprite;
    /// The health bar ("helch", health).
    Ref<Image> BarHelch;
    Ref<Label> hpText;
    Asset<Template> damageTextPrefab;
    Ref<Canvas> uiCanvas;
    /// The health bar's object.
    Ref<Object> canvas;
    int32_t health = 0;
    int32_t maxHealth = 0;
    /// A second body, mirrored with `image_nps`.
    Ref<Object> nawMashe;
    Ref<SpriteRenderer> spriteRenderer;

    void Init(int32_t id);
    void Apply(const FenceState& state);
    void UpdateHealthBarColor();
    bool IsFriendlyToLocal() const;
    virtual void UpdateDamagedTexture();

    WorldObjectKind InteractableKind() const override { return WorldObjectKind::Fence; }
    int32_t InteractableId() const override { return Id; }
    int32_t OwnerConnectionId() const override { return OwnerConnId; }

protected:
    /// At the end of every `Apply`.
    virtual void OnApplied(const FenceState& /*state*/) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    void FloatText(const std::string& text, float r, float g, float b, float rise) const;

    std::string _ownerClanName;
    std::string _itemName;
    /// Whether a state has been applied: the first one shows no damage or repair.
    bool _applied = false;
};

}  // namespace cinder
