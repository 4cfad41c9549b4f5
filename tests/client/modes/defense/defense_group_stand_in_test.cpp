// The stand-in's defense: its waves come for the defenders where they stand, at the entry where players arrive too,
// and with the group a member who is signed in and stands beside the leader plays the leader's match with him, its
// waves as they come, and it ends for both, each with the damage of the kills that he made himself; one who lies downed
// when the leader clears the floor gets up. The first floor is one that a new character wins with care.

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/modes/defense_capture.h"
#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/social/group.h"
#include "tests/support/common/temporary_folder.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/defense.h"
#include "tools/standin/features/donations.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/party.h"
#include "tools/standin/stand_in.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

constexpr int32_t kForest = 3;

/// What one member hears of the defense.
struct Heard {
    std::optional<DefenseMatchStartedMsg> started;
    std::optional<DefenseWaveStateMsg> wave;
    std::vector<DefenseMatchEndedMsg> ended;
    bool outOfTheFight = false;
};

class DefenseWithTheGroup : public testing::Test {
protected:
    DefenseWithTheGroup() {
        Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack);
        server.emplace(standin::Options{.clock = clock, .dataFolder = folder.Path()});
    }
    standin::Peer& Member(const std::string& name, bool heard = true) {
        standin::Peer& member = server->AddBot(name, kForest, standin::EntryOf(*server, kForest));
        if (!heard) return member;
        Heard& mine = this->heard[name];
        member.tap = [&mine](MessageId id, PayloadView payload) {
            if (id == DefenseMatchStartedMsg::kId) mine.started = MessageCodec::Unpack<DefenseMatchStartedMsg>(payload);
            if (id == DefenseWaveStateMsg::kId) mine.wave = MessageCodec::Unpack<DefenseWaveStateMsg>(payload);
            if (id == DefenseMatchEndedMsg::kId)
                mine.ended.push_back(MessageCodec::Unpack<DefenseMatchEndedMsg>(payload));
            if (id == DefenseSpectatorStartedMsg::kId) mine.outOfTheFight = true;
            if (id == DefenseSpectatorEndedMsg::kId) mine.outOfTheFight = false;
        };
        return member;
    }
    void Wait(int seconds) {
        for (int each = 0; each < seconds * 10; ++each) {
            clock->Advance(100ms);
            server->Poll();
        }
    }
    /// Plays a floor as a new character with what he carries: he stands where he began and, once every `every`, shoots
    /// the nearest enemy of the wave that has come within 8 m of him; without `every` he only stands there. Until the
    /// match ends or, for one who only stands, until he is down. Returns the size of each wave that came.
    std::vector<size_t> Play(standin::Peer& newcomer, int32_t floor, std::optional<std::chrono::milliseconds> every) {
        const std::string& name = newcomer.character->name;
        server->Deliver(newcomer, DefenseStartSoloRequestMsg{.floor = floor});
        std::vector<size_t> waves;
        std::chrono::milliseconds sinceShot{};
        for (int tick = 0; tick < 3000 && heard[name].ended.empty(); ++tick) {
            clock->Advance(100ms);
            server->Poll();
            const std::vector<int32_t> wave = standin::DefenseWaveOf(newcomer);
            if (std::ssize(waves) < heard[name].wave->currentWave) waves.push_back(wave.size());
            if (!every) {
                if (newcomer.State<standin::Party>().downed) break;
                continue;
            }
            if ((sinceShot += 100ms) < *every) continue;
            for (const int32_t enemy : wave) {
                const std::optional<Vec2> at = standin::LivingCreatureAt(*server, kForest, enemy);
                if (!at || Distance(*at, newcomer.character->position) > 8) continue;
                server->Deliver(newcomer, ApplyDamageToTargetRequestMsg{.targetNpcId = enemy});
                sinceShot = {};
                break;
            }
        }
        return waves;
    }

    Application app;
    std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    const TemporaryFolder folder;
    std::optional<standin::StandIn> server;
    std::map<std::string, Heard> heard;
};

TEST_F(DefenseWithTheGroup, TheWaveComesForTheDefendersAtTheEntryWhereTheHerdLetsPlayersBe) {
    standin::Peer& fox = Member("Лис");
    server->Deliver(fox, DefenseStartSoloRequestMsg{.floor = 1});
    const int32_t whole = standin::VitalsOf(*server, fox).maxHp;
    Wait(12);
    ASSERT_EQ(heard["Лис"].wave->currentWave, 1);
    Wait(20);
    EXPECT_LT(standin::VitalsOf(*server, fox).hp, whole) << "the wave stood off the entry and never came at him";
}

TEST_F(DefenseWithTheGroup, AMemberBesideTheLeaderPlaysHisWavesWithATicketOfHisOwnAndTheEndIsBoths) {
    standin::Peer& fox = Member("Лис");
    standin::Peer& owl = Member("Сова");
    server->Deliver(fox, InviteToGroupRequest{.inviteeName = "Сова"});
    server->Deliver(fox, MessageId::DefenseStartGroupRequest);
    ASSERT_TRUE(heard["Лис"].started);
    ASSERT_TRUE(heard["Сова"].started) << "the member was left out of the group's match";
    EXPECT_EQ(heard["Сова"].started->matchId, heard["Лис"].started->matchId);
    EXPECT_EQ(standin::DefenseTicketsUsedToday(*server, *owl.character), 1);

    Wait(12);
    ASSERT_TRUE(heard["Лис"].wave && heard["Сова"].wave);
    EXPECT_EQ(heard["Сова"].wave->currentWave, 1);
    EXPECT_GT(heard["Сова"].wave->aliveEnemies, 0);
    EXPECT_EQ(heard["Сова"].wave->aliveEnemies, heard["Лис"].wave->aliveEnemies);
    EXPECT_EQ(standin::DefenseWaveOf(owl), standin::DefenseWaveOf(fox)) << "one wave for both, not one each";

    server->Deliver(fox, DefenseForfeitMsg{});
    ASSERT_FALSE(heard["Сова"].ended.empty());
    EXPECT_EQ(heard["Сова"].ended.front().matchId, heard["Лис"].started->matchId);
    EXPECT_TRUE(standin::DefenseWaveOf(owl).empty());
}

TEST_F(DefenseWithTheGroup, AMemberWhoGivesUpLosesHisMatchAloneAndOneNobodyHearsIsLeftOut) {
    standin::Peer& fox = Member("Лис");
    standin::Peer& owl = Member("Сова");
    standin::Peer& bear = Member("Медведь", false);
    server->Deliver(fox, InviteToGroupRequest{.inviteeName = "Сова"});
    server->Deliver(fox, InviteToGroupRequest{.inviteeName = "Медведь"});
    server->Deliver(fox, MessageId::DefenseStartGroupRequest);
    EXPECT_EQ(standin::DefenseTicketsUsedToday(*server, *bear.character), 0);
    Wait(12);
    const std::vector<int32_t> wave = standin::DefenseWaveOf(fox);
    ASSERT_FALSE(wave.empty());

    server->Deliver(owl, DefenseForfeitMsg{});
    ASSERT_FALSE(heard["Сова"].ended.empty());
    EXPECT_TRUE(heard["Лис"].ended.empty());
    EXPECT_EQ(standin::DefenseWaveOf(fox), wave) << "the leader's wave stays";
}

TEST_F(DefenseWithTheGroup, AMemberDownedInTheLastWaveGetsUpWhenTheFloorIsCleared) {
    standin::Peer& fox = Member("Лис");
    standin::Peer& owl = Member("Сова");
    server->Deliver(fox, InviteToGroupRequest{.inviteeName = "Сова"});
    server->Deliver(fox, MessageId::DefenseStartGroupRequest);
    Wait(12);
    ASSERT_TRUE(heard["Лис"].wave);
    const int32_t waves = heard["Лис"].wave->maxWaves;
    ASSERT_GT(waves, 0);
    for (int32_t round = 0; round < 4 * waves && heard["Лис"].ended.empty(); ++round) {
        if (heard["Лис"].wave->currentWave == waves && !owl.State<standin::Party>().downed) {
            standin::DownPlayer(*server, owl, "Волк");
        }
        for (const int32_t enemy : standin::DefenseWaveOf(fox)) standin::HurtCreature(*server, kForest, enemy, 1000000);
        Wait(10);
    }
    ASSERT_FALSE(heard["Сова"].ended.empty());
    EXPECT_TRUE(heard["Сова"].ended.front().floorCompleted);
    EXPECT_FALSE(owl.State<standin::Party>().downed) << "the knock-out ran on past the won fight";
    EXPECT_FALSE(standin::IsDead(owl));
}

// Each member's result tells the damage that he dealt himself, 35 for each enemy that he killed, and not his group's:
// one who fired nothing has dealt nothing, whatever his mate dealt; a member who kills the last enemy of each wave has
// those kills in his result, the floor's last among them.
TEST_F(DefenseWithTheGroup, EachMembersResultTellsTheDamageThatHeDealtHimself) {
    standin::Peer& fox = Member("Лис");
    standin::Peer& owl = Member("Сова");
    server->Deliver(fox, InviteToGroupRequest{.inviteeName = "Сова"});
    for (const bool mateKillsTheLast : {false, true}) {
        SCOPED_TRACE(mateKillsTheLast ? "the mate kills the last of each wave" : "the mate fires nothing");
        heard["Лис"].ended.clear();
        heard["Сова"].ended.clear();
        server->Deliver(fox, MessageId::DefenseStartGroupRequest);
        ASSERT_TRUE(heard["Сова"].started);
        Wait(12);
        std::map<std::string, int32_t> kills;
        for (int round = 0; round < 40 && heard["Лис"].ended.empty(); ++round) {
            const std::vector<int32_t> wave = standin::DefenseWaveOf(fox);
            for (size_t each = 0; each < wave.size(); ++each) {
                standin::Peer& killer = mateKillsTheLast && each + 1 == wave.size() ? owl : fox;
                if (standin::HurtCreature(*server, kForest, wave[each], 1000000, &killer))
                    ++kills[killer.character->name];
            }
            Wait(10);
        }
        ASSERT_FALSE(heard["Лис"].ended.empty());
        ASSERT_FALSE(heard["Сова"].ended.empty());
        ASSERT_TRUE(heard["Лис"].ended.front().floorCompleted);
        EXPECT_GT(kills["Лис"], 0);
        EXPECT_EQ(heard["Лис"].ended.front().damageDealt, 35 * kills["Лис"]);
        EXPECT_EQ(heard["Сова"].ended.front().damageDealt, 35 * kills["Сова"])
            << "the member's result is not the damage of his own kills";
    }
}

// The leader is out of the fight for a while at the start of the second wave, watching his mate: the wave lets him be
// until he is back, and then comes at him again.
TEST_F(DefenseWithTheGroup, TheLeaderOutOfTheFightIsNotBittenTillHeIsBack) {
    standin::Peer& fox = Member("Лис");
    standin::Peer& owl = Member("Сова");
    server->Deliver(fox, InviteToGroupRequest{.inviteeName = "Сова"});
    server->Deliver(fox, MessageId::DefenseStartGroupRequest);
    ASSERT_TRUE(heard["Сова"].started);
    // His mate keeps far off, so that the wave has only him to go for.
    owl.character->position += Vec2(40, 0);
    Wait(12);
    ASSERT_EQ(heard["Лис"].wave->currentWave, 1);
    for (const int32_t enemy : standin::DefenseWaveOf(fox)) standin::HurtCreature(*server, kForest, enemy, 1000000);
    for (int tick = 0; tick < 150 && !heard["Лис"].outOfTheFight; ++tick) {
        clock->Advance(100ms);
        server->Poll();
    }
    ASSERT_TRUE(heard["Лис"].outOfTheFight);
    ASSERT_EQ(heard["Лис"].wave->currentWave, 2);
    int32_t health = standin::VitalsOf(*server, fox).hp;
    while (heard["Лис"].outOfTheFight) {
        clock->Advance(100ms);
        server->Poll();
        ASSERT_GE(standin::VitalsOf(*server, fox).hp, health) << "bitten while out of the fight";
        health = standin::VitalsOf(*server, fox).hp;
    }
    Wait(20);
    EXPECT_LT(standin::VitalsOf(*server, fox).hp, health) << "the wave let him be once he was back";
}

// The first floor is a newcomer's first try: a wolf at a time, then two. One who hits a wolf only every other second
// clears it with most of his health; one who only stands there goes down in its first wave. The second floor comes
// harder.
TEST_F(DefenseWithTheGroup, ANewcomerWhoShootsClearsTheFirstFloorWithMostOfHisHealthAndTheNextComesHarder) {
    standin::Peer& fox = Member("Лис");
    const int32_t whole = standin::VitalsOf(*server, fox).maxHp;
    EXPECT_EQ(Play(fox, 1, 2s), (std::vector<size_t>{1, 1, 2, 2, 2}));
    ASSERT_FALSE(heard["Лис"].ended.empty());
    EXPECT_TRUE(heard["Лис"].ended.front().floorCompleted);
    const int32_t left = standin::VitalsOf(*server, fox).hp;
    EXPECT_GT(left, whole / 2);
    // The result's damage taken is the health that he lost; between waves he may have mended a little of it.
    EXPECT_NEAR(heard["Лис"].ended.front().damageReceived, whole - left, 5);

    server->Deliver(fox, DefenseStartSoloRequestMsg{.floor = 2});
    Wait(11);
    const std::vector<int32_t> wave = standin::DefenseWaveOf(fox);
    EXPECT_EQ(wave.size(), 2u);
}

// The result tells a VIP that his reward is doubled, and the reward that he is paid is doubled indeed.
TEST_F(DefenseWithTheGroup, AVipsClearedFloorPaysTwiceWhatAnotherDefendersDoes) {
    standin::Peer& fox = Member("Лис");
    standin::Peer& owl = Member("Сова");
    standin::WalletOf(*owl.character).vipEndsAt = server->UnixMilliseconds() + 3'600'000;
    std::map<std::string, int32_t> paid;
    for (standin::Peer* defender : {&fox, &owl}) {
        const int32_t before = defender->character->money;
        Play(*defender, 1, 2s);
        const std::string& name = defender->character->name;
        ASSERT_FALSE(heard[name].ended.empty()) << name;
        ASSERT_TRUE(heard[name].ended.front().floorCompleted) << name;
        paid[name] = defender->character->money - before;
        EXPECT_EQ(heard[name].ended.front().reward, paid[name]) << name;
    }
    EXPECT_GT(paid["Лис"], 0);
    EXPECT_EQ(paid["Сова"], 2 * paid["Лис"]);
}

TEST_F(DefenseWithTheGroup, ANewcomerWhoOnlyStandsThereGoesDownInTheFirstWave) {
    standin::Peer& owl = Member("Сова");
    Play(owl, 1, std::nullopt);
    EXPECT_TRUE(owl.State<standin::Party>().downed);
    EXPECT_TRUE(heard["Сова"].ended.empty());
    EXPECT_EQ(heard["Сова"].wave->currentWave, 1);
}

}  // namespace
}  // namespace cinder
