#pragma once

#include "engine/scene/component.h"

namespace cinder {

class Toggle;

/// The switches of push messages in a settings window: all of them, and one for each category.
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
};

}  // namespace cinder
