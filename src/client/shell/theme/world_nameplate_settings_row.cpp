/*
 * Keeps a slider and a label in step with the size of nameplates. The slider and the reset only
 * pass a factor to `WorldNameplates::Set`; when that changes the factor, its signal brings
 * `Refresh` to redraw both controls.
 */
#include "client/shell/theme/world_nameplate_settings_row.h"

#include "client/shell/theme/world_nameplates.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void WorldNameplateSettingsRow::Describe(TypeBuilder<WorldNameplateSettingsRow>& type) {
    type.Field("sizeSlider", &WorldNameplateSettingsRow::_sizeSlider);
    type.Field("valueText", &WorldNameplateSettingsRow::_valueText);
    type.Method("OnSizeChanged", &WorldNameplateSettingsRow::OnSizeChanged);
    type.Method("ResetSize", &WorldNameplateSettingsRow::ResetSize);
}

void WorldNameplateSettingsRow::OnEnable() {
    Listen(WorldNameplates::Changed(), &WorldNameplateSettingsRow::Refresh);
    // The signal tells only of later changes, so the present factor is fetched here.
    Refresh();
}

void WorldNameplateSettingsRow::Refresh() {
    const float percent = Round(WorldNameplates::Scale() * 100);
    // Silent, so that showing a value is not taken for the player moving the slider.
    _sizeSlider->SetValueSilently(percent);
    _valueText->SetText(fmt::format("{}%", percent));
}

void WorldNameplateSettingsRow::OnSizeChanged(float percent) {
    WorldNameplates::Set(percent / 100);
}

void WorldNameplateSettingsRow::ResetSize() {
    WorldNameplates::Set(1);
}

}  // namespace cinder
