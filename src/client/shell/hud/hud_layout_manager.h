#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "base/ref.h"

namespace cinder {

class HudCustomizable;

/// How the player has arranged one element of the HUD.
struct HudState {
    /// From its place in the scene, in its parent's units.
    Vec2 Offset;
    bool Hidden = false;
    /// 0 means unset, for both.
    float Scale = 0;
    float Alpha = 0;

    float EffectiveScale() const { return Scale > 0 ? Scale : 1; }
    float EffectiveAlpha() const { return Alpha > 0 ? Alpha : 1; }
    bool operator==(const HudState&) const = default;
};

/// The arrangements of the HUD: three presets in the preferences, of which one is active, and the customizable
/// elements that are active now. Main thread only.
///
/// A preset is stored as text, "id:x,y,hidden,scale,opacity" entries joined by ";", without regard to the locale.
class HudLayoutManager {
public:
    using States = std::map<std::string, HudState, std::less<>>;

    static constexpr int kPresetCount = 3;
    static constexpr float kMinScale = 0.5f;
    static constexpr float kMaxScale = 1.5f;
    static constexpr float kMinAlpha = 0.2f;
    static constexpr float kMaxAlpha = 1;

    static void Register(HudCustomizable& element);
    static void Unregister(HudCustomizable& element);
    static const std::vector<Ref<HudCustomizable>>& Elements();

    static bool IsHiddenByDefault(std::string_view id);
    static HudState GetState(std::string_view id);
    static HudState StateFrom(const States* states, std::string_view id);
    static bool IsHidden(std::string_view id) { return GetState(id).Hidden; }

    static int ActivePreset();
    static void SetActivePreset(int preset, bool apply);
    /// Without making it the active one.
    static States LoadPreset(int preset);
    /// In memory, until `Save`. A default state is not kept.
    static void SetState(std::string_view id, Vec2 offset, bool hidden, float scale, float alpha);
    static void Apply();
    static void Save();
    /// After the preferences were replaced: loads the active preset anew, and applies it.
    static void ReloadFromPreferences();

    static std::string KeyFor(int preset);
    static std::string Serialize(const States& states);
    static States Deserialize(std::string_view raw);

    /// While set, applying a state leaves the elements' visibility alone; the layout editor sets it.
    static bool SuppressVisibilityChanges();
    static void SetSuppressVisibilityChanges(bool suppress);

private:
    struct Store;
    static Store& Data();

    static std::string SafeGetString(std::string_view key);
    static int SafeGetInt(std::string_view key, int fallback);
    static void EnsureLoaded();
    static void MigrateLegacyMiniMapVisibility();
};

}  // namespace cinder
