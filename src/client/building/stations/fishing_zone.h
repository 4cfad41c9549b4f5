#pragma once

#include <cstdint>

#include "client/world/interaction/world_interactable.h"
#include "engine/scene/component.h"

namespace cinder {

/// Marks a pond as a place to fish, for the player's interaction scan.
class FishingZone final : public Component, public IWorldInteractable {
public:
    WorldObjectKind InteractableKind() const override { return WorldObjectKind::FishingZone; }
    int32_t InteractableId() const override { return 0; }
    /// Casts the line.
    void OnInteractButton() override;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cinder
