#pragma once

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

class Image;
class Sprite;

/// The microphone button: talks while it is held, or from one press to the next if the settings say so.
class MicHoldButton final : public Component, public PressHandler, public HoverHandler {
public:
    static void Describe(TypeBuilder<MicHoldButton>& type);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override { EndHold(); }
    void OnPointerExit(const PointerEvent&) override { EndHold(); }

private:
    void OnCreate() override { ShowIcon(false); }
    void OnFrame() override;
    void OnDisable() override { SetTalking(false); }

    void EndHold();
    void SetTalking(bool talking);
    void ShowIcon(bool on);

    Ref<Image> _targetImage;
    Asset<Sprite> _micOffSprite;
    Asset<Sprite> _micOnSprite;
};

}  // namespace cinder
