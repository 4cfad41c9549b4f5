#include <gmock/gmock.h>

#include "client/building/stations/scene_transition_spawner.h"
#include "client/maps/local_map_marker_info.h"
#include "client/shell/localization/localization_manager.h"
#include "client/world/interaction/perehod_scens.h"
#include "engine/physics/colliders.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The location's ways out as the server lists them, against the stand-in.
class SceneTransitions : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(RunUntil(
            [] { return SceneTransitionSpawner::Instance && !SceneTransitionSpawner::Instance->HasPending(); }, 5s));
        RunFor(0.5s);
        for (const Object& root : Scenes::Active().Roots()) {
            for (PerehodScens* zone : root.FindAllInChildren<PerehodScens>(Include::Inactive)) zones.push_back(zone);
        }
        ASSERT_GE(zones.size(), 1u);
    }
    void Send(std::vector<SceneTransitionEntry> entries) {
        server.Client().Send(SceneTransitionSnapshotMsg{.sceneId = Scenes::Active().BuildIndex(), .zones = entries});
        RunFrames(2);
    }
    std::vector<PerehodScens*> zones;
};

TEST_F(SceneTransitions, TheNearestAuthoredZoneIsMovedOnceOthersAreMadeAndAZoneLeftOutGoesBackAsItWas) {
    PerehodScens& authored = *zones.front();
    const Vec2 home = authored.Owner().Position2D();
    const Vec2 size = authored.Owner().Get<BoxCollider>()->Size();
    const SceneTransitionEntry moved{.id = 1,
                                     .toScene = authored.scenId,
                                     .name = "Дальний лес",
                                     .x = home.x + 1,
                                     .y = home.y,
                                     .w = size.x * 2,
                                     .h = size.y,
                                     .sceneX = home.x,
                                     .sceneY = home.y,
                                     .sceneW = size.x,
                                     .sceneH = size.y};
    const SceneTransitionEntry made{.id = 9, .toScene = 12, .x = home.x - 6, .y = home.y, .w = 2, .h = 3};
    for (int twice = 0; twice < 2; ++twice) Send({moved, made});
    EXPECT_EQ(authored.Owner().Position2D(), home + Vec2(1, 0));
    EXPECT_EQ(authored.Owner().Get<BoxCollider>()->Size(), Vec2(size.x * 2, size.y));
    EXPECT_EQ(authored.nameScene, "Дальний лес");
    Object* created = Scenes::FindObject("Переход [сервер #9] → 12");
    ASSERT_TRUE(created);
    EXPECT_EQ(created->Get<BoxCollider>()->Size(), Vec2(2, 3));
    ASSERT_TRUE(created->Get<SceneTransitionMark>()->exitMarker);
    const LocalMapMarkerInfo& exit = *created->Get<SceneTransitionMark>()->exitMarker;
    EXPECT_TRUE(exit.liveExit);
    // The map writes under the arch where it leads, so that a newcomer can tell the way to the camp from the others,
    // and writes it again in a new language. This departs from the rule as written, which gave the name only to the
    // marker's own name text: the exit's marker is named by its world label, as the map's other markers are.
    const MarkerLabel* name = exit.Owner().FindInChildren<MarkerLabel>(Include::Inactive);
    ASSERT_TRUE(name);
    EXPECT_EQ(exit.markerDescription, "Лагерь в городе");
    EXPECT_EQ(name->GetName(), exit.markerDescription);
    LocalizationManager::SetLanguage("en");
    RunFrames();
    EXPECT_EQ(name->GetName(), "City Camp");
    EXPECT_EQ(exit.markerDescription, "City Camp");
    for (size_t i = 1; i < zones.size(); ++i) EXPECT_FALSE(zones[i]->Owner().IsActiveSelf());

    // Left out, the made zone goes and the authored one is switched off where and as large as it was authored, so
    // that a later list adopts it afresh. This departs from the rule as written, which kept it moved.
    Send({});
    EXPECT_FALSE(Scenes::FindObject("Переход [сервер #9] → 12", Include::Inactive));
    EXPECT_FALSE(authored.Owner().IsActiveSelf());
    EXPECT_EQ(authored.Owner().Position2D(), home);
    EXPECT_EQ(authored.Owner().Get<BoxCollider>()->Size(), size);
    Send({moved});
    EXPECT_EQ(authored.Owner().Position2D(), home + Vec2(1, 0));
}

TEST_F(SceneTransitions, AListForASceneThatHasNotLoadedWaitsForIt) {
    server.Client().Send(SceneTransitionSnapshotMsg{.sceneId = 77, .zones = {{.id = 1, .toScene = 3}}});
    RunFrames(2);
    EXPECT_TRUE(SceneTransitionSpawner::Instance->HasPending());
}

}  // namespace
}  // namespace cinder
