/*
 * Lets the player pick a colour with three sliders or a preset chip, and passes it to UiTheme or
 * UiTextTheme, depending on the mode. The sliders hold the working values: Apply reads them, a
 * preset moves them and then applies, and a reset reads the theme back into them. Each of these
 * paths ends in RefreshTexts, which also keeps the hue ramp up to date. Open must set the mode
 * before Build, which picks captions, chip colours and slider limits by it.
 */
#include "client/shell/journal/ui_theme_panel.h"

#include <array>

#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/fitting/journal_screen_fit.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/theme/ui_text_theme.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// Shifts as fractions of a turn, not hues; the first leaves the interface's own colours. On the
// ramp, 0.91 takes the base hue 0.09 to 1.00, which is red.
constexpr std::array PresetShifts{0.0f, 0.91f, 0.24f, 0.41f, 0.53f, 0.67f, 0.81f};
/// In text mode the chips offer colours that read well on the windows instead of the interface's hues.
constexpr std::array kTextPresets{Color::FromRgb(0xF4EEDC), Color::FromRgb(0xFFE07A), Color::FromRgb(0xA4F08E),
                                  Color::FromRgb(0x8CE6F0), Color::FromRgb(0xA2BCFF), Color::FromRgb(0xD4AAFF),
                                  Color::FromRgb(0xFFA3CF)};
/// The hue of the interface's own colours.
constexpr float BaseHue = 0.09f;
/// Stands for the interface's own colours on the ramp, which shows what each shift makes of them.
constexpr Hsv kBaseColor{BaseHue, 0.85f, 1};
constexpr int kDegreesPerTurn = 360;

}  // namespace

void UiThemePanel::Describe(TypeBuilder<UiThemePanel>& type) {
    type.Method("Apply", &UiThemePanel::Apply);
    type.Method("ApplyPreset", &UiThemePanel::ApplyPreset);
    type.Method("ResetAll", &UiThemePanel::ResetAll);
    type.Method("Close", &UiThemePanel::Close);
}

void UiThemePanel::Open(Mode mode) {
    if (IsOpen()) return;

    Instance = UiPrefabLibrary::Create<UiThemePanel>("UiThemePanel");
    Instance->_mode = mode;
    Instance->Build();
    // Comes after Build, once the window and its labels exist to be coloured.
    UiTextTheme::ApplyToWindow(Instance->Owner());
}

void UiThemePanel::Close() {
    // The instance is released first, so that IsOpen no longer reports a panel that is being
    // destroyed.
    ReleaseInstance(Instance, *this);
    Owner().Destroy();
}

void UiThemePanel::Build() {
    Object& window = JournalUI::CreateWindow(JournalUI::Window::Colors, &Owner());
    window.SetActive(true);
    Owner().Require<JournalScreenFit>().SetContentRoots({window.Require<UiRect>()});

    _window = window.Require<JournalWindowControls>();
    _hue = _window->Part<Slider>("SliderHue");
    _sat = _window->Part<Slider>("SliderSaturation");
    _val = _window->Part<Slider>("SliderBrightness");
    _hueText = _window->Part<Label>("ValueHue");
    _satText = _window->Part<Label>("ValueSaturation");
    _valText = _window->Part<Label>("ValueBrightness");
    if (_mode == Mode::Text) {
        _window->Caption("Title", "uitextcolor.title");
        _window->Caption("Hint", "uitextcolor.hint");
        for (size_t i = 0; i < kTextPresets.size(); ++i) {
            _window->Part<Image>(fmt::format("Presets/Preset{}", i)).SetColor(kTextPresets[i]);
        }
    }
    // The limits depend on the mode and are set before ShowCurrent puts in the values that must
    // fit them.
    _sat->SetRange(CurrentMinSat(), CurrentMaxSat());
    _val->SetRange(CurrentMinVal(), CurrentMaxVal());

    // One pixel for each degree in a single row; bilinear filtering smooths it when the track
    // stretches it. The pixels are drawn later, through ShowCurrent.
    _ramp = Texture::Create("HueRamp", kDegreesPerTurn, 1, {.filter = TextureFilter::Bilinear});
    _window->Part<Image>("SliderHue/Track/Background").SetSprite(Sprite::Create(_ramp));
    ShowCurrent();
}

void UiThemePanel::Apply() {
    const auto [hue, sat, val] = Chosen();
    if (_mode == Mode::Text) {
        UiTextTheme::Set(hue, sat, val);
    } else {
        UiTheme::Set(hue, sat, val);
    }
    RefreshTexts();
}

void UiThemePanel::ApplyPreset(int index) {
    if (_mode == Mode::Text) {
        // A text chip replaces hue, saturation and brightness with the colour its image shows,
        // while an interface preset moves only the hue. Both set the sliders silently, so the
        // change is applied once, by the call below, and not slider by slider.
        Choose(_window->Part<Image>(fmt::format("Presets/Preset{}", index)).GetColor().ToHsv());
    } else {
        // An index outside the presets makes at() throw.
        _hue->SetValueSilently(PresetShifts.at(index));
    }
    Apply();
}

void UiThemePanel::ResetAll() {
    if (_mode == Mode::Text) {
        UiTextTheme::ResetToDefault();
    } else {
        UiTheme::ResetToDefault();
    }
    // The theme has already been reset, so the sliders only follow it and nothing is applied
    // again.
    ShowCurrent();
}

Hsv UiThemePanel::Chosen() const {
    return {_hue->Value(), _sat->Value(), _val->Value()};
}

void UiThemePanel::Choose(Hsv values) {
    _hue->SetValueSilently(values.h);
    _sat->SetValueSilently(values.s);
    _val->SetValueSilently(values.v);
}

float UiThemePanel::CurrentHue() const {
    return _mode == Mode::Text ? UiTextTheme::SelectedHsv().h : UiTheme::Hue();
}

float UiThemePanel::CurrentSat() const {
    return _mode == Mode::Text ? UiTextTheme::SelectedHsv().s : UiTheme::Sat();
}

float UiThemePanel::CurrentVal() const {
    return _mode == Mode::Text ? UiTextTheme::SelectedHsv().v : UiTheme::Val();
}

float UiThemePanel::CurrentMaxSat() const {
    return _mode == Mode::Text ? 1 : HueShift::kMaxSat;
}

float UiThemePanel::CurrentMinVal() const {
    return _mode == Mode::Text ? UiTextTheme::kMinVal : HueShift::kMinVal;
}

float UiThemePanel::CurrentMaxVal() const {
    return _mode == Mode::Text ? 1 : HueShift::kMaxVal;
}

void UiThemePanel::ShowCurrent() {
    Choose({CurrentHue(), CurrentSat(), CurrentVal()});
    RefreshTexts();
}

void UiThemePanel::RefreshTexts() {
    const auto [hue, sat, val] = Chosen();
    // The slider's 0 to 1 is shown as degrees: 0.91 * 360 = 327.6 reads as 328°.
    _hueText->SetText(fmt::format("{}°", RoundToInt(hue * kDegreesPerTurn)));
    _satText->SetText(fmt::format("{}%", RoundToInt(sat * 100)));
    _valText->SetText(fmt::format("{}%", RoundToInt(val * 100)));
    RefreshHueRamp();
}

void UiThemePanel::RefreshHueRamp() {
    const Hsv start = _mode == Mode::Text ? Hsv{0, _sat->Value(), _val->Value()} : kBaseColor;
    // In interface mode the start colour is constant, so the ramp is drawn once. In text mode it
    // is redrawn when saturation or brightness changes, but not for hue alone. The initial -1
    // matches no real value, which forces the first drawing.
    if (start.s == _rampSat && start.v == _rampVal) return;
    _rampSat = start.s;
    _rampVal = start.v;

    for (int x = 0; x < kDegreesPerTurn; ++x) {
        // Dividing by 359 makes the last pixel a full turn, so both ends show the same hue: from
        // 0.09, x = 359 gives 1.09, which wraps to 0.09.
        const float hue = WrapHue(start.h + static_cast<float>(x) / (kDegreesPerTurn - 1));
        _ramp->SetPixel(x, 0, Color::FromHsv({hue, start.s, start.v}).ToBytes());
    }
}

}  // namespace cinder
