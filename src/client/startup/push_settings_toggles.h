#pragma once

#include "engine/scene/component.h"

namespace cinder {

class Label;
class Toggle;

/// The switches of push messages in a settings window: all of them, and one for each category. A computer has no push
/// service, and no scheduled notifications for the world boss reminders either: there the switches show the stored
/// choices, cannot be changed, and a note says why.
class PushSettingsToggles final : public Component {
public:
    static void Describe(TypeBuilder<PushSettingsToggles>& type);

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Toggle> _allToggle;
    Ref<Toggle> _bossToggle;
    Ref<Toggle> _socialToggle;
    Ref<Toggle> _economyToggle;
    Ref<Label> _unavailableNote;
};

}  // namespace cinder
