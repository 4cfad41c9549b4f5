#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/math.h"
#include "client/world/interaction/world_interactable.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

class Canvas;
class Label;
struct StorageState;

/// A placed stash or chest in the world, as the server last described it, with the label its owner gave it. Using it
/// opens the storage panel; whatever the server allows decides what the panel shows.
class StorageView final : public Component, public IWorldInteractable, public PressHandler {
public:
    /// Between the top of the storage's sprites and its label, in world units.
    static constexpr float LabelGap = 0.12f;

    static void Describe(TypeBuilder<StorageView>& type);

    void Init(int32_t id) { Id = id; }
    void Apply(const StorageState& state);
    /// Blank hides the label; anything else is shown trimmed, and literally.
    void SetLabel(std::string_view label);
    const std::string& Label() const { return _label; }
    /// The drawn body, which build mode copies as the preview of one being placed.
    const Object* Picture() const { return image.Get(); }
    bool IsOwner() const override;
    void RequestOpen();

    WorldObjectKind InteractableKind() const override { return WorldObjectKind::Storage; }
    int32_t InteractableId() const override { return Id; }
    void OnInteractButton() override { RequestOpen(); }
    void OnPointerDown(const PointerEvent& event) override;

    int32_t Id = 0;
    std::string OwnerName;
    bool AccessPublic = false;
    std::string ItemName;
    bool FlipX = false;
    int32_t Level = 0;  ///< Never below 0.

private:
    void OnEnable() override;
    void OnDisable() override;

    void EnsureLabelCanvas();
    void PlaceLabel();

    Ref<Object> image;
    std::string _label;
    Ref<Canvas> _labelCanvas;
    Ref<cinder::Label> _labelText;
    Vec3 _labelAuthoredScale{0};
};

}  // namespace cinder
