/*
 * Checks how corpse messages from the server become views on the client, and when those views go
 * away again. Most tests send states through the fixture, then compare the client registry's state
 * and view for an id, which can differ: a state may be held while its view is absent or still
 * waits for a pack to load. The seasonal tests also cover the choice of look by creature name and
 * a fall animation timed by the server clock.
 */
#include "client/items/corpses/corpse_registry.h"

#include <limits>

#include "client/combat/npcs/remote_npc_prefabs.h"
#include "client/items/corpses/npc_death_facing_cache.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "tests/client/items/corpses/remains_test.h"

namespace cinder {
namespace {

TEST_F(Remains, ADeadWolfLeavesACorpseThatFacesAsTheWolfDidAndIsUsableWhileItHasLoot) {
    std::vector<int32_t> updated;
    corpses->OnCorpseUpdated.Subscribe([&](int32_t id, const CorpseState&) { updated.push_back(id); });
    // Two creatures died near where the corpse appears; the nearer one, facing left, is the corpse's.
    NpcDeathFacingCache::Register({6.5f, 5}, 1);
    // This one is 0.5 from the corpse at (5, 5.5), the other about 1.58, so the facing of -1 wins
    // and shows below as a negative x scale.
    NpcDeathFacingCache::Register({5, 5}, -1);

    SendCorpses({Corpse(7, {5, 5.5f}, ThreeStacks())});
    CorpseView* view = ViewOf(7);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Owner().Name(), "Труп_волка");  // Found in the creatures' folder below the corpses.
    EXPECT_LT(view->Owner().LocalScale().x, 0);
    EXPECT_EQ(view->Owner().Position2D(), Vec2(5, 5.5f));
    ASSERT_TRUE(view->interactionTrigger);
    EXPECT_TRUE(view->interactionTrigger->IsActiveSelf());
    EXPECT_EQ(updated, std::vector<int32_t>{7});

    // Emptied, it can no longer be searched, but lies until the server takes it away.
    std::vector<CorpseLootSlot> emptied = ThreeStacks();
    for (CorpseLootSlot& slot : emptied) slot.amount = 0;
    CorpseState looted = Corpse(7, {5, 5.5f}, emptied);
    looted.loot->clear();
    SendCorpses({looted});
    EXPECT_EQ(ViewOf(7), view);
    EXPECT_FALSE(view->interactionTrigger->IsActiveSelf());
    EXPECT_FALSE(CorpseView::HasLoot(view->State.loot));
}

// Corpse 1 lies exactly where a facing was registered, but 2.5 seconds earlier; corpse 2 comes in
// time, but 3 units from the newer one. Both therefore keep a positive x scale, and the extra
// second shows that no facing is applied later.
TEST_F(Remains, ACorpseFindsNoFacingFromLongAgoOrFarAwayAndKeepsItsOwn) {
    NpcDeathFacingCache::Register({0, 0}, -1);
    RunFor(2500ms);
    NpcDeathFacingCache::Register({10, 0}, -1);
    SendCorpses({Corpse(1, {0, 0}, ThreeStacks()), Corpse(2, {13, 0}, ThreeStacks())});
    RunFor(1s);
    EXPECT_GT(ViewOf(1)->Owner().LocalScale().x, 0);
    EXPECT_GT(ViewOf(2)->Owner().LocalScale().x, 0);
}

TEST_F(Remains, CorpsesLeaveByDeltaOrSnapshotAndEachRemovalIsToldOnce) {
    std::vector<int32_t> removed;
    corpses->OnCorpseRemoved.Subscribe([&](int32_t id) { removed.push_back(id); });
    SendCorpses({Corpse(1, {0, 0}, ThreeStacks()), Corpse(2, {3, 0}, ThreeStacks()), Corpse(3, {6, 0}, {})});

    CorpseState gone = Corpse(1, {0, 0}, {});
    // A destroy time of 0 in a delta takes the corpse away. The same state under the unknown id 99
    // must not raise a removal event.
    gone.destroyTime = 0;
    CorpseState unknown = gone;
    unknown.id = 99;
    SendCorpses({gone, unknown});
    EXPECT_EQ(removed, std::vector<int32_t>{1});
    EXPECT_FALSE(ViewOf(1));
    EXPECT_FALSE(corpses->Find(1));
    EXPECT_FALSE(CorpseRegistry::Instance().Corpses().contains(1));

    // A full snapshot removes whatever it does not list: corpse 2 goes, corpse 3 stays although it
    // has no loot, and corpse 1 is not reported a second time.
    server.Client().Send(CorpseFullSnapshotMsg{.serverTime = 10, .items = std::vector{Corpse(3, {6, 0}, {})}});
    RunFrames(2);
    EXPECT_EQ(removed, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(ViewOf(3));

    // A snapshot without a list counts as an empty one, so the last corpse is removed and reported
    // too.
    server.Client().Send(CorpseFullSnapshotMsg{.serverTime = 10, .items = std::nullopt});
    RunFrames(2);
    EXPECT_EQ(removed, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(corpses->Views().empty());
    EXPECT_TRUE(CorpseRegistry::Instance().Corpses().empty());
}

TEST_F(Remains, ACorpseWithoutATemplateKeepsItsStateAndOneWithoutALookIsInvisible) {
    SendCorpses({Corpse(4, {0, 0}, ThreeStacks(), "Prefabs/Трупы/Нигде")});
    EXPECT_TRUE(TakeError("No fallback corpseViewPrefab for corpseId=4"));
    EXPECT_EQ(TakeWarnings(),
              std::vector<std::string>{"[CorpseClient] prefab not found for viewPath='Prefabs/Трупы/Нигде', "
                                       "corpseId=4. Using fallback prefab."});
    EXPECT_TRUE(corpses->Find(4));
    EXPECT_FALSE(ViewOf(4));

    // An empty path is not an error, unlike the unknown one above: the corpse gets a view, but on
    // an inactive object named after its id.
    SendCorpses({Corpse(5, {2, 0}, ThreeStacks(), "")});
    CorpseView* hidden = ViewOf(5);
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->Owner().Name(), "InvisibleCorpse_5");
    EXPECT_FALSE(hidden->Owner().IsActiveSelf());
}

TEST_F(Remains, ALostConnectionTakesEveryCorpseAndBushAway) {
    SendCorpses({Corpse(1, {0, 0}, ThreeStacks())});
    server.Client().Send(
        BushFullSnapshotMsg{.serverTime = 1, .items = std::vector<BushState>{{.id = 1, .hasBerries = true}}});
    RunFrames(2);
    ASSERT_TRUE(ViewOf(1) && bushes->Find(1));
    server.MainServer().Stop();
    // The client notices the closed connection only after a while, so the test waits for that
    // before giving the registries two frames to clear.
    ASSERT_TRUE(RunUntil([] { return !TcpGameClient::Instatnce->IsConnected(); }));
    RunFrames(2);
    EXPECT_FALSE(corpses->Find(1));
    EXPECT_TRUE(corpses->Views().empty());
    EXPECT_FALSE(bushes->Find(1));
}

TEST(CorpseLooks, TheSharedCorpsesOfSeasonalCreaturesTakeTheirOwnLook) {
    const NpcCatalogEntry* seasonal = NpcCatalog::Get(59);
    ASSERT_TRUE(seasonal && SeasonalEventCatalog::IsSeasonalNpcKind(59));
    const struct {
        // The look depends on both path and name: a seasonal name replaces the shared corpses'
        // paths, while an ordinary name, a path in another folder or an empty path leaves the path
        // unchanged.
        std::string viewPath, npcName, look;
    } cases[] = {
        {"Prefabs/Трупы/Труп_Трупоеда", seasonal->displayName, "Prefabs/Трупы/Сезонные/Npc_59"},
        {"Prefabs/Трупы/Труп_волка", seasonal->displayName, "Prefabs/Трупы/Сезонные/Npc_59"},
        {"Prefabs/Трупы/Труп_волка", "Волк", "Prefabs/Трупы/Труп_волка"},
        {"Prefabs/Трупы/Другое/Ящик", seasonal->displayName, "Prefabs/Трупы/Другое/Ящик"},
        {"", seasonal->displayName, ""},
    };
    for (const auto& [viewPath, npcName, look] : cases) {
        EXPECT_EQ(CorpseClientRegistry::ResolveViewPath({.npcName = npcName, .viewPath = viewPath}), look) << viewPath;
    }
}

TEST_F(Remains, ASeasonalCorpseShowsOnceItsCreaturesPackHasLoaded) {
    const std::string name = NpcCatalog::Get(59)->displayName;
    CorpseState corpse = Corpse(8, {0, 0}, ThreeStacks(), "Prefabs/Трупы/Труп_Трупоеда", name);
    SendCorpses({corpse});
    // The repeated message may arrive while the pack is still loading; the state must be there at
    // once, and the view must still appear afterwards.
    SendCorpses({corpse});
    EXPECT_TRUE(corpses->Find(8));
    ASSERT_TRUE(RunUntil([&] { return ViewOf(8) != nullptr; }, 30s));
    EXPECT_EQ(ViewOf(8)->Owner().Name(), "Npc_59");

    // A corpse of the same pack, now loaded, shows at once.
    CorpseState next = corpse;
    next.id = 9;
    SendCorpses({next});
    EXPECT_TRUE(ViewOf(9));
}

TEST_F(Remains, ASeasonalCorpseSeenLateShowsItsFallAsFarOnAsTheServerClockSays) {
    const std::string name = NpcCatalog::Get(59)->displayName;
    const auto corpse = [&](int32_t id, double spawnTime) {
        CorpseState state =
            Corpse(id, {4.0f * static_cast<float>(id), 0}, ThreeStacks(), "Prefabs/Трупы/Труп_Трупоеда", name);
        state.spawnTime = spawnTime;
        return state;
    };
    // The pack first, so that the corpses below are made at once, at the server time of their message.
    SendCorpses({corpse(1, 10)});
    ASSERT_TRUE(RunUntil([&] { return ViewOf(1) != nullptr; }, 30s));

    // Each corpse is made at server time 10: one that falls just then, one half-way through its 1.2-second fall, and
    // one that has lain for seconds.
    SendCorpses({corpse(2, 10), corpse(3, 9.4), corpse(4, 5)}, 10);
    const auto torsoHeight = [&](int32_t id) {
        CorpseView* view = ViewOf(id);
        const Object* torso = view ? view->Owner().FindDeep("Туловище") : nullptr;
        // NaN fails every comparison below, so a missing view or torso cannot pass as a height.
        return torso ? torso->LocalPosition().y : std::numeric_limits<float>::quiet_NaN();
    };
    // Read before more time is run. At server time 10 the spawn times 10, 9.4 and 5 give ages of
    // 0, 0.6 and 5 seconds, so the torsos must stand in descending order.
    const float falling = torsoHeight(2), halfway = torsoHeight(3), lying = torsoHeight(4);
    EXPECT_GT(falling, halfway);
    EXPECT_GT(halfway, lying);
    // Longer than the whole 1.2-second fall, so corpses 2 and 3 must now lie as low as corpse 4
    // did from the start.
    RunFor(2s);
    EXPECT_NEAR(torsoHeight(2), lying, 1e-4f) << "every fall ends on the ground";
    EXPECT_NEAR(torsoHeight(3), lying, 1e-4f);
}

TEST_F(Remains, ACorpseWhosePackArrivesAfterAClearIsNotShown) {
    // Uses kind 62, whose pack the tests above do not ask for. The pack has to be still loading
    // when the corpse arrives, or the view would be made before the clear.
    CorpseState corpse = Corpse(8, {0, 0}, ThreeStacks(), "Prefabs/Трупы/Труп_волка", NpcCatalog::Get(62)->displayName);
    SendCorpses({corpse});
    corpses->ClearAll();
    // Sent after the clear to show that the registry still accepts corpses and that only the
    // cleared one stays away.
    SendCorpses({Corpse(1, {4, 0}, ThreeStacks())});
    ASSERT_TRUE(RunUntil([] { return RemoteNpcPrefabs::Ready(RemoteNpcPrefabs::PackForKind(62)); }, 30s));
    // Gives a view that was waiting for the pack the chance to appear, without which its absence
    // would prove little.
    RunFrames(2);
    EXPECT_FALSE(corpses->Find(8));
    EXPECT_FALSE(ViewOf(8));
    EXPECT_TRUE(ViewOf(1));
}

}  // namespace
}  // namespace cinder
