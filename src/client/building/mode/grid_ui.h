#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "shared/grid/grid_frame.h"

namespace cinder {

struct HomeUpgradeStateMsg;

/// Build mode of the HUD: the player places a carried build item on the grid, shifts and mirrors it, and installs it
/// through a timed action; the server decides and sends the placed object back.
class GridUi final : public Component {
public:
    /// The build index of the home shelter scene.
    static constexpr int HomeSceneId = 23;

    // The home shelter's territory rule, for build mode, the cell overlay and the territory border.

    /// Whether the local player's view is in the home shelter; the active scene decides while there is no view.
    static bool IsInsideHomeScene();
    /// True everywhere outside the home scene, and while there is no grid, connection or home state to judge by.
    static bool IsCellInsideHomeTerritoryIfHome(GridCell cell);
    /// Half the territory's side, halves rounded to even, at least 1: the territory is 2 × half − 1 cells across.
    /// None for a side of 0.01 or less, which leaves no cell inside.
    static std::optional<int> HomeTerritoryHalf(float side);
    /// As the server last reported it, or none.
    static const HomeUpgradeStateMsg* LastHomeState();
};

}  // namespace cinder
