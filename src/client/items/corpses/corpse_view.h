#pragma once

#include <cstdint>

#include "base/math.h"
#include "base/ref.h"
#include "base/signal.h"
#include "client/world/interaction/world_interactable.h"
#include "engine/scene/component.h"
#include "shared/protocol/messages/items/corpse.h"

namespace cinder {

class Canvas;
class SpriteRenderer;

/// A corpse in the world: pinned where the server put it, turned to the side its creature faced as it died, and
/// usable only while it has loot.
class CorpseView final : public Component, public IWorldInteractable {
public:
    static void Describe(TypeBuilder<CorpseView>& type);

    /// Some slot holds an item: a key that is not blank and an amount above 0.
    static bool HasLoot(const std::optional<std::vector<CorpseLootSlot>>& slots);

    int32_t Id = 0;
    CorpseState State;
    Signal<CorpseView&> OnStateChanged;

    Ref<Canvas> canvas;
    Ref<SpriteRenderer> spriteRenderer;
    /// The child that makes the corpse usable; shown exactly while the loot list has entries.
    Ref<Object> interactionTrigger;

    void Init(int32_t id) { Id = id; }
    void Apply(const CorpseState& state);
    void TryResolveFacing();
    /// The player searches the corpse and opens its loot.
    void Interact();

    WorldObjectKind InteractableKind() const override { return WorldObjectKind::Corpse; }
    int32_t InteractableId() const override { return Id; }
    void OnInteractButton() override { Interact(); }

private:
    void OnStart() override;
    void OnLateFrame() override;

    Vec3 _anchorPos{};
    bool _hasAnchor = false;
    bool _facingDone = false;
    float _facingUntil = 0;
    bool _facingStarted = false;
};

}  // namespace cinder
