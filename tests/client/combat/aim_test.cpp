#include <cmath>

#include "client/combat/attack/attack_button_handler.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/net/tcp_game_client.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// A local player at the origin of an empty meadow, with wolves placed around it.
class Aim : public Play {
protected:
    void SetUp() override {
        RunFrames();
        for (Object& top : Scenes::Active().Roots()) top.SetActive(false);
        client = Object::Create("Client").Add<TcpGameClient>();
        npcs = Object::Create("Npcs").Add<NpcClientRegistry>();
        players = Object::Create("Players").Add<PlayerClientRegistry>();
        Object& me = Object::Create("Me");
        input = me.Add<PlayerInputClient>();
        PlayerView& view = me.Add<PlayerView>();
        players->SetLocalView(&view);
        handler = Object::Create("Attack").Add<AttackButtonHandler>();
        RunFrames();
    }

    /// A wolf `degrees` off the +x axis at `distance` from the player.
    void WolfAt(int32_t id, float degrees, float distance) {
        const float radians = degrees / 57.29578f;
        const Vec2 at = Vec2(std::cos(radians), std::sin(radians)) * distance;
        client->OnNpcFullSnapshot.Raise(NpcFullSnapshotMsg{
            .serverTime = 100,
            .items = std::vector{NpcState{
                .id = id, .pos = at, .kind = 1, .displayName = "Волк", .alive = true, .hpMax = 100, .hp = 100}}});
        RunFrames();
    }

    int32_t Picked(float reach = 7) {
        const auto target = handler->PickTargetAlongDirection({}, {1, 0}, reach, 0);
        return target ? target->Id : 0;
    }

    Ref<TcpGameClient> client;
    Ref<NpcClientRegistry> npcs;
    Ref<PlayerClientRegistry> players;
    Ref<PlayerInputClient> input;
    Ref<AttackButtonHandler> handler;
};

TEST_F(Aim, TheConePicksACreatureWithinThirtyDegreesAndReach) {
    struct Case {
        float degrees;
        float distance;
        bool picked;
    };
    int32_t id = 10;
    for (const Case c : {Case{29, 5, true}, Case{-29, 5, true}, Case{31, 5, false}, Case{0, 7.5f, false}}) {
        // A new creature each time, which a full snapshot places where it stands; it replaces the last one.
        WolfAt(++id, c.degrees, c.distance);
        EXPECT_EQ(Picked() == id, c.picked) << c.degrees << "° at " << c.distance;
    }
}

TEST_F(Aim, OfTwoInTheConeTheOneNearerTheAimWins) {
    WolfAt(1, 20, 3);
    client->OnNpcDelta.Raise(NpcDeltaMsg{
        .serverTime = 100.1,
        .items = std::vector{NpcState{
            .id = 2, .pos = {5, 0.5f}, .kind = 1, .displayName = "Волк", .alive = true, .hpMax = 100, .hp = 100}}});
    RunFrames();
    EXPECT_EQ(Picked(), 2);
}

TEST_F(Aim, ACreatureTooCloseToMeasureIsNeverPicked) {
    WolfAt(7, 0, 0);
    EXPECT_EQ(Picked(), 0);
}

TEST_F(Aim, PlayersOfOnesGroupOrClanAreAllies) {
    struct Case {
        int32_t localGroup;
        const char* localClan;
        int32_t group;
        std::optional<std::string> clan;
        bool ally;
    };
    const Case cases[] = {
        {3, "", 3, std::nullopt, true},    // the same group
        {0, "", 0, std::nullopt, false},   // no group is no group in common
        {0, " Волки ", 5, "волки", true},  // clan names trimmed and compared ignoring case
        {0, "Волки", 5, "  ", false},      // a blank clan never matches
        {2, "Волки", 5, "Медведи", false},
    };
    for (const Case& c : cases) {
        players->groupId = c.localGroup;
        players->clan_name = c.localClan;
        const PlayerPublicInfoState info{
            .connectionId = 9, .groupId = c.group, .pvpEnabled = true, .clan_name = c.clan};
        EXPECT_EQ(AttackButtonHandler::IsFriendlyPvpAlly(players.Get(), info), c.ally)
            << c.localGroup << " " << c.localClan << " / " << c.group << " " << c.clan.value_or("(none)");
        // Outside the capture mode's location, clans alone make no allies there.
        EXPECT_FALSE(AttackButtonHandler::IsCaptureModeClanAlly(players.Get(), info));
    }
}

}  // namespace
}  // namespace cinder
