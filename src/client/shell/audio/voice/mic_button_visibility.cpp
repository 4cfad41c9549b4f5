/*
 * Asks the voice group once a frame whether there is anyone to talk to, and switches the two
 * button objects only when the answer changes. `_visible` holds the state last applied. Without a
 * controller the button is hidden.
 */
#include "client/shell/audio/voice/mic_button_visibility.h"

#include "client/shell/audio/voice/voice_group_controller.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void MicButtonVisibility::Describe(TypeBuilder<MicButtonVisibility>& type) {
    type.Field("micButtonRoot", &MicButtonVisibility::_micButtonRoot);
    type.Field("micButtonParent", &MicButtonVisibility::_micButtonParent);
}

void MicButtonVisibility::OnFrame() {
    const bool canTalk = VoiceGroupController::Instance && VoiceGroupController::Instance->CanTalk();
    if (canTalk != _visible) Show(canTalk);
}

void MicButtonVisibility::Show(bool visible) {
    _visible = visible;
    SetShown(_micButtonRoot, visible);
    SetShown(_micButtonParent, visible);
}

}  // namespace cinder
