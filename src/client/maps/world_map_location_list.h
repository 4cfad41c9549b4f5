#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Label;
class Object;

/// The world page's line that names the location the player is in, and the badge on that location's button.
class WorldMapLocationList final : public Component {
public:
    static void Describe(TypeBuilder<WorldMapLocationList>& type);

    /// Where the location buttons are, each named after its handler as the field atlas's `method` gives it.
    Ref<Object> buttons;
    /// Where the current-location line goes.
    Ref<Object> lineParent;

    /// Writes the line and places the badge again when the player's scene or the language changed.
    void RefreshCurrentLocation();

protected:
    void OnEnable() override;
    void OnLateFrame() override;

private:
    Ref<Label> currentLocationText;
    Ref<Object> currentBadge;
    Ref<Label> currentBadgeText;
    Ref<Object> currentEntry;
    int32_t currentSceneId = std::numeric_limits<int32_t>::min();
    std::string currentLanguage;
};

}  // namespace cinder
