#pragma once

#include <cstdint>

#include "base/ref.h"
#include "client/world/interaction/world_interactable.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Canvas;
class Image;
class Label;
class Template;
struct RadioStationState;

/// A radio station: its health, and while its wave defense runs the wave, the enemies left and the waves to come, and
/// afterwards the time that it recharges. A ready one may be activated.
class RadioStationView final : public Component, public IWorldInteractable {
public:
    static void Describe(TypeBuilder<RadioStationView>& type);

    int32_t Id = 0;
    Ref<Image> BarHelch;  ///< The health bar.
    Asset<Template> damageTextPrefab;
    Ref<Canvas> uiCanvas;
    int32_t health = 0;
    int32_t maxHealth = 0;
    uint8_t phase = 0;
    uint8_t maxWaves = 0;
    int32_t sceneId = 0;
    Ref<Label> hpText;
    /// Made from the health numbers when the template has none.
    Ref<Label> waveText;

    void Init(int32_t id);
    void Apply(const RadioStationState& state);
    /// Asks the server to damage it, in the local player's name.
    void InteractDamage(int32_t damage) const;
    int32_t CurrentHealth() const { return health; }
    int32_t MaxHealth() const { return maxHealth; }

    WorldObjectKind InteractableKind() const override { return WorldObjectKind::RadioStation; }
    int32_t InteractableId() const override { return Id; }
    /// Ready, with waves to call, and no defense match under way.
    bool CanActivate() const override;
    void OnInteractButton() override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void EnsureWaveText();
};

}  // namespace cinder
