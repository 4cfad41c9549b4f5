/*
 * Subscribes each control to its change handler and keeps a closure that shows its present value.
 * Refresh runs those closures in the order of binding. The getters are asked anew each time, so no
 * setting is cached here.
 */
#include "client/shell/settings/window/setting_controls.h"

#include <utility>

#include <fmt/format.h>

#include "engine/scene/object.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void SettingControls::BindToggle(Toggle& toggle, std::function<bool()> isOn, std::function<void(bool)> change) {
    toggle.OnValueChanged.Subscribe(*this, std::move(change));
    _refreshers.emplace_back([toggle = Ref<Toggle>(toggle), isOn = std::move(isOn)] { toggle->SetOnSilently(isOn()); });
}

void SettingControls::BindSlider(Slider& control, Label& valueText, SliderValue value,
                                 std::function<void(float position)> change) {
    const Ref<Slider> slider = control;
    const Ref<Label> label = valueText;
    // The getters are copied into this handler, because the refresher below takes the originals.
    slider->OnValueChanged.Subscribe(*this, [label, value, change = std::move(change)](float position) {
        change(position);
        label->SetText(value.text());
    });
    _refreshers.emplace_back([slider, label, value = std::move(value)] {
        // Set silently, so that showing a value does not count as a change by the player.
        slider->SetValueSilently(value.position());
        label->SetText(value.text());
    });
}

void SettingControls::BindShare(Slider& slider, Label& valueText, std::function<float()> share,
                                std::function<void(float)> change) {
    // The lambda copies share before the next line moves it away. A share of 0.756 reads 76%.
    const auto percent = [share] { return fmt::format("{}%", RoundToInt(share() * 100)); };
    BindSlider(slider, valueText, {std::move(share), percent}, std::move(change));
}

void SettingControls::Refresh() const {
    for (const auto& refresh : _refreshers) refresh();
}

}  // namespace cinder
