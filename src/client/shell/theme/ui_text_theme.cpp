/*
 * Keeps the player's text colour and paints it over the labels on the screen. Changes go through
 * one shared state and end by raising its signal. While the option is on, Tick() repeats the pass
 * to catch labels that have appeared since. A recoloured label carries a UiTextColorOverride,
 * through which switching off restores it.
 */
#include "client/shell/theme/ui_text_theme.h"

#include "client/shell/theme/bindings/ui_text_color_override.h"
#include "client/shell/theme/color_rules.h"
#include "client/shell/theme/ui_active_graphics.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"

namespace cinder::UiTextTheme {
namespace {

constexpr std::string_view kEnabledKey = "settings_uiTextEnabled";
constexpr std::string_view kHueKey = "settings_uiTextHue";
constexpr std::string_view kSatKey = "settings_uiTextSat";
constexpr std::string_view kValKey = "settings_uiTextVal";
constexpr Hsv kDefaultColor{0.12f, 0.75f, 1};
constexpr double kScanGap = 0.5;

struct State {
    bool enabled = false;
    Hsv color = kDefaultColor;
    double nextScan = 0;
    Signal<> changed;
};

void Save() {
    auto& preferences = Service<Preferences>();
    // Stores the state as it now stands, already clamped, so the change must come before the call.
    preferences.SetBool(kEnabledKey, Enabled());
    preferences.SetFloat(kHueKey, Hue());
    preferences.SetFloat(kSatKey, Sat());
    preferences.SetFloat(kValKey, Val());
}

/// Gives every label its own colour back.
void RestoreLabels() {
    for (auto* recolored : Scenes::FindComponents<UiTextColorOverride>(Include::Inactive)) recolored->Restore();
}

void SwitchOff() {
    auto& state = Service<State>();
    // The flag drops before labels are restored and handlers run, so whoever asks Enabled()
    // meanwhile sees the option off.
    state.enabled = false;
    state.color = kDefaultColor;
    RestoreLabels();
    state.changed.Raise();
}

}  // namespace

bool Enabled() {
    return Service<State>().enabled;
}

Hsv SelectedHsv() {
    return Service<State>().color;
}

void Set(float hue, float sat, float val, bool save) {
    auto& state = Service<State>();
    state.enabled = true;
    // A hue of 1.25 becomes 0.25, and a brightness of 0.05 rises to 0.15, so the text cannot turn
    // black.
    state.color = {WrapHue(hue), Clamp01(sat), Clamp(val, kMinVal, 1)};
    if (save) Save();
    UiActiveGraphics::Visit(ApplyActive);
    state.changed.Raise();
}

void ResetToDefault() {
    SwitchOff();
    Save();
}

void ReloadFromPreferences() {
    const auto& preferences = Service<Preferences>();
    if (!preferences.GetBool(kEnabledKey)) return SwitchOff();
    // Set() turns the option on itself; the last argument keeps it from writing back what was just
    // read.
    Set(preferences.GetFloat(kHueKey, kDefaultColor.h), preferences.GetFloat(kSatKey, kDefaultColor.s),
        preferences.GetFloat(kValKey, kDefaultColor.v), false);
}

Signal<>& Changed() {
    return Service<State>().changed;
}

bool IsScreenText(const Label& label) {
    const Canvas* canvas = label.GetCanvas();
    // A label without a canvas does not count as screen text, so it keeps its colour until a pass
    // finds it under one.
    return canvas && canvas->Mode() != CanvasMode::World;
}

void ApplyActive(Graphic& graphic) {
    auto* label = dynamic_cast<Label*>(&graphic);
    // The passes hand over graphics of every kind, hence the cast. The override is added on first
    // use and reused afterwards.
    if (label && Overrides(*label)) label->Owner().GetOrAdd<UiTextColorOverride>().Apply(*label, SelectedColor());
}

void ApplyToWindow(const Object& window) {
    if (!Enabled()) return;
    for (Label* label : window.FindAllInChildren<Label>()) ApplyActive(*label);
}

void Tick() {
    auto& state = Service<State>();
    if (!state.enabled || Time::UnscaledNow() < state.nextScan) return;
    // Counting from now means that a long frame is followed by one pass, not by several to catch
    // up.
    state.nextScan = Time::UnscaledNow() + kScanGap;
    UiActiveGraphics::Visit(ApplyActive);
}

}  // namespace cinder::UiTextTheme
