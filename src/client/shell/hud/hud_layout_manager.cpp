/*
 * Keeps the HUD's arrangement in memory and moves it to and from the preferences as text. The
 * static methods share one Store, reached through Data, whose states EnsureLoaded fills from the
 * active preset on first use. SetState changes only that memory, Apply hands it to the registered
 * elements, and Save writes it under the active preset's key. Serialize and Deserialize translate
 * between the states and the stored text.
 */
#include "client/shell/hud/hud_layout_manager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/parse.h"
#include "base/text.h"
#include "client/shell/hud/hud_customizable.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

constexpr std::string_view kActivePresetKey = "hud_layout_active_preset";
constexpr std::string_view kLegacyMiniMapKey = "settings_minimap";
constexpr std::string_view kMiniMapId = "32";

// The tolerance lets a value one rounding step away from 1, such as 0.9999999, count as the
// default, so SetState keeps no entry for it.
bool IsOne(float value) {
    return std::abs(value - 1) < 0.000001f * std::max(value, 1.0f);
}

/// A number that places or sizes an element: "NaN" or "Infinity", which no editor writes, would take it off the
/// screen for good, so it counts as no number.
std::optional<float> ParseFinite(std::string_view text) {
    const std::optional<float> value = ParseFloat(text);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

/// At most three decimals, without trailing zeros: "0.75", "1".
std::string ThreeDecimals(float value) {
    std::string text = fmt::format("{:.3f}", value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text == "-0" ? "0" : text;
}

}  // namespace

struct HudLayoutManager::Store {
    std::vector<Ref<HudCustomizable>> _elements;
    /// Of the active preset; loaded on first use.
    std::optional<States> _states;
    // Below 0 means not read yet; ActivePreset then reads it from the preferences.
    int _activePreset = -1;
    bool _suppressVisibilityChanges = false;
    std::set<std::string, std::less<>> _hiddenByDefault;
};

HudLayoutManager::Store& HudLayoutManager::Data() {
    return Service<Store>();
}

bool HudLayoutManager::SuppressVisibilityChanges() {
    return Data()._suppressVisibilityChanges;
}

void HudLayoutManager::SetSuppressVisibilityChanges(bool suppress) {
    Data()._suppressVisibilityChanges = suppress;
}

void HudLayoutManager::Register(HudCustomizable& element) {
    if (element.id.empty()) return;
    Store& data = Data();
    if (std::ranges::find(data._elements, &element) == data._elements.end()) data._elements.emplace_back(element);
    // Recorded before GetState below, which consults this set when the preset has no entry for the
    // id; the other way round, such an element would come up shown the first time.
    if (element.hiddenByDefault && element.allowHide) data._hiddenByDefault.insert(element.id);
    EnsureLoaded();
    element.ApplyState(GetState(element.id));
}

// The id stays in _hiddenByDefault, so GetState gives the same answer for an element that is no
// longer listed. References that have become empty are dropped as well.
void HudLayoutManager::Unregister(HudCustomizable& element) {
    std::erase_if(Data()._elements, [&](const Ref<HudCustomizable>& known) { return !known || known == &element; });
}

const std::vector<Ref<HudCustomizable>>& HudLayoutManager::Elements() {
    return Data()._elements;
}

bool HudLayoutManager::IsHiddenByDefault(std::string_view id) {
    return Data()._hiddenByDefault.contains(id);
}

HudState HudLayoutManager::GetState(std::string_view id) {
    EnsureLoaded();
    return StateFrom(&*Data()._states, id);
}

HudState HudLayoutManager::StateFrom(const States* states, std::string_view id) {
    if (states) {
        if (const auto found = states->find(id); found != states->end()) return found->second;
    }
    // Scale and Alpha stay 0, which EffectiveScale and EffectiveAlpha read as 1.
    return {.Hidden = IsHiddenByDefault(id)};
}

int HudLayoutManager::ActivePreset() {
    Store& data = Data();
    if (data._activePreset < 0) data._activePreset = std::clamp(SafeGetInt(kActivePresetKey, 0), 0, kPresetCount - 1);
    return data._activePreset;
}

void HudLayoutManager::SetActivePreset(int preset, bool apply) {
    EnsureLoaded();
    preset = std::clamp(preset, 0, kPresetCount - 1);
    Store& data = Data();
    data._activePreset = preset;
    Service<Preferences>().SetInt(kActivePresetKey, preset);
    // Replaces the states in memory, so changes not yet saved to the former preset are dropped
    // here.
    data._states = Deserialize(SafeGetString(KeyFor(preset)));
    if (apply) Apply();
}

// Must not call EnsureLoaded: the migration comes through here while the states are still unset,
// and the two would call each other without end.
HudLayoutManager::States HudLayoutManager::LoadPreset(int preset) {
    return Deserialize(SafeGetString(KeyFor(std::clamp(preset, 0, kPresetCount - 1))));
}

void HudLayoutManager::SetState(std::string_view id, Vec2 offset, bool hidden, float scale, float alpha) {
    if (id.empty()) return;
    EnsureLoaded();
    scale = std::clamp(scale, kMinScale, kMaxScale);
    alpha = std::clamp(alpha, kMinAlpha, kMaxAlpha);
    States& states = *Data()._states;
    // Hidden is compared with the element's own default, so one that is hidden by default and
    // shown by the player still gets an entry.
    const bool isDefault = IsNearlyZero(offset) && hidden == IsHiddenByDefault(id) && IsOne(scale) && IsOne(alpha);
    if (isDefault) {
        if (const auto found = states.find(id); found != states.end()) states.erase(found);
        return;
    }
    states.insert_or_assign(std::string(id), HudState{offset, hidden, scale, alpha});
}

void HudLayoutManager::Apply() {
    EnsureLoaded();
    // Applying a hidden state deactivates an element, which then leaves the list: walk a copy of it.
    const std::vector<Ref<HudCustomizable>> elements = Elements();
    for (const Ref<HudCustomizable>& element : elements) {
        if (element) element->ApplyState(GetState(element->id));
    }
}

void HudLayoutManager::Save() {
    EnsureLoaded();
    Service<Preferences>().SetString(KeyFor(ActivePreset()), Serialize(*Data()._states));
}

void HudLayoutManager::ReloadFromPreferences() {
    Store& data = Data();
    // Both have to go: EnsureLoaded returns early while states are present, and ActivePreset keeps
    // an index that is not negative.
    data._states.reset();
    data._activePreset = -1;
    Apply();
}

std::string HudLayoutManager::KeyFor(int preset) {
    // 0 gives "hud_layout_v2", 1 gives "hud_layout_v2_p2" and 2 gives "hud_layout_v2_p3".
    return preset < 1 ? "hud_layout_v2" : fmt::format("hud_layout_v2_p{}", preset + 1);
}

// An entry reads like "32:10,-4.5,0,1,0.75". Ids must be free of ':' and ';', at which Deserialize
// cuts the text.
std::string HudLayoutManager::Serialize(const States& states) {
    std::string text;
    for (const auto& [id, state] : states) {
        if (!text.empty()) text += ';';
        fmt::format_to(std::back_inserter(text), "{}:{},{},{},{},{}", id, state.Offset.x, state.Offset.y,
                       state.Hidden ? "1" : "0", ThreeDecimals(state.EffectiveScale()),
                       ThreeDecimals(state.EffectiveAlpha()));
    }
    return text;
}

// A piece without an id or a finite offset is skipped alone, and the others still count.
// "32:10,-4" is enough for an entry: shown, with scale and opacity 1. If an id comes twice, the
// last one wins.
HudLayoutManager::States HudLayoutManager::Deserialize(std::string_view raw) {
    States states;
    for (const std::string& piece : Split(raw, ';')) {
        if (piece.empty()) continue;
        const size_t colon = piece.find(':');
        if (colon == std::string::npos || colon == 0) continue;
        const std::vector<std::string> fields = Split(std::string_view(piece).substr(colon + 1), ',');
        if (fields.size() < 2) continue;
        const std::optional<float> x = ParseFinite(fields[0]);
        const std::optional<float> y = ParseFinite(fields[1]);
        if (!x || !y) continue;

        HudState state{.Offset = {*x, *y}, .Hidden = fields.size() > 2 && fields[2] == "1", .Scale = 1, .Alpha = 1};
        if (fields.size() > 3) {
            // An unreadable scale counts as 1, and one out of range moves to the nearest limit:
            // "9" becomes 1.5.
            state.Scale = std::clamp(ParseFinite(fields[3]).value_or(1), kMinScale, kMaxScale);
            state.Alpha =
                std::clamp(fields.size() > 4 ? ParseFinite(fields[4]).value_or(1) : 1.0f, kMinAlpha, kMaxAlpha);
        }
        states.insert_or_assign(piece.substr(0, colon), state);
    }
    return states;
}

// The preferences never fail outward: a value of another type reads as the fallback, and a write that cannot be
// stored is kept for this run and logged.
std::string HudLayoutManager::SafeGetString(std::string_view key) {
    return Service<Preferences>().GetString(key);
}

int HudLayoutManager::SafeGetInt(std::string_view key, int fallback) {
    return Service<Preferences>().GetInt(key, fallback);
}

void HudLayoutManager::EnsureLoaded() {
    Store& data = Data();
    if (data._states) return;
    // Has to come before the preset is read, since it rewrites the stored text; states read
    // earlier would lack the hidden minimap, and the next Save would write them over it.
    MigrateLegacyMiniMapVisibility();
    data._states = Deserialize(SafeGetString(KeyFor(ActivePreset())));
}

// Carries an old setting of 0 into each preset as a hidden minimap, keeping its offset, scale and
// opacity. A missing setting reads as 1, so nothing happens then.
void HudLayoutManager::MigrateLegacyMiniMapVisibility() {
    if (SafeGetInt(kLegacyMiniMapKey, 1) != 0) return;
    auto& preferences = Service<Preferences>();
    for (int preset = 0; preset < kPresetCount; ++preset) {
        States states = LoadPreset(preset);
        HudState miniMap = StateFrom(&states, kMiniMapId);
        miniMap.Hidden = true;
        states.insert_or_assign(std::string(kMiniMapId), miniMap);
        preferences.SetString(KeyFor(preset), Serialize(states));
    }
    // Marks the migration as done, so that a minimap the player shows again later is not hidden at
    // the next load.
    preferences.SetInt(kLegacyMiniMapKey, 1);
}

}  // namespace cinder
