#pragma once

#include <cstdint>

#include "client/world/interaction/world_interactable.h"
#include "engine/scene/component.h"

namespace cinder {

/// Marks a charge or a mine that the local player set, so that he can pick it up again.
class ExplosiveView final : public Component, public IWorldInteractable {
public:
    void Init(int32_t id, int32_t kind, int32_t ownerConnId);

    int32_t Id() const { return _id; }
    int32_t Kind() const { return _kind; }
    int32_t OwnerConnId() const { return _ownerConnId; }

    WorldObjectKind InteractableKind() const override { return WorldObjectKind::Explosive; }
    int32_t InteractableId() const override { return _id; }
    int32_t OwnerConnectionId() const override { return _ownerConnId; }
    /// Picks it up.
    void OnInteractButton() override;

private:
    void OnEnable() override;
    void OnDisable() override;

    int32_t _id = 0;
    int32_t _kind = 0;
    int32_t _ownerConnId = 0;
};

}  // namespace cinder
