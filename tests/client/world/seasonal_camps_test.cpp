/*
 * Checks the scenes of the seasonal events and the people in them. Three tests put their questions
 * straight to the standin functions: where a player enters, where one can walk and who stands
 * where. The other two bring a player into the forest first, then look at the names sent to an
 * English client and at the picture drawn after a change of scene. Most scene ids come from
 * SeasonalEventCatalog, so a new event is covered by the loops without further work.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "client/net/tcp_game_client.h"
#include "client/player/view/player_view.h"
#include "engine/platform/platform.h"
#include "engine/render/render_pipeline.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/protocol/messages/building/fortification.h"
#include "tests/support/common/cyrillic.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/character_settings.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/peaceful_npcs.h"
#include "tools/standin/features/seasonal_events.h"

namespace cinder {
namespace {

/// The share of the screen's middle, around the player, that is as dark as the empty background.
float DarkShare(const Bitmap& shot) {
    int dark = 0;
    int all = 0;
    // Samples every fourth pixel both ways in the middle half of each side: a 1280 x 720 picture
    // gives 160 x 90 = 14400 samples.
    for (int y = shot.height / 4; y < shot.height * 3 / 4; y += 4) {
        for (int x = shot.width / 4; x < shot.width * 3 / 4; x += 4) {
            const uint8_t* pixel = shot.At(x, y);
            // The brightest channel decides, so a deep blue of (10, 20, 60) does not count as
            // dark.
            dark += std::max({pixel[0], pixel[1], pixel[2]}) < 56 ? 1 : 0;
            ++all;
        }
    }
    // The casts keep the fraction: 3600 dark samples of 14400 give 0.25, where integers would give
    // 0.
    return static_cast<float>(dark) / static_cast<float>(all);
}

/// A player in the birch forest who goes to the seasonal events' scenes, whose content the game downloads.
class SeasonalCamps : public Play {
protected:
    // ASSERT_TRUE needs a void function and returns from this one only, so after a failure here
    // the calling test still goes on.
    void EnterForest() {
        ASSERT_TRUE(PlayAs());
        ASSERT_TRUE(SettleIn(3));
    }

    // Looks at the root objects only and returns null when none bears the name, which the drawing
    // test takes as content that has not arrived.
    static Object* EntryOfActiveScene() {
        for (Object& root : Scenes::Active().Roots()) {
            if (root.Name() == "Вход") return &root;
        }
        return nullptr;
    }
};

TEST_F(SeasonalCamps, EveryEventSceneIsEnteredAtItsEntryAndWalkedOnItsGrid) {
    RunFrames();
    for (const SeasonalEventDefinition& event : SeasonalEventCatalog::All()) {
        for (const int32_t scene : {event.SafeSceneId, event.WildSceneId}) {
            const Vec2 entry = standin::EntryOf(server, scene);
            // A zero position stands for a scene without an entry.
            EXPECT_NE(entry, Vec2(0)) << scene;
            // Off the grid nobody walks, and from the entry somebody does.
            EXPECT_EQ(standin::WalkOnGround(server, scene, entry, {500, 0}), entry) << scene;
            // A refused step gives the starting point back unchanged. One open side is enough,
            // since props may stand on the others.
            bool moves = false;
            for (const Vec2& step : {Vec2(0.3f, 0), Vec2(-0.3f, 0), Vec2(0, 0.3f), Vec2(0, -0.3f)})
                moves = moves || standin::WalkOnGround(server, scene, entry, step) != entry;
            EXPECT_TRUE(moves) << scene;
        }
    }
}

TEST_F(SeasonalCamps, EveryEventsFolkStandOnOpenGroundApartFromEachOtherAndTheEntry) {
    RunFrames();
    for (const SeasonalEventDefinition& event : SeasonalEventCatalog::All()) {
        for (const int32_t scene : {event.SafeSceneId, event.WildSceneId}) {
            const Vec2 entry = standin::EntryOf(server, scene);
            const auto npcs = standin::PeacefulNpcsOf(server, scene, entry).npcs;
            // Holds both ways: the wild scene must have no folk, and the safe scene must have
            // some.
            EXPECT_EQ(npcs.empty(), scene == event.WildSceneId) << scene;
            for (size_t k = 0; k < npcs.size(); ++k) {
                const Vec2 at(npcs[k].x, npcs[k].y);
                // Neither in a prop nor pressed against one: the ground a step away on every side is open too.
                for (const Vec2& step : {Vec2(0), Vec2(0.4f, 0), Vec2(-0.4f, 0), Vec2(0, 0.25f), Vec2(0, -0.25f)})
                    EXPECT_TRUE(standin::IsStandable(server, scene, at + step)) << scene << " " << npcs[k].characterId;
                EXPECT_GT(Distance(at, entry), 1.4f) << scene << " " << npcs[k].characterId;
                EXPECT_LT(Distance(at, entry), 12.0f) << scene << " " << npcs[k].characterId;
                // Looking only at those before k compares each pair once: for three people, 1 with
                // 0, then 2 with 0 and 1.
                for (size_t other = 0; other < k; ++other)
                    EXPECT_GT(Distance(at, Vec2(npcs[other].x, npcs[other].y)), 1.4f) << scene;
            }
        }
    }
}

TEST_F(SeasonalCamps, TheGatekeepersOfTheEventsThatRunWaitInTheBirchForestCampAlone) {
    RunFrames();
    constexpr int32_t kBirchForestCamp = 10;
    constexpr int32_t kJanuary = 1;
    constexpr int32_t kDecember = 12;
    // A reference into the server's state, indexed by the month's number, so a change made here
    // shows in the next PeacefulNpcsOf call.
    auto& on = server.State<standin::SeasonalEvents>().on;
    const auto gatekeepersIn = [&](int32_t scene) {
        std::vector<std::string> keys;
        for (const auto& npc : standin::PeacefulNpcsOf(server, scene, standin::EntryOf(server, scene)).npcs) {
            if (npc.characterId.ends_with("Gatekeeper")) keys.push_back(npc.characterId);
        }
        return keys;
    };
    const auto expectEverywhere = [&](const std::vector<std::string>& inTheCamp) {
        for (int32_t scene = 0; scene < 100; ++scene) {
            // Ids without a scene definition are skipped, so gaps in the numbering do no harm.
            if (!Scenes::FindDefinition(scene)) continue;
            EXPECT_EQ(gatekeepersIn(scene), scene == kBirchForestCamp ? inTheCamp : std::vector<std::string>{})
                << scene;
        }
    };

    // Before an event is switched on, the camp must have no gatekeepers either.
    expectEverywhere({});
    on[kDecember] = on[kJanuary] = true;
    // Vectors compare element by element, so the two must also come in this order.
    expectEverywhere({"NewYearGatekeeper", "ChristmasGatekeeper"});

    // With every event on, all twelve stand on open ground, clear of each other and of the camp's own people.
    on.fill(true);
    const auto npcs = standin::PeacefulNpcsOf(server, kBirchForestCamp, {}).npcs;
    // One gatekeeper for each event of the catalog, so a new event without one fails here.
    EXPECT_EQ(gatekeepersIn(kBirchForestCamp).size(), SeasonalEventCatalog::All().size());
    for (size_t k = 0; k < npcs.size(); ++k) {
        const Vec2 at(npcs[k].x, npcs[k].y);
        if (!npcs[k].characterId.ends_with("Gatekeeper")) continue;
        EXPECT_TRUE(standin::IsStandable(server, kBirchForestCamp, at)) << npcs[k].characterId;
        // Runs over everybody, not just those before k: the outer loop skips the camp's own
        // people, so a gatekeeper must be measured against those listed after it as well.
        for (size_t other = 0; other < npcs.size(); ++other) {
            if (other != k) EXPECT_GT(Distance(at, Vec2(npcs[other].x, npcs[other].y)), 1.4f) << npcs[k].characterId;
        }
    }
}

// The people whom the stand-in sets down and who are no players bear English names for a client that reads English.
TEST_F(SeasonalCamps, AnEnglishClientReadsTheFolkAndTheHiredFighterByTheirEnglishNames) {
    Service<Platform>().language = "en";
    EnterForest();
    standin::Character& character = *server.Client().character;
    // The server side does not know the language at once, and names asked for too early could
    // still be in Russian.
    ASSERT_TRUE(RunUntil([&] { return standin::ReadsEnglish(character); }));
    std::vector<std::string> names;
    TcpGameClient& client = *TcpGameClient::Instatnce;
    // Subscribed before the request goes out, so that the answer cannot be missed.
    client.OnAllyNpcFullSnapshot.Subscribe([&](const AllyNpcFullSnapshotMsg& snapshot) {
        for (const AllyNpcState& ally : snapshot.items.value_or(std::vector<AllyNpcState>{}))
            names.push_back(ally.displayName);
    });
    server.Deliver(server.Client(), MessageId::AllyNpcSnapshotRequestMsg);
    // Only the snapshot can have filled the list by now. Were the folk added first, this wait
    // would end at once and prove nothing.
    ASSERT_TRUE(RunUntil([&] { return !names.empty(); }));
    server.State<standin::SeasonalEvents>().on.fill(true);
    constexpr int32_t kBirchForestCamp = 10;
    std::vector<int32_t> scenes{kBirchForestCamp};
    for (const SeasonalEventDefinition& event : SeasonalEventCatalog::All()) scenes.push_back(event.SafeSceneId);
    for (const int32_t scene : scenes) {
        // Passing the character lets the names come in that player's language.
        for (const auto& npc : standin::PeacefulNpcsOf(server, scene, {}, &character).npcs) names.push_back(npc.name);
    }
    // These three make sure that both sources gave names; the loop below would pass on an empty
    // list.
    EXPECT_NE(std::ranges::find(names, "Mercenary"), names.end());
    EXPECT_NE(std::ranges::find(names, "Gatekeeper"), names.end());
    EXPECT_NE(std::ranges::find(names, "Festival Chief"), names.end());
    // The turrets are named as the item is, which the client names in the player's language.
    for (const std::string& name : names) EXPECT_TRUE(!HasCyrillic(name) || client.GetItem(name)) << name;
}

TEST_F(SeasonalCamps, TheChristmasAndNewYearScenesAreDrawnAroundTheArrivingPlayer) {
    EnterForest();
    // The Christmas wilds come from the pack that the camp has already mounted.
    for (const int32_t scene : {62, 63, 40}) {
        // Each pass leaves from the scene that the one before reached, so the camp, 62, is entered
        // before the wilds, 63.
        TcpGameClient::Instatnce->SendMapScene(scene);
        ASSERT_TRUE(SettleIn(scene, 60s)) << scene;
        RunFor(1s);

        const Object* entry = EntryOfActiveScene();
        ASSERT_NE(entry, nullptr) << scene << ": the downloaded content is in the scene";
        const Vec2 at = Here();
        EXPECT_LT(Distance(at, entry->Position2D()), 1.0f) << scene;
        // Fewer than a quarter of the samples may be dark, which leaves room for shadows and dark
        // props but not for a missing ground.
        EXPECT_LT(DarkShare(Service<RenderPipeline>().Capture()), 0.25f) << scene << ": the ground is drawn";
    }
}

}  // namespace
}  // namespace cinder
