/*
 * Turns a slider position from 0 to 1 into the opacity of the map window and, if asked, of the map
 * sprite, and stores the position in the preferences. OnCreate restores the stored position before
 * it listens to the slider, and OnEnable applies it. After that each change runs through
 * OnSliderChanged, which stores the value and then applies it.
 */
#include "client/maps/map_opacity_slider.h"

#include <algorithm>

#include "client/maps/camera_movment.h"
#include "client/maps/map_ui.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/core/canvas_group.h"

namespace cinder {

void MapOpacitySlider::Describe(TypeBuilder<MapOpacitySlider>& type) {
    type.Field("slider", &MapOpacitySlider::slider);
    type.Field("overlayRoot", &MapOpacitySlider::overlayRoot);
    type.Field("alsoFadeMapSprite", &MapOpacitySlider::alsoFadeMapSprite);
    type.Field("keepSliderVisible", &MapOpacitySlider::keepSliderVisible);
    type.Field("minAlpha", &MapOpacitySlider::minAlpha);
    type.Field("maxAlpha", &MapOpacitySlider::maxAlpha);
}

float MapOpacitySlider::LoadSavedValue() {
    // The clamp guards against a stored number outside the slider's range.
    return std::clamp(Service<Preferences>().GetFloat(PrefKey, DefaultValue), 0.0f, 1.0f);
}

void MapOpacitySlider::OnCreate() {
    if (!slider) slider = Owner().Get<Slider>();
    if (keepSliderVisible) {
        // Groups of this engine multiply down the tree, so the slider stays whole only outside what fades.
        auto* own = Owner().Get<CanvasGroup>();
        if (!own) own = &Owner().Add<CanvasGroup>();
        own->SetAlpha(1);
        own->SetInteractable(true);
        own->SetBlocksHits(true);
    }
    if (Slider* control = slider.Get()) {
        control->SetRange(0, 1);
        // The value is set silently and the subscription follows, so restoring it does not write
        // it to the preferences again.
        control->SetValueSilently(LoadSavedValue());
        control->OnValueChanged.Subscribe(*this, [this](float value) { OnSliderChanged(value); });
    }
}

void MapOpacitySlider::OnEnable() {
    ApplyAlpha(slider ? slider->Value() : LoadSavedValue());
}

void MapOpacitySlider::OnSliderChanged(float value) {
    Service<Preferences>().SetFloat(PrefKey, value);
    ApplyAlpha(value);
}

void MapOpacitySlider::ApplyAlpha(float sliderValue) {
    const float value = std::clamp(sliderValue, 0.0f, 1.0f);
    // A linear blend between the two limits: with minAlpha 0.2 and maxAlpha 1, a slider at 0.5
    // gives 0.6.
    const float alpha = minAlpha + (maxAlpha - minAlpha) * value;
    if (CanvasGroup* group = ResolveOverlayGroup()) group->SetAlpha(alpha);
    if (!alsoFadeMapSprite) return;
    if (SpriteRenderer* map = ResolveMapRenderer()) {
        Color color = map->GetColor();
        // Just the alpha is replaced, so a tint on the sprite survives.
        color.a = alpha;
        map->SetColor(color);
    }
}

CanvasGroup* MapOpacitySlider::ResolveOverlayGroup() {
    if (_overlayGroup) return _overlayGroup.Get();
    Object* overlay = overlayRoot.Get();
    if (!overlay && MapUI::Instance) overlay = MapUI::Instance->Panel_Map.Get();
    // Nothing is remembered when no object is found, so the next change of the slider looks again,
    // by which time the map window may exist.
    if (!overlay) return nullptr;
    auto* group = overlay->Get<CanvasGroup>();
    if (!group) group = &overlay->Add<CanvasGroup>();
    _overlayGroup = group;
    return group;
}

SpriteRenderer* MapOpacitySlider::ResolveMapRenderer() const {
    const CameraMovment* mover = CameraMovment::Instatnce.Get();
    // Under a tactical plan no renderer is given, and the fade then works through the canvas group
    // alone.
    if (!mover || mover->HasTacticalPlan()) return nullptr;
    return mover->mapRenderer.Get();
}

}  // namespace cinder
