/*
 * Holds the player's hue shift, publishes it to the shaders and keeps images under the shared
 * material while it is not neutral. Set() is the way in for every change, and ends by releasing
 * all images or requesting a full pass. Tick() runs the passes: over the loaded scenes after a
 * full request, otherwise over what is visible. SetSelected() records highlights in the same
 * ShiftedImages that the passes use.
 */
#include "client/shell/theme/ui_theme.h"

#include "client/shell/theme/shifted_images.h"
#include "client/shell/theme/ui_active_graphics.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/resources/shader_properties.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/image.h"

namespace cinder::UiTheme {
namespace {

constexpr std::string_view kHueKey = "settings_uiHue";
constexpr std::string_view kSatKey = "settings_uiSat";
constexpr std::string_view kValKey = "settings_uiVal";
constexpr double kShortestScanGap = 0.2;
constexpr double kIdleScanGap = 1;

struct State {
    HueShift shift;
    Signal<> colorsChanged;
    ShiftedImages images;
    bool scanRequested = false;
    bool fullScanRequested = false;
    // Starts one idle gap in the past, so a pass is due at time zero: 0 is not less than -1 + 1.
    double lastScanAt = -kIdleScanGap;
};

void PushGlobals(const HueShift& shift) {
    ShaderProperties& globals = ShaderProperties::Globals();
    globals.SetFloat("_UiHue", shift.hue);
    globals.SetFloat("_UiSat", shift.sat);
    globals.SetFloat("_UiVal", shift.val);
    globals.SetFloat("_UiSelectionLighten", shift.DarkensSelection() ? 1 : 0);
}

void RequestFullScan() {
    Service<State>().fullScanRequested = true;
    // The full pass rides on an ordinary request, which also shortens the wait.
    RequestScan();
}

/// Every image of the loaded scenes, hidden ones included: after a scene load or a change of the shift.
void ScanAll(ShiftedImages& images) {
    // Without the material Apply() would turn every image away, so the search through the scenes
    // is spared.
    if (!images.EnsureMaterial()) return;
    for (Image* image : Scenes::FindComponents<Image>(Include::Inactive)) images.Apply(*image);
    images.ApplyExplicitTargets();
}

void ScanVisible(ShiftedImages& images) {
    UiActiveGraphics::Visit([&](Graphic& graphic) {
        if (auto* image = dynamic_cast<Image*>(&graphic)) images.Apply(*image);
    });
    images.ApplyExplicitTargets();
}

}  // namespace

const HueShift& Shift() {
    return Service<State>().shift;
}

void Set(float hue, float sat, float val, bool save) {
    auto& state = Service<State>();
    state.shift = HueShift{hue, sat, val}.Clamped();
    // The shift and the shader values are in place before the signal, so handlers see the new
    // state in both.
    PushGlobals(state.shift);
    state.colorsChanged.Raise();
    if (save) {
        auto& preferences = Service<Preferences>();
        preferences.SetFloat(kHueKey, state.shift.hue);
        preferences.SetFloat(kSatKey, state.shift.sat);
        preferences.SetFloat(kValKey, state.shift.val);
    }
    // A neutral shift frees the images at once. Any other waits for Tick(), so a slider that calls
    // this every frame costs at most one full pass per 0.2 seconds.
    if (IsDefault()) {
        state.images.ReleaseAll();
    } else {
        RequestFullScan();
    }
}

void ResetToDefault() {
    constexpr HueShift kNeutral;
    Set(kNeutral.hue, kNeutral.sat, kNeutral.val);
}

void ReloadFromPreferences() {
    const auto& preferences = Service<Preferences>();
    // The fallbacks 0, 1 and 1 are the neutral shift, so with nothing stored the colours stay as
    // authored.
    Set(preferences.GetFloat(kHueKey, 0), preferences.GetFloat(kSatKey, 1), preferences.GetFloat(kValKey, 1), false);
}

Signal<>& ColorsChanged() {
    return Service<State>().colorsChanged;
}

void SetSelected(Graphic& graphic, bool selected, Color selectedColor, Color normalColor) {
    // The colour must be written first, because NoteSelection() records the one that the image
    // shows.
    graphic.SetColor(selected ? selectedColor : normalColor);
    auto* image = dynamic_cast<Image*>(&graphic);
    if (!image) return;

    ShiftedImages& images = Service<State>().images;
    images.NoteSelection(*image, selected);
    // An image already under a shared material is forced: it may have come in as an explicit
    // target, whose sprite name would fail the check, and it still has to change material with its
    // selection.
    if (!IsDefault()) images.Apply(*image, images.IsShifted(*image));
}

void Select(Image& image, Color selectedColor) {
    SetSelected(image, true, selectedColor, colors::kWhite);
}

void ClearSelection(Image& image, Color normalColor) {
    SetSelected(image, false, colors::kWhite, normalColor);
}

void RequestScan() {
    Service<State>().scanRequested = true;
}

Asset<Material> GetMaterial() {
    return Service<State>().images.EnsureMaterial();
}

void ReleaseSurfaceMaterial(Image& image) {
    Service<State>().images.Release(image);
}

void Boot() {
    ReloadFromPreferences();
    Scenes::OnLoaded().Subscribe(RequestFullScan);
}

void Tick() {
    auto& state = Service<State>();
    const double now = Time::UnscaledNow();
    // After a pass at 10.0 the next is due at 11.0, or at 10.2 if one was requested. Requests made
    // in between merge into one.
    if (now < state.lastScanAt + (state.scanRequested ? kShortestScanGap : kIdleScanGap)) return;

    state.lastScanAt = now;
    state.scanRequested = false;
    // Requests are used up even under a neutral shift; a change away from it makes a new one in
    // Set().
    const bool everywhere = std::exchange(state.fullScanRequested, false);
    // Pruning runs under a neutral shift too, so records of vanished images do not pile up.
    state.images.PruneSelections();
    if (!IsDefault()) everywhere ? ScanAll(state.images) : ScanVisible(state.images);
}

}  // namespace cinder::UiTheme
