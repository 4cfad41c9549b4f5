/*
 * Turns presses on the button into `MicDown` and `MicUp` on the voice controller and swaps the
 * icon. When holding, the icon follows the finger; in toggle mode it follows the controller's real
 * state.
 */
#include "client/shell/audio/voice/mic_hold_button.h"

#include "client/shell/audio/voice/voice_group_controller.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

bool IsTransmitting() {
    return VoiceGroupController::Instance && VoiceGroupController::Instance->IsTransmitting();
}

}  // namespace

void MicHoldButton::Describe(TypeBuilder<MicHoldButton>& type) {
    type.Field("targetImage", &MicHoldButton::_targetImage);
    type.Field("micOffSprite", &MicHoldButton::_micOffSprite);
    type.Field("micOnSprite", &MicHoldButton::_micOnSprite);
}

void MicHoldButton::OnPointerDown(const PointerEvent&) {
    if (!SettingsMenuUi::VoiceToggleMode()) return SetTalking(true);
    SetTalking(!IsTransmitting());
    // `MicDown` can refuse, for instance without permission, so the icon is corrected from the
    // real state.
    ShowIcon(IsTransmitting());
}

void MicHoldButton::OnFrame() {
    // Talking can also end without a press, as when the group empties.
    if (SettingsMenuUi::VoiceToggleMode()) ShowIcon(IsTransmitting());
}

void MicHoldButton::EndHold() {
    // In toggle mode a release or a pointer leaving must not end the talking.
    if (!SettingsMenuUi::VoiceToggleMode()) SetTalking(false);
}

void MicHoldButton::SetTalking(bool talking) {
    if (const auto& voice = VoiceGroupController::Instance) talking ? voice->MicDown() : voice->MicUp();
    ShowIcon(talking);
}

void MicHoldButton::ShowIcon(bool on) {
    const Asset<Sprite>& sprite = on ? _micOnSprite : _micOffSprite;
    if (_targetImage && sprite) _targetImage->SetSprite(sprite);
}

}  // namespace cinder
