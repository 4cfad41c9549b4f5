#include <optional>
#include <string>
#include <vector>

#include "client/combat/allies/ally_npc_client_registry.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/maps/mini_map_hud.h"
#include "client/modes/defense/defense_client_controller.h"
#include "client/net/tcp_game_client.h"
#include "client/player/downed_ui.h"
#include "client/player/player_client_registry.h"
#include "client/shell/localization/l.h"
#include "engine/scene/scenes.h"
#include "shared/protocol/messages/building/fortification.h"
#include "shared/protocol/messages/modes/defense_capture.h"
#include "tests/play/screen.h"
#include "tools/standin/accounts.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/defense.h"
#include "tools/standin/features/groups.h"
#include "tools/standin/features/health.h"
#include "tools/standin/peer.h"

namespace cinder {
namespace {

/// A player in the first camp in one group with the wounded stranger, who lies downed beside the camp's entry.
class Mates : public AreaPlay {
protected:
    void SetUp() override {
        AreaPlay::SetUp();
        server.TokenFor("Путник");
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
        ASSERT_TRUE(RunUntil(Playing, 10s));
        standin::GroupWith(server, server.Client(), "Раненый");
        RunFor(0.5s);
    }
    bool Shown(std::string_view address) { return player.Finds(address) && player.Find(address).IsActive(); }
};

// Out of the group's defense for a while, he watches his mate, and the minimap shows the mate's surroundings, as the
// screen does, where it stood empty: it follows the one whom the camera follows while he has no figure of his own to
// steer. This departs from the rule that the minimap is hidden while there is no local player's input.
TEST_P(Mates, OutOfTheDefensesFightHeSeesTheMinimapAboutTheMateHeWatches) {
    ASSERT_TRUE(RunUntil(MiniMapHud::IsShowing, 5s));
    Press("ModesButton");
    Press("ModeDefense");
    Press("ModeFormat1");
    Press("ModeLaunch");
    ASSERT_TRUE(RunUntil([] { return DefenseClientController::IsDefenseActive(); }, 15s));
    ASSERT_TRUE(RunUntil([&] { return !LivingCreaturesButTheBoss().empty(); }, 20s));
    ASSERT_TRUE(FireUntil([&] { return player.Sees(L::T("defense.floor_wave_capped", 1, 2, 5)); }, 60s));
    ASSERT_TRUE(RunUntil([&] { return Shown("DefenseSpectator"); }, 5s));
    const PlayerClientRegistry& registry = *PlayerClientRegistry::Instance;
    EXPECT_TRUE(RunUntil([&] { return registry.IsDefenseSpectating() && MiniMapHud::IsShowing(); }, 2s));
    Look("watching");
}

// Killed beside his downed mate, he respawns in the camp of another location, and on his way there he is offered no
// revive of the mate whom he leaves behind: the prompt, which came up in the frames between his getting up and the
// camp's coming, waits until he stands in a location and stays away in the camp, where nobody lies downed. This
// departs from the rule that any living player with a figure is offered the nearest downed mate: not while a change of
// location is under way.
TEST_P(Mates, RespawnedInTheCampHeIsNotOfferedToReviveTheMateHeLeavesBehind) {
    const auto prompted = [] { return DownedUI::Existing() && DownedUI::Existing()->IsAllyShown(); };
    ASSERT_TRUE(RunUntil(prompted, 5s));
    standin::Bite(server, server.Client(), "Волк", 1000);
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 45s));
    const int32_t camp = standin::RespawnCampFor(standin::kFirstScene);
    ASSERT_NE(camp, standin::kFirstScene);
    Press("Respawn");
    int promptedOnTheWay = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (prompted()) ++promptedOnTheWay;
            return SettledIn(camp);
        },
        30s));
    EXPECT_EQ(promptedOnTheWay, 0) << "frames in which the mate left behind was offered";
    RunFor(1s);
    EXPECT_FALSE(prompted()) << "nobody lies downed in the camp";
    Look("respawned");
}

// A second player comes into the camp after him and its turrets and hired fighter stay on his side too, where they went
// over to the newcomer, whose client had asked for them last: he saw their ranges red, and his fire went at them.
TEST_P(Mates, TheCampsAlliesStayOnHisSideWhenAnotherPlayerComesIn) {
    const PlayerClientRegistry& registry = *PlayerClientRegistry::Instance;
    const auto allOwn = [&] {
        int own = 0;
        int all = 0;
        AllyNpcClientRegistry::Instance->ForEachView([&](int32_t, const AllyNpcView& ally) {
            ++all;
            if (ally.OwnerConnId == registry.LocalConnectionId) ++own;
        });
        return all >= 3 && own == all;
    };
    ASSERT_TRUE(RunUntil(allOwn, 5s));
    standin::Peer& fox = server.AddBot("Лис", standin::kFirstScene, Here() + Vec2(2, 0));
    std::vector<AllyNpcFullSnapshotMsg> foxSees;
    fox.tap = [&foxSees](MessageId id, PayloadView payload) {
        if (id == AllyNpcFullSnapshotMsg::kId) foxSees.push_back(MessageCodec::Unpack<AllyNpcFullSnapshotMsg>(payload));
    };
    server.Deliver(fox, MessageId::AllyNpcSnapshotRequestMsg);
    ASSERT_EQ(foxSees.size(), 1u);
    ASSERT_TRUE(foxSees[0].items);
    for (const AllyNpcState& ally : *foxSees[0].items) EXPECT_EQ(ally.ownerConnId, fox.Id()) << ally.displayName;
    RunFor(1s);
    EXPECT_TRUE(allOwn()) << "the camp's allies went over to the newcomer";
}

// In the group's defense his mate kills every enemy of every wave while he fires nothing: his result tells that he
// dealt no damage, where it told his mate's, and his mate's tells the damage of all the kills.
TEST_P(Mates, InTheGroupsDefenseWhereHisMateKillsEveryEnemyHisResultTellsNoDamageDealt) {
    standin::Peer& fox = server.AddBot("Лис", server.Client().character->scene, Here() + Vec2(2, 0));
    std::optional<DefenseMatchEndedMsg> foxsResult;
    fox.tap = [&foxsResult](MessageId id, PayloadView payload) {
        if (id == DefenseMatchEndedMsg::kId && !foxsResult) {
            foxsResult = MessageCodec::Unpack<DefenseMatchEndedMsg>(payload);
        }
    };
    standin::GroupWith(server, server.Client(), "Лис");
    RunFor(0.5s);
    Press("ModesButton");
    Press("ModeDefense");
    Press("ModeFormat1");
    Press("ModeLaunch");
    ASSERT_TRUE(RunUntil([] { return DefenseClientController::IsDefenseActive(); }, 15s));
    const int32_t scene = server.Client().character->scene;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const int32_t enemy : standin::DefenseWaveOf(server.Client())) {
                standin::HurtCreature(server, scene, enemy, 1000000, &fox);
            }
            return Shown("DefenseResult");
        },
        180s));
    RunFrames(3);
    Look("result");
    ASSERT_TRUE(foxsResult);
    EXPECT_TRUE(foxsResult->floorCompleted);
    EXPECT_GT(foxsResult->damageDealt, 0);
    const std::string damage = player.Read("DefenseDamage");
    const std::string_view none = GetParam().language == "en" ? "Damage dealt: 0 " : "Нанесено урона: 0 ";
    EXPECT_TRUE(damage.starts_with(none)) << damage;
}

INSTANTIATE_TEST_SUITE_P(, Mates, testing::Values(Screen{"en", 1280, 720}, Screen{"ru", 1280, 720, true}), ScreenName);

}  // namespace
}  // namespace cinder
