#pragma once

#include <cstdint>

#include "base/ref.h"
#include "client/world/interaction/world_interactable.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"

namespace cinder {

class Sprite;
class SpriteRenderer;

/// A berry bush in the world, drawn with or without its berries.
class BushView final : public Component, public IWorldInteractable {
public:
    static void Describe(TypeBuilder<BushView>& type);

    int32_t Id = 0;
    bool hasBerries = false;
    Asset<Sprite> bushWithBerries;
    Asset<Sprite> bushWithoutBerries;
    Ref<SpriteRenderer> spriteRenderer;

    void Init(int32_t id) { Id = id; }
    void Apply(const BushState& state);
    /// Asks the server for the harvest of this bush.
    void Interact() const;

    WorldObjectKind InteractableKind() const override { return WorldObjectKind::Bush; }
    int32_t InteractableId() const override { return Id; }
    bool HasBerries() const override { return hasBerries; }

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cinder
