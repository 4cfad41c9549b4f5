#pragma once

#include <optional>

#include "base/color.h"
#include "base/math.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class JournalWindowControls;
class Slider;
class Texture;

/// The window in which the player chooses the colour of the interface, or of all text. Every change holds at once.
class UiThemePanel final : public Component {
public:
    enum class Mode { Interface, Text };

    static inline Ref<UiThemePanel> Instance;

    static void Describe(TypeBuilder<UiThemePanel>& type);

    /// Nothing happens while one is open, in whichever mode.
    static void Open(Mode mode = Mode::Interface);
    static bool IsOpen() { return static_cast<bool>(Instance); }
    void Close();

private:
    void Build();
    void Apply();
    void ApplyPreset(int index);
    void ResetAll();

    Hsv Chosen() const;
    /// Moves the sliders, without applying anything.
    void Choose(Hsv values);
    void ShowCurrent();
    void RefreshTexts();
    void RefreshHueRamp();

    Mode _mode = Mode::Interface;
    Ref<JournalWindowControls> _window;
    Ref<Slider> _hue;
    Ref<Slider> _sat;
    Ref<Slider> _val;
    Asset<Texture> _ramp;
    std::optional<Vec2> _rampDrawnFor;  // Saturation and value.
};

}  // namespace cinder
