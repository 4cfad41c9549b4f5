#pragma once

#include "engine/scene/component.h"

namespace cinder {

class Label;
class Slider;

/// The row of the settings window that sizes nameplates: the widget "NameplateSizeRow".
class WorldNameplateSettingsRow final : public Component {
public:
    static void Describe(TypeBuilder<WorldNameplateSettingsRow>& type);

private:
    void OnEnable() override;

    void Refresh();
    void OnSizeChanged(float percent);
    void ResetSize();

    Ref<Slider> _sizeSlider;
    Ref<Label> _valueText;
};

}  // namespace cinder
