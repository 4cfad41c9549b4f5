/*
 * Drives the marker bookkeeping of MarkerManager directly, without a server or a player in the
 * world. The fixture puts a stub window in the static LocalMapMarkerInfo::window and creates one
 * manager, which the tests reach through its Instance. Each test then adds, follows or removes
 * markers by sender, id or key and reads back counts, objects and names. Frames are run between
 * steps where the manager has to notice a destroyed or moved object.
 */
#include "client/maps/marker_manager.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/maps/local_map_marker_info.h"
#include "client/maps/map_symbols.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/templates/template.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// A map window whose markers are the kit's own.
struct Window final : MarkerInfoWindow {
    bool IsGlobalMapOpen() const override { return false; }
    bool WasPlayerMarkerJustClicked() const override { return false; }
    void ShowMapMarkerInfo(std::string_view, std::string_view, std::string_view) override {}
    Asset<Template> MarkerPrefab() const override { return {}; }
};

class Markers : public Play {
protected:
    void SetUp() override {
        RunFrames();
        LocalMapMarkerInfo::window = &window;
        // The client root adds it as it comes into the world; these tests need nothing else of the client.
        Object::Create("Client").Add<MarkerManager>();
        // A fatal failure here keeps the test body from running, which matters because manager()
        // dereferences Instance unchecked.
        ASSERT_TRUE(MarkerManager::Instance);
    }
    void TearDown() override {
        // The static pointer refers to a member of this fixture, so it must be cleared before the
        // fixture dies or the next test would start with a dangling window.
        LocalMapMarkerInfo::window = nullptr;
        Play::TearDown();
    }
    MarkerManager& manager() { return *MarkerManager::Instance; }

    Window window;
};

TEST_F(Markers, NothingIsMadeWithoutTheMapWindow) {
    LocalMapMarkerInfo::window = nullptr;
    manager().UpsertPingMarker("Лис", 1, {1, 2, 0});
    manager().UpsertGraveMarker(5, {0, 0, 0}, {}, "Grave", "", "");
    // False means that no marker was made; with a window present the first call for a key returns
    // true.
    EXPECT_FALSE(manager().UpsertCapturePointMarker(MarkerManager::CapturePointKeyBase + 1, {}, "A", colors::kWhite));
    EXPECT_EQ(manager().PingCount(), 0);
    EXPECT_EQ(manager().GraveCount(), 0);
}

TEST_F(Markers, ASecondPingOfASenderMovesTheFirst) {
    manager().UpsertPingMarker(" ", 1, {1, 2, 0});
    EXPECT_EQ(manager().PingCount(), 0) << "a blank sender pings nothing";
    manager().UpsertPingMarker("Лис", 1, {1, 2, 0});
    Object* first = manager().PingMarker("Лис");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Layer(), 9) << "the map cameras' layer";
    EXPECT_EQ(MarkerManager::FindMarkerSpriteRenderer(*first)->GetSprite(), MapSymbols::Get(MapSymbol::Ping));
    RunFor(1s);
    manager().UpsertPingMarker("Лис", 1, {5, 6, 0});
    EXPECT_EQ(manager().PingMarker("Лис"), first);
    EXPECT_EQ(manager().PingCount(), 1);
    EXPECT_EQ(first->Position2D(), Vec2(5, 6));
    const LocalMapMarkerInfo* info = MarkerManager::GetMarkerInfo(*first);
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->markerTitle.find("Лис"), std::string::npos);

    // Without a local player no scene is known, so the ping of another scene stays; its marker's loss drops it.
    manager().UpsertPingMarker("Сова", 7, {0, 0, 0});
    RunFrames(2);
    EXPECT_EQ(manager().PingCount(), 2);
    // Destroying the object bypasses RemovePingMarker, so the count can fall only because the
    // manager finds the marker gone during the next frames.
    manager().PingMarker("Сова")->Destroy();
    RunFrames(2);
    EXPECT_EQ(manager().PingCount(), 1);
    manager().RemovePingMarker("Лис");
    // Removing a sender who has no ping is harmless.
    manager().RemovePingMarker("Никто");
    EXPECT_EQ(manager().PingCount(), 0);
}

TEST_F(Markers, GroupMatesAreKeptByIdUntilUnfollowed) {
    manager().FollowById(11, {1, 0, 0}, "Ёж");
    manager().FollowById(12, {2, 0, 0}, "");
    manager().SetNameById(12, "Уж");
    EXPECT_EQ(manager().GroupMarker(12)->Name(), "Уж");
    // A destroyed marker is not made again while its id is known.
    manager().GroupMarker(11)->Destroy();
    RunFrames();
    manager().FollowById(11, {1, 0, 0}, "Ёж");
    EXPECT_EQ(manager().GroupMarker(11), nullptr);
    // The id outlives its marker: HasId stays true while GroupMarker gives null, and that is what
    // keeps FollowById from making a new one.
    EXPECT_TRUE(manager().HasId(11));

    const std::vector<uint32_t> none;
    // An empty list keeps nobody, so it also drops id 11, which has no marker left.
    manager().RemoveIdsNotIn(none);
    EXPECT_FALSE(manager().HasId(11));
    EXPECT_FALSE(manager().HasId(12));
    RunFrames();
    // The names were forgotten with them.
    manager().FollowById(12, {2, 0, 0}, "");
    ASSERT_NE(manager().GroupMarker(12), nullptr);
    EXPECT_NE(manager().GroupMarker(12)->Name(), "Уж");
}

TEST_F(Markers, PicksPreferTheLocalPlayerAndTheLaterBossOnATie) {
    // From the origin both markers are 1 away, within the reach of 2, and the local player wins
    // the tie. From x = 0.9 the friend is 0.1 away and the player 1.9, so the nearer one wins.
    // From x = 10 they are 9 and 11 away, so the pick fails and resets its output to null.
    manager().FollowById(3, {1, 0, 0}, "Друг");
    manager().UpsertLocalPlayerMarker({-1, 0, 0}, "Я");
    std::string name;
    Vec3 at;
    Object* picked = nullptr;
    ASSERT_TRUE(manager().TryFindPlayerMarker({0, 0}, 2, name, at, picked));
    EXPECT_EQ(picked, manager().LocalPlayerMarker());
    EXPECT_EQ(at, Vec3(-1, 0, 0));
    ASSERT_TRUE(manager().TryFindPlayerMarker({0.9f, 0}, 2, name, at, picked));
    EXPECT_EQ(name, "Друг");
    EXPECT_FALSE(manager().TryFindPlayerMarker({10, 0}, 2, name, at, picked));
    EXPECT_EQ(picked, nullptr);

    // Both bosses are 1 away from the origin, so the tie goes to the one added second.
    manager().UpsertBossMarker(1, {0, 1, 0}, "Первый");
    manager().UpsertBossMarker(2, {0, -1, 0}, "Второй");
    int32_t boss = 0;
    ASSERT_TRUE(manager().TryFindBossMarker({0, 0}, 2, boss, name, at));
    EXPECT_EQ(boss, 2);
    manager().RemoveBossMarkersNotIn({1});
    ASSERT_TRUE(manager().TryFindBossMarker({0, 0}, 2, boss, name, at));
    EXPECT_EQ(boss, 1);
    // The count of 1 is the friend alone; neither the local player nor the boss is among the ids.
    EXPECT_NE(manager().DebugPlayerMarkerCount().find("idMarkers=1 localPlayer=(-1.0, 0.0, 0.0)"), std::string::npos);
}

TEST_F(Markers, GravesKeepTheirLabelAndGoWhenNotReported) {
    manager().UpsertGraveMarker(4, {0, 0, 0}, {}, "Могила", "Здесь лежит", "1:02");
    // ~4 is -5, so this grave has a key of its own beside 4, and keeping only 4 removes it.
    manager().UpsertGraveMarker(~4, {1, 0, 0}, {}, "Могила друга", "", "");
    Object* own = manager().GraveMarker(4);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(MarkerManager::GetMarkerInfo(*own)->markerDescription, "Здесь лежит");
    EXPECT_EQ(MarkerManager::GetMarkerName(*own), "1:02");
    const std::set<int32_t> keep{4};
    manager().RemoveGraveMarkersNotIn(&keep);
    EXPECT_EQ(manager().GraveCount(), 1);
    // A null set means that nothing is to be kept, so the last grave goes too.
    manager().RemoveGraveMarkersNotIn(nullptr);
    EXPECT_EQ(manager().GraveCount(), 0);
}

TEST_F(Markers, CapturePointsAndFishingSpotsTellWhenTheirMarkerWasMade) {
    const uint32_t point = MarkerManager::CapturePointKeyBase + 3;
    EXPECT_TRUE(manager().UpsertCapturePointMarker(point, {0, 0, 0}, "A", colors::kRed));
    EXPECT_FALSE(manager().UpsertCapturePointMarker(point, {1, 0, 0}, "A", colors::kRed));
    Object* marker = nullptr;
    ASSERT_TRUE(manager().TryGetCapturePointMarkerObject(point, marker));
    ASSERT_TRUE(MarkerManager::capturePointMarkerSprite());
    EXPECT_EQ(MarkerManager::FindMarkerSpriteRenderer(*marker)->GetSprite(), MarkerManager::capturePointMarkerSprite());
    EXPECT_EQ(MarkerManager::ResolveCapturePointMarkerSprite(), MapSymbols::Get(MapSymbol::Capture));
    marker->Destroy();
    RunFrames();
    // Unlike a group mate's marker, a destroyed capture point marker is made anew by the next
    // upsert, and true reports that again.
    EXPECT_TRUE(manager().UpsertCapturePointMarker(point, {1, 0, 0}, "A", colors::kRed));

    const uint32_t pond = MarkerManager::FishingKeyBase + 1;
    EXPECT_TRUE(manager().UpsertFishingMarker(pond, {0, 0, 0}, "Пруд", "Караси", colors::kWhite));
    EXPECT_TRUE(manager().HasFishingMarker(pond));
    manager().RemoveFishingMarker(pond);
    EXPECT_FALSE(manager().HasFishingMarker(pond));
}

TEST_F(Markers, FollowersMoveWithTheirTargetAfterTheFrame) {
    Object& npc = Object::Create("Квестовик");
    npc.SetPosition(Vec3(3, 4, 0));
    Object* marker = manager().Follow(npc, {0, 2.5f, 0});
    ASSERT_NE(marker, nullptr);
    // The marker keeps its offset from the target: 4 + 2.5 gives the 6.5 expected below, once a
    // frame has run.
    npc.SetPosition(Vec3(10, 4, 0));
    RunFrames();
    EXPECT_EQ(marker->Position2D(), Vec2(10, 6.5f));
    EXPECT_EQ(manager().Follow(npc, {0, 2.5f, 0}), marker);
    // A Ref turns false when its object is destroyed, whereas the raw pointer could not be tested
    // after that.
    const Ref<Object> held = marker;
    manager().Unfollow(npc);
    RunFrames();
    EXPECT_FALSE(held) << "the marker went with its follower";
}

}  // namespace
}  // namespace cinder
