/*
 * Decides whether a cell may be built on in the home scene, by comparing it with the territory
 * square in the last home state the client holds. Elsewhere the territory sets no limit.
 */
#include <algorithm>
#include <cstdlib>

#include "base/math.h"
#include "client/building/grid/grid_client.h"
#include "client/building/mode/grid_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"

namespace cinder {
namespace {

/// A side no longer than this leaves no territory at all.
constexpr float kNoTerritorySide = 0.01f;

}  // namespace

bool GridUi::IsInsideHomeScene() {
    // Without a view of the local player, or a scene for it, the active scene decides.
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    const Scene* scene = view ? view->Owner().GetScene() : nullptr;
    const int buildIndex = scene ? scene->BuildIndex() : Scenes::Active().BuildIndex();
    return buildIndex == HomeSceneId;
}

const HomeUpgradeStateMsg* GridUi::LastHomeState() {
    TcpGameClient* net = TcpGameClient::Instatnce.Get();
    if (!net) return nullptr;
    const auto& state = net->LastHomeUpgradeState();
    return state ? &*state : nullptr;
}

std::optional<int> GridUi::HomeTerritoryHalf(float side) {
    if (side <= kNoTerritorySide) return std::nullopt;
    // Half the side in cells, at least 1: a side of 20 gives 10, and one of 0.5 still gives 1.
    return std::max(1, RoundToInt(side * 0.5f));
}

bool GridUi::IsCellInsideHomeTerritoryIfHome(GridCell cell) {
    if (!IsInsideHomeScene()) return true;
    const GridClient* grid = GridClient::Instance.Get();
    const HomeUpgradeStateMsg* state = LastHomeState();
    // Until the grid and a home state are there, nothing is refused.
    if (!grid || !state) return true;
    const std::optional<int> half = HomeTerritoryHalf(state->territorySide);
    if (!half) return false;
    const GridCell centre = grid->WorldToGrid({state->territoryCenterX, state->territoryCenterY});
    // In 64 bits: cells far out would overflow the difference.
    return std::llabs(int64_t{cell.x} - centre.x) < *half && std::llabs(int64_t{cell.y} - centre.y) < *half;
}

}  // namespace cinder
