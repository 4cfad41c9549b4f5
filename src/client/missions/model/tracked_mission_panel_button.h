#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace cinder {

/// On the HUD's panel of the tracked mission: a click opens the journal on what the panel shows.
class TrackedMissionPanelButton final : public Component {
public:
    static void Describe(TypeBuilder<TrackedMissionPanelButton>& type);

    void OpenTrackedMissionInJournal();
    /// The journal's category of a mission's own category.
    static std::string GetUiCategory(std::string_view missionCategory);
};

}  // namespace cinder
