#pragma once

#include <cstdint>
#include <string>

#include "client/world/interaction/world_interactable.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

struct RecyclerState;

/// A recycler that a player placed, as the server last described it. Only its owner may open its panel.
class RecyclerView final : public Component, public IWorldInteractable, public PressHandler {
public:
    static void Describe(TypeBuilder<RecyclerView>& type);

    void Init(int32_t id) { Id = id; }
    void Apply(const RecyclerState& state);
    void SetLevel(int32_t level);
    bool IsOwner() const override;

    WorldObjectKind InteractableKind() const override { return WorldObjectKind::Recycler; }
    int32_t InteractableId() const override { return Id; }
    void OnInteractButton() override;
    void OnPointerDown(const PointerEvent& event) override;

    int32_t Id = 0;
    std::string OwnerName;
    std::string ItemName;
    bool FlipX = false;
    int32_t Level = 1;

    /// The drawn body, which build mode copies as the preview of one being placed.
    const Object* Picture() const { return image.Get(); }

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Object> image;
};

}  // namespace cinder
