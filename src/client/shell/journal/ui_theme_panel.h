#pragma once

#include "base/color.h"
#include "base/math.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class JournalWindowControls;
class Label;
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

    float CurrentHue() const;
    float CurrentSat() const;
    float CurrentVal() const;
    /// The same in both modes.
    float CurrentMinSat() const { return 0; }
    float CurrentMaxSat() const;
    float CurrentMinVal() const;
    float CurrentMaxVal() const;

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
    Ref<Label> _hueText;
    Ref<Label> _satText;
    Ref<Label> _valText;
    Asset<Texture> _ramp;
    // The saturation and value that the ramp was drawn with; none yet.
    float _rampSat = -1;
    float _rampVal = -1;
};

}  // namespace cinder
