// The action button, and the marker over what he may use, come and go with the thing at hand: on a phone and by keys.

#include "client/items/corpses/corpse_view.h"
#include "client/outlets/loading_screen_outlet.h"
#include "client/player/downed_ui.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "engine/platform/platform.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/party.h"
#include "tools/standin/features/remains.h"
#include "tools/standin/stand_in.h"

namespace cinder {
namespace {

constexpr int32_t kCamp = 3;
constexpr int32_t kForest = 4;
constexpr int32_t kBirchForestCamp = 10;
/// Far enough from the camp's entry that what lies at his feet there is out of reach of it.
constexpr Vec2 kAwayFromTheEntry{-8, -6};

class UseButton : public Play, public testing::WithParamInterface<bool> {
protected:
    UseButton() { Service<Platform>().isMobile = GetParam(); }

    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        entry = Here();
    }

    static PlayerInputClient& Input() { return *PlayerInputClient::Instance(); }
    static Vec2 Here() { return Input().Owner().Position2D(); }
    static bool Settled(int32_t scene) {
        return HasLocalPlayer() && Scenes::Active().BuildIndex() == scene && !Service<LoadingScreenOutlet>().IsShown();
    }
    bool ButtonShown() { return player.Finds("InteractButton"); }
    static bool MarkerShown() {
        const Object* marker = Scenes::FindObject("InteractionTargetMarker");
        return marker && marker->IsActive();
    }

    /// The server puts him at `spot` of `scene`, and he stands there once the client has followed.
    void MoveTo(int32_t scene, Vec2 spot) {
        const Vec2 at = standin::RoomNear(server, scene, spot);
        const int32_t from = server.Client().character->scene;
        ASSERT_TRUE(RunUntil([&] { return !PlayerClientRegistry::IsPersistentLoadPendingForScene(from); }));
        server.MoveTo(server.Client(), scene, at);
        ASSERT_TRUE(RunUntil([&] { return Settled(scene) && Distance(Here(), at) < 0.3f; }, 30s));
    }
    /// A wolf's corpse at his feet, which his action would search.
    void CorpseAtHisFeet() {
        standin::LeaveCorpse(server, server.Client().character->scene,
                             {.id = ++_lastWolf, .pos = Here() + Vec2(0.4f, 0), .displayName = "Волк", .alive = false});
        ASSERT_TRUE(RunUntil([&] {
            const Object* target = Input().CurrentInteractionObject();
            return target && target->Get<CorpseView>() && ButtonShown() && MarkerShown();
        }));
    }
    /// He dies where he stands, with nothing at hand while he lies dead, and comes back in the camp by the death
    /// panel's button.
    void DieAndRespawn() {
        const int32_t camp = standin::RespawnCampFor(server.Client().character->scene);
        standin::Kill(server, server.Client(), "Волк");
        ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 30s));
        ExpectNothingAtHand("dead beside the corpse");
        player.Click("Respawn");
        ASSERT_TRUE(RunUntil([&] { return !player.Finds("Respawn") && Settled(camp); }, 30s));
        RunFor(1s);
    }
    /// No button, no marker, and nothing for either to point at.
    void ExpectNothingAtHand(std::string_view when) {
        EXPECT_FALSE(ButtonShown()) << when;
        EXPECT_FALSE(MarkerShown()) << when;
        EXPECT_EQ(Input().CurrentInteractionObject(), nullptr) << when;
    }

    Vec2 entry{};
    int32_t _lastWolf = 900;
};

TEST_P(UseButton, GoesWhenHeDiesBesideACorpseAndRespawnsInTheCamp) {
    // Dying in a camp, he comes back in that camp, away from his corpse.
    ASSERT_NO_FATAL_FAILURE(MoveTo(kBirchForestCamp, standin::EntryOf(server, kBirchForestCamp) + kAwayFromTheEntry));
    ASSERT_NO_FATAL_FAILURE(CorpseAtHisFeet());
    ASSERT_NO_FATAL_FAILURE(DieAndRespawn());
    ExpectNothingAtHand("respawned in the same location");

    ASSERT_NO_FATAL_FAILURE(MoveTo(kForest, standin::EntryOf(server, kForest)));
    ASSERT_NO_FATAL_FAILURE(CorpseAtHisFeet());
    ASSERT_NO_FATAL_FAILURE(DieAndRespawn());
    ExpectNothingAtHand("respawned from another location");
}

TEST_P(UseButton, GoesWhenTheServerMovesHimAwayFromACorpse) {
    ASSERT_NO_FATAL_FAILURE(MoveTo(kCamp, entry + kAwayFromTheEntry));
    ASSERT_NO_FATAL_FAILURE(CorpseAtHisFeet());
    ASSERT_NO_FATAL_FAILURE(MoveTo(kCamp, entry));
    ExpectNothingAtHand("moved within the location");

    ASSERT_NO_FATAL_FAILURE(MoveTo(kCamp, entry + kAwayFromTheEntry));
    ASSERT_NO_FATAL_FAILURE(CorpseAtHisFeet());
    ASSERT_NO_FATAL_FAILURE(MoveTo(kForest, standin::EntryOf(server, kForest)));
    ExpectNothingAtHand("moved to another location");
}

TEST_P(UseButton, OffersNoCorpseToAPlayerLyingDownedBesideIt) {
    ASSERT_NO_FATAL_FAILURE(MoveTo(kCamp, entry + kAwayFromTheEntry));
    ASSERT_NO_FATAL_FAILURE(CorpseAtHisFeet());
    standin::DownPlayer(server, server.Client(), "Волк");
    ASSERT_TRUE(RunUntil([] { return DownedUI::IsLocalPlayerDowned(); }, 30s));
    RunFor(1s);
    ExpectNothingAtHand("downed beside the corpse");
}

INSTANTIATE_TEST_SUITE_P(Controls, UseButton, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Touch" : "Keys"; });

}  // namespace
}  // namespace cinder
