#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "client/shell/settings/settings.h"

namespace cinder {

class Label;
class Slider;
class Toggle;

/// Ties the controls of a window to the values that they change. A change takes effect at once.
class SettingControls final : public Tracked {
public:
    struct SliderValue {
        std::function<float()> position;
        std::function<std::string()> text;
    };

    void BindToggle(Toggle& toggle, std::function<bool()> isOn, std::function<void(bool)> change);

    /// The label shows the value again once `change` has run.
    void BindSlider(Slider& slider, Label& valueText, SliderValue value, std::function<void(float position)> change);
    /// For a value from 0 to 1, shown as a percentage.
    void BindShare(Slider& slider, Label& valueText, std::function<float()> share, std::function<void(float)> change);

    /// Shows the present values, and changes none.
    void Refresh() const;

private:
    std::vector<std::function<void()>> _refreshers;
};

}  // namespace cinder
