#pragma once

#include <string_view>

#include "base/color.h"
#include "base/math.h"
#include "client/combat/feedback/rising_text.h"
#include "engine/assets/asset.h"

namespace cinder {

class Canvas;
class Label;
class Object;
class Template;

/// Damage, healing and misses rising over players, companions, turrets, fences, barrels and vehicles, all on one
/// shared world canvas above everything else that walks.
class DamageFloatingText final : public RisingText {
public:
    static constexpr std::string_view DisabledPrefsKey = "settings_disableFloatingNumbers";
    static constexpr int TopSortingOrder = 5000;

    /// One text at a point of the world, a line above those that still rise there. `sourceCanvas`, if given, lends
    /// its camera and turn to the shared one.
    static void Spawn(const Asset<Template>& source, const Canvas* sourceCanvas, Vec3 worldPosition,
                      std::string_view text, Color color, float duration, float riseDistance);
    /// The player has switched floating numbers off. The setting is read at most once a second.
    static bool IsDisabled();
    /// The shared canvas, made on first need.
    static Object& GetRoot(const Canvas* sourceCanvas);

    /// Rises by `riseDistance`, drifting a little sideways.
    void Init(Label* tmp, float duration, float riseDistance);
};

}  // namespace cinder
