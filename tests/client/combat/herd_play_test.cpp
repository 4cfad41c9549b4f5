#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "engine/scene/scenes.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/protocol/messages/player/combat.h"
#include "tests/client/combat/in_location.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/creature.h"
#include "tools/standin/features/location_ground.h"

namespace cinder {
namespace {

/// A player who has come in by the road meets the stand-in's herd.
class Herd : public InLocation {
protected:
    void SetUp() override {
        InLocation::SetUp();
        if (HasFatalFailure()) return;
        RunFor(1s);
    }

    static size_t Alive() {
        std::vector<NpcView*> alive;
        NpcClientRegistry::Instance->CollectAliveEnemyViews(&alive);
        return alive.size();
    }

    /// Each creature by its id and whether it lives: those whose views the client shows, one for each view, and those
    /// that the stand-in keeps in his scene.
    using Roll = std::vector<std::pair<int32_t, bool>>;
    static Roll Shown() {
        Roll shown;
        for (const NpcView* view : Scenes::FindComponents<NpcView>()) shown.emplace_back(view->Id(), view->IsAlive());
        std::ranges::sort(shown);
        return shown;
    }
    Roll Kept() {
        Roll kept;
        for (const standin::creatures::Creature& creature :
             server.State<standin::creatures::Herds>().byScene[server.Client().character->scene]) {
            if (!creature.despawned) kept.emplace_back(creature.state.id, creature.state.alive);
        }
        std::ranges::sort(kept);
        return kept;
    }
    /// Waits until the client shows the stand-in's herd as it is, and says so unless it never did.
    void ExpectShownAsKept(std::string_view when) {
        EXPECT_TRUE(RunUntil([&] { return !Kept().empty() && Shown() == Kept(); }, 15s))
            << when << ": " << testing::PrintToString(Shown()) << " against " << testing::PrintToString(Kept());
    }
};

TEST_F(Herd, WolvesComeOverTheWireWanderAndDieOfTheirWounds) {
    ASSERT_TRUE(NpcClientRegistry::Instance);
    // As the player registry asks once the location is there.
    TcpGameClient& client = *TcpGameClient::Instatnce;
    client.SendNpcSnapshotRequest();
    ASSERT_TRUE(RunUntil([&] { return Alive() == 6; }));

    // The wolf that lives farthest off, out of his sight, so that it may come back while he stands here.
    const Vec2 here = Here();
    std::pair<int32_t, Ref<NpcView>> farthest;
    for (const auto& [id, view] : NpcClientRegistry::Instance->Views()) {
        const bool fartherOff = !farthest.second || Distance(view->Owner().Position2D(), here) >
                                                        Distance(farthest.second->Owner().Position2D(), here);
        if (!NpcCatalog::Get(view->Kind())->isBoss && fartherOff) farthest = {id, view};
    }
    const auto& [id, first] = farthest;
    const Vec2 start = first->Owner().Position2D();
    RunFor(20s);
    EXPECT_NE(first->Owner().Position2D(), start);

    for (int hit = 0; hit < 3; ++hit) {
        client.Send(ApplyDamageToTargetRequestMsg{.targetNpcId = id});
        RunFrames(3);
    }
    EXPECT_EQ(Alive(), 5u);
    RunFor(6s);
    NpcView* gone = nullptr;
    EXPECT_FALSE(NpcClientRegistry::Instance->TryGetView(id, gone));
    RunFor(38s);
    EXPECT_EQ(Alive(), 5u);
    EXPECT_TRUE(RunUntil([&] { return Alive() == 6; }, 2s));

    // Without its server the world has no creatures.
    server.MainServer().Stop();
    EXPECT_TRUE(RunUntil([&] { return Alive() == 0; }));
    EXPECT_TRUE(NpcClientRegistry::Instance->Views().empty());
}

// The arrows at the edge of the screen stand for the views: each creature has one view while it is there, in whatever
// way it came, and none once it is gone.
TEST_F(Herd, TheClientShowsEachCreatureOfTheHerdOnceThroughAKillARespawnASceneChangeAndAReconnect) {
    const int32_t first = server.Client().character->scene;
    ExpectShownAsKept("on arrival");

    // The farthest of the herd but the boss, out of his sight, so that it comes back while he stands here.
    const Vec2 entry = server.Client().character->position;
    const auto& herd = server.State<standin::creatures::Herds>().byScene[first];
    const auto farthest = std::ranges::max_element(herd, {}, [&](const standin::creatures::Creature& creature) {
        return creature.boss ? 0.0f : Distance(creature.home, entry);
    });
    const int32_t killed = farthest->state.id;
    ASSERT_TRUE(standin::HurtCreature(server, first, killed, 1000));
    ExpectShownAsKept("lying dead");
    EXPECT_TRUE(std::ranges::count(Shown(), std::pair(killed, false)));
    RunFor(6s);
    ExpectShownAsKept("gone");
    EXPECT_EQ(Shown().size(), herd.size() - 1);
    RunFor(40s);
    ExpectShownAsKept("come back");
    EXPECT_EQ(Shown().size(), herd.size());
    EXPECT_TRUE(std::ranges::none_of(Shown(), [&](const auto& shown) { return shown.first == killed; }))
        << "it comes back as a creature of its own";

    // He leaves while the nearest lies dead, and comes back after it has gone.
    constexpr int32_t kNext = 7;
    const auto nearest = std::ranges::min_element(
        herd, {}, [&](const standin::creatures::Creature& creature) { return Distance(creature.home, entry); });
    ASSERT_TRUE(standin::HurtCreature(server, first, nearest->state.id, 1000));
    ExpectShownAsKept("lying dead as he leaves");
    const std::string firstScene(Scenes::Active().Name());
    ASSERT_TRUE(RunUntil([&] { return !PlayerClientRegistry::IsPersistentLoadPendingForScene(first); }));
    server.MoveTo(server.Client(), kNext, standin::EntryOf(server, kNext));
    ASSERT_TRUE(RunUntil([&] { return Scenes::Active().Name() != firstScene; }, 30s));
    ExpectShownAsKept("in the next location");
    RunFor(6s);
    ASSERT_TRUE(RunUntil([&] { return !PlayerClientRegistry::IsPersistentLoadPendingForScene(kNext); }));
    server.MoveTo(server.Client(), first, entry);
    ASSERT_TRUE(RunUntil([&] { return Scenes::Active().Name() == firstScene; }, 30s));
    ExpectShownAsKept("back in the first");

    ASSERT_TRUE(CutAndReconnect());
    ExpectShownAsKept("after a reconnect");
}

}  // namespace
}  // namespace cinder
