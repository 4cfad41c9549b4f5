/*
 * Plays a whole shot through client and server: the player is moved to the laboratory, placed a
 * clear 6.5 units from a living creature, and holds Space until its health drops. The server tells
 * where the creature and standable floor are, while the client's grid tells whether a wall stops
 * the shot, so a spot must satisfy both.
 */
#include <cmath>
#include <optional>
#include <vector>

#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/world/grids/client_grid_data.h"
#include "engine/input/key_code.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "tests/client/combat/in_location.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/location_ground.h"

namespace cinder {
namespace {

constexpr int32_t kLaboratory = 8;

class LaboratoryFire : public InLocation {
protected:
    // An assertion in here ends just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well. The local player is checked before his position is asked for.
    void GoTo(Vec2 at) {
        ASSERT_TRUE(RunUntil([&] { return !PlayerClientRegistry::IsPersistentLoadPendingForScene(kLaboratory); }));
        server.MoveTo(server.Client(), kLaboratory, at);
        ASSERT_TRUE(RunUntil(
            [&] { return Scenes::Active().Name() == "Online 4" && HasLocalPlayer() && Distance(Here(), at) < 0.3f; },
            30s));
    }
};

// Across the open concrete floor of the laboratory, well inside the rifle's reach, holding Space shoots the creature.
TEST_F(LaboratoryFire, HoldingSpaceShootsACreatureAcrossTheOpenFloor) {
    ASSERT_NO_FATAL_FAILURE(WaitForControls());
    ASSERT_NO_FATAL_FAILURE(GoTo(standin::EntryOf(server, kLaboratory)));
    std::vector<NpcView*> alive;
    ASSERT_TRUE(RunUntil([&] {
        alive.clear();
        NpcClientRegistry::Instance->CollectAliveEnemyViews(&alive);
        return !alive.empty();
    }));
    EXPECT_FLOAT_EQ(PlayerClientRegistry::Instance->DistAtak(), 14) << "the rifle in his hands";

    // Held as a Ref because the creature may be gone after the shots, which the wait below tests
    // before it reads the health.
    const Ref<NpcView> creature = alive.front();
    const std::optional<Vec2> at = standin::LivingCreatureAt(server, kLaboratory, creature->Id());
    ASSERT_TRUE(at);
    ClientGridData::EnsureLoadedActiveScene();
    ASSERT_TRUE(ClientGridData::HasGrid());
    std::optional<Vec2> spot;
    // Tries points about 0.65 units apart round the circle, from due right, and keeps the first
    // that fits.
    for (float angle = 0; angle < 6.3f && !spot; angle += 0.1f) {
        const Vec2 p = *at + Vec2(std::cos(angle), std::sin(angle)) * 6.5f;
        if (standin::IsStandable(server, kLaboratory, p) && !ClientGridData::IsShotBlockedByWall(p, *at)) spot = p;
    }
    ASSERT_TRUE(spot) << "open floor round the creature";
    ASSERT_NO_FATAL_FAILURE(GoTo(*spot));

    const int32_t hp = creature->Health();
    player.KeyDown(KeyCode::Space);
    // An expectation, not an assertion, so the key is released even when the shots fail.
    EXPECT_TRUE(RunUntil([&] { return !creature || creature->Health() < hp; }, 3s));
    player.KeyUp(KeyCode::Space);
}

}  // namespace
}  // namespace cinder
