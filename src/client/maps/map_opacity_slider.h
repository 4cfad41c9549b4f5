#pragma once

#include <string_view>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class CanvasGroup;
class Object;
class Slider;
class SpriteRenderer;

/// A slider of the local map that fades the map, kept in the preferences as "map_opacity".
class MapOpacitySlider final : public Component {
public:
    static constexpr std::string_view PrefKey = "map_opacity";
    static constexpr float DefaultValue = 1.0f;

    static void Describe(TypeBuilder<MapOpacitySlider>& type);

    Ref<Slider> slider;
    /// What fades; without it, the map window.
    Ref<Object> overlayRoot;
    bool alsoFadeMapSprite = true;
    bool keepSliderVisible = true;
    float minAlpha = 0;
    float maxAlpha = 1;

    /// The stored value, from 0 to 1.
    static float LoadSavedValue();
    void ApplyAlpha(float sliderValue);
    void OnSliderChanged(float value);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    CanvasGroup* ResolveOverlayGroup();
    SpriteRenderer* ResolveMapRenderer() const;

    Ref<CanvasGroup> _overlayGroup;
};

}  // namespace cinder
