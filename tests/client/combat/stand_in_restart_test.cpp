// What the stand-in keeps over its own restart, though it was killed without a chance to save: the players' wounds,
// falls and deaths, the pause of their regeneration after a bite and what they ate, the corpses with what is left in
// them, the bare berry bushes, the time of day, the weather, and a clan's territory with whoever stood in it.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "engine/assets/asset_library.h"
#include "engine/platform/storage/files.h"
#include "engine/scene/application.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/building/fortification.h"
#include "shared/protocol/messages/items/corpse.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/modes/defense_capture.h"
#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/session/administration.h"
#include "shared/protocol/messages/session/handshake.h"
#include "shared/protocol/messages/social/clan.h"
#include "shared/protocol/messages/world/radio_weather.h"
#include "tests/support/common/temporary_folder.h"
#include "tools/standin/features/anti_bot.h"
#include "tools/standin/features/barrels.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/bushes.h"
#include "tools/standin/features/clans.h"
#include "tools/standin/features/defense.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/party.h"
#include "tools/standin/features/progress.h"
#include "tools/standin/features/remains.h"
#include "tools/standin/features/weather_state.h"
#include "tools/standin/stand_in.h"

namespace cinder {
namespace {

constexpr int32_t kForest = 3;

/// A stand-in on a data folder of its own, which a test ends as a kill would: with no last save.
class StandInRestart : public testing::Test {
protected:
    StandInRestart() { Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack); }

    standin::StandIn& Start() {
        server.reset();
        return server.emplace(standin::Options{.clock = clock, .dataFolder = folder.Path()});
    }
    /// Ends the stand-in without saving, and starts it again after as long as a start takes, or `down`: a new process,
    /// whose own clock begins at nought.
    standin::StandIn& Restart(Seconds down = 20s) {
        server.reset();
        const UtcTime later = clock->UtcNow() + std::chrono::duration_cast<UtcTime::duration>(down);
        clock = std::make_shared<SimulatedClock>();
        clock->SetUtcNow(later);
        return Start();
    }
    void Run(Seconds span) {
        for (Seconds passed{}; passed < span; passed += 100ms) {
            clock->Advance(100ms);
            server->Poll();
        }
    }
    /// A player at the forest's entry, whose `tap` keeps what he hears.
    standin::Peer& Player(const std::string& name) {
        standin::Peer& player = server->AddBot(name, kForest, standin::EntryOf(*server, kForest));
        player.tap = [this](MessageId id, PayloadView payload) {
            heard.push_back({id, {payload.begin(), payload.end()}});
        };
        return player;
    }
    template <Message Record>
    std::vector<Record> Heard() const {
        std::vector<Record> records;
        for (const Packet& packet : heard) {
            if (packet.id == Record::kId) records.push_back(MessageCodec::Unpack<Record>(packet.payload));
        }
        return records;
    }
    Json SavedFile() const { return *Json::Parse(ReadFileText(folder.Path() / "state.json").value_or("")); }

    Application app;
    std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    const TemporaryFolder folder;
    std::optional<standin::StandIn> server;
    std::vector<Packet> heard;
};

// As a real server would, the stand-in that comes back knows the wound; one who lay downed comes back dead, and one
// who had died is still dead, each death costing its experience once.
TEST_F(StandInRestart, KeepsEachPlayersWoundFallAndDeathThoughKilledRightAfter) {
    enum class Fate { Bitten, Downed, Dead };
    for (const Fate fate : {Fate::Bitten, Fate::Downed, Fate::Dead}) {
        const std::string name = fate == Fate::Bitten ? "Укушенный" : fate == Fate::Downed ? "Упавший" : "Павший";
        SCOPED_TRACE(name);
        Start();
        standin::Peer& before = Player(name);
        before.character->State<standin::Progress>().experience = 60;
        const int32_t full = standin::VitalsOf(*server, before).hp;
        standin::Bite(*server, before, "Волк", fate == Fate::Bitten ? 30 : 1000);
        if (fate == Fate::Dead) standin::Kill(*server, before, "Волк");
        const int32_t hp = standin::VitalsOf(*server, before).hp;
        server->Poll();

        Restart();
        heard.clear();
        standin::Peer& after = Player(name);
        // As his client asks, once his location has loaded.
        server->Deliver(after, MessageId(LocalPlayerStatsRequestMsg::kId));
        const auto told = Heard<OwnerVitalsDeltaMsg>();
        ASSERT_FALSE(told.empty());
        const auto deaths = Heard<PlayerDeathMsg>();
        const int32_t experience = after.character->State<standin::Progress>().experience;
        switch (fate) {
            case Fate::Bitten:
                EXPECT_LT(hp, full);
                EXPECT_EQ(told.back().healch, static_cast<float>(hp)) << "he comes back as wounded as he was";
                EXPECT_TRUE(deaths.empty());
                EXPECT_EQ(experience, 60);
                break;
            case Fate::Downed:
            case Fate::Dead:
                EXPECT_EQ(told.back().healch, 0);
                ASSERT_EQ(deaths.size(), 1u);
                EXPECT_EQ(deaths.front().nameDeatch, "Волк");
                EXPECT_TRUE(standin::IsDead(after));
                EXPECT_EQ(experience, 57) << "a twentieth of his bar, once";
                break;
        }
        // Only the living are told of a protection from harm; the dead are when they respawn.
        Run(5s);
        bool protectedFromHarm = false;
        for (const NotificationMsg& notice : Heard<NotificationMsg>()) {
            protectedFromHarm = protectedFromHarm || notice.text.value_or("").starts_with("__SPAWN_PROTECTION__:");
        }
        EXPECT_EQ(protectedFromHarm, fate == Fate::Bitten);
    }
}

// A corpse lies on over a restart with what nobody took from it, and goes 90 s after the creature died, the time of the
// restart counted. A state file of a stand-in that kept no corpses still loads, with none.
TEST_F(StandInRestart, ACorpseKeepsWhatIsLeftInItAndGoesWhenItWouldHave) {
    Start();
    standin::Peer& hunter = Player("Охотник");
    const std::vector<NpcState> herd = standin::HerdIn(*server, kForest);
    ASSERT_FALSE(herd.empty());
    ASSERT_TRUE(standin::HurtCreature(*server, kForest, herd[0].id, 100000, &hunter));
    const std::vector<CorpseState> left = standin::CorpsesIn(*server, kForest);
    ASSERT_EQ(left.size(), 1u);
    ASSERT_TRUE(left[0].loot && left[0].loot->size() >= 2);
    const CorpseLootSlot taken = left[0].loot->front();
    Run(30s);
    hunter.character->position = left[0].pos;
    server->Deliver(hunter, CorpseTakeLootRequestMsg{.corpseId = left[0].id, .item = taken.item, .amount = 1});
    server->Poll();

    Restart();
    std::vector<CorpseState> kept = standin::CorpsesIn(*server, kForest);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].id, left[0].id);
    EXPECT_EQ(kept[0].pos, left[0].pos);
    EXPECT_EQ(kept[0].viewPath, left[0].viewPath);
    ASSERT_TRUE(kept[0].loot);
    ASSERT_EQ(kept[0].loot->size(), left[0].loot->size());
    EXPECT_EQ(kept[0].loot->front().amount, 0) << "what he took is gone";
    for (size_t slot = 1; slot < kept[0].loot->size(); ++slot) {
        EXPECT_EQ((*kept[0].loot)[slot].item, (*left[0].loot)[slot].item);
        EXPECT_EQ((*kept[0].loot)[slot].amount, (*left[0].loot)[slot].amount);
    }
    const double now = server->Now().count();
    EXPECT_NEAR(now - kept[0].spawnTime, 50, 0.2) << "it has lain 30 s before the restart and 20 s over it";
    EXPECT_NEAR(kept[0].destroyTime - now, 40, 0.2);

    standin::Peer& again = Player("Охотник");
    Run(39s);
    EXPECT_EQ(standin::CorpsesIn(*server, kForest).size(), 1u);
    Run(2s);
    EXPECT_TRUE(standin::CorpsesIn(*server, kForest).empty()) << "90 s after the creature died";
    // The next corpse takes an id of its own, which no client still holding the old one confuses with it.
    const std::vector<NpcState> living = standin::HerdIn(*server, kForest);
    ASSERT_FALSE(living.empty());
    ASSERT_TRUE(standin::HurtCreature(*server, kForest, living.back().id, 100000, &again));
    ASSERT_EQ(standin::CorpsesIn(*server, kForest).size(), 1u);
    EXPECT_GT(standin::CorpsesIn(*server, kForest)[0].id, left[0].id);
    server->Poll();

    // A file of an older stand-in, which kept no corpses.
    server.reset();
    Json saved = SavedFile();
    Json world = Json::Object();
    for (const Json::Member& member : saved["world"].Members()) {
        if (member.name != "corpses") world.Set(member.name, member.value);
    }
    ASSERT_TRUE(ReplaceFile(folder.Path() / "state.json", saved.Set("world", world).ToString(JsonLayout::Indented)));
    Start();
    EXPECT_TRUE(server->accounts.FindCharacter("Охотник")) << "the rest of the file was read";
    EXPECT_TRUE(standin::CorpsesIn(*server, kForest).empty());
}

// What a player's request changes is on disk by the end of the poll that handled it, so a kill right after keeps it;
// a burst of changes writes the file four times a second at most, and a change that a timer makes is kept as soon.
TEST_F(StandInRestart, SavesSoonAfterEachChangeButNotAtEveryOne) {
    Start();
    const std::string token = server->TokenFor("Путник");
    standin::Peer& peer = Player("Путник");
    const auto create = [&](const std::string& name, const std::string& of) {
        server->Deliver(peer, RegisterUserRequestMsg{.namePlayer = name, .token = of});
        server->Poll();
    };
    const auto kept = [&](const std::string& name) {
        const Json saved = SavedFile();
        for (const Json& character : saved["characters"].Items()) {
            if (character["name"].AsString() == name) return true;
        }
        return false;
    };
    create("Первый", token);
    EXPECT_TRUE(kept("Первый")) << "a new character is kept at once";
    clock->Advance(0.1s);
    create("Второй", token);
    EXPECT_FALSE(kept("Второй")) << "a tenth of a second after the last write";
    Run(0.1s);
    EXPECT_FALSE(kept("Второй"));
    Run(0.2s);
    EXPECT_TRUE(kept("Второй")) << "a quarter of a second after the last write";

    // A bite, which a creature's turn gives, not a request.
    Run(2s);
    standin::Bite(*server, peer, "Волк", 30);
    const int32_t hp = standin::VitalsOf(*server, peer).hp;
    server->Poll();
    Restart();
    EXPECT_EQ(standin::VitalsOf(*server, Player("Путник")).hp, hp);
    EXPECT_TRUE(server->accounts.FindCharacter("Второй"));
}

// The camp's bushes stand where its ground has room for them, whoever came first and wherever he stood, and the same
// after a restart; one that was harvested stays bare over it and bears again 30 s after the harvest, the time that the
// stand-in was down counted.
TEST_F(StandInRestart, BerryBushesStandWhereTheCampHasRoomAndRegrowInTheirTime) {
    Start();
    const Vec2 entry = standin::EntryOf(*server, kForest);
    // The first to look for them stands deep in the forest.
    standin::Peer& stray = server->AddBot("Бродяга", kForest, entry + Vec2(40, 25));
    server->Deliver(stray, MessageId::BushSnapshotRequest);
    server->Poll();
    const std::vector<BushState> bushes = standin::BushesIn(*server, kForest);
    ASSERT_EQ(bushes.size(), 4u);
    for (const BushState& bush : bushes) {
        SCOPED_TRACE(bush.id);
        EXPECT_TRUE(bush.hasBerries);
        EXPECT_LE(Distance(bush.pos, entry), 8) << "near the camp's entry, not round him";
        EXPECT_GE(Distance(bush.pos, entry), 1.5f) << "off the spot where players land";
        EXPECT_TRUE(standin::IsStandable(*server, kForest, bush.pos)) << "on open ground";
        EXPECT_EQ(standin::RoomNear(*server, kForest, bush.pos), bush.pos) << "with no tree or wall beside it";
        for (int step = 1; step <= 7; ++step) {
            EXPECT_TRUE(standin::IsStandable(*server, kForest, bush.pos - Vec2(0, 0.5f * static_cast<float>(step))))
                << "under no crown of what stands in front of it";
        }
        EXPECT_TRUE(standin::IsWayOpen(*server, kForest, entry, bush.pos)) << "a straight walk from the entry";
        for (const Vec2& exit : standin::ExitsOf(*server, kForest)) EXPECT_GE(Distance(bush.pos, exit), 3);
        for (const BushState& other : bushes) {
            if (other.id != bush.id) EXPECT_GE(Distance(bush.pos, other.pos), 1.5f);
        }
    }
    server->Deliver(stray, BushHarvestRequestMsg{.bushId = bushes[1].id});
    server->Poll();
    ASSERT_FALSE(standin::BushesIn(*server, kForest)[1].hasBerries);
    Run(5s);

    Restart();
    const std::vector<BushState> kept = standin::BushesIn(*server, kForest);
    ASSERT_EQ(kept.size(), bushes.size());
    for (size_t bush = 0; bush < kept.size(); ++bush) {
        EXPECT_EQ(kept[bush].id, bushes[bush].id);
        EXPECT_EQ(kept[bush].pos, bushes[bush].pos) << "the same place on every start";
        EXPECT_EQ(kept[bush].hasBerries, bush != 1);
    }
    EXPECT_NEAR(kept[1].nextRespawnAt - server->Now().count(), 5, 0.2) << "5 s before the restart and 20 s over it";
    Run(4s);
    EXPECT_FALSE(standin::BushesIn(*server, kForest)[1].hasBerries);
    Run(2s);
    EXPECT_TRUE(standin::BushesIn(*server, kForest)[1].hasBerries);
    // The regrowth is kept too, though no request followed it.
    Restart();
    EXPECT_TRUE(standin::BushesIn(*server, kForest)[1].hasBerries);
}

// The game's day goes on over a restart as the world's clock, the time that the stand-in was down counted, and so does
// an hour that an administrator set; a world that has never run begins at 17:30.
TEST_F(StandInRestart, TheTimeOfDayGoesOnOverARestart) {
    standin::Peer* watcher = nullptr;
    const auto hourNow = [&] {
        heard.clear();
        server->Deliver(*watcher, MessageId::OwnerCoreRequest);
        const auto told = Heard<TimeOfDaySnapshotMsg>();
        return told.empty() ? -1.0 : told.back().gameHours + told.back().gameSeconds / 60.0;
    };
    Start();
    watcher = &Player("Часовой");
    EXPECT_NEAR(hourNow(), 17.5, 0.01);
    Run(300s);  // A game hour.
    EXPECT_NEAR(hourNow(), 18.5, 0.01);
    Restart();
    watcher = &Player("Часовой");
    EXPECT_NEAR(hourNow(), 18.5 + 20 * 0.2 / 60, 0.01) << "the 20 s of the restart counted";

    standin::SetGameHour(*server, 23);
    server->Poll();
    Restart();
    watcher = &Player("Часовой");
    EXPECT_NEAR(hourNow(), 23 + 20 * 0.2 / 60, 0.01);
}

// A player's regeneration waits 10 s after a bite, and food heals its satiety over a minute, over a restart as
// without one, the time that the stand-in was down counted. A file of a stand-in that kept neither still loads.
TEST_F(StandInRestart, TheRegenerationPauseAndWhatHeAteGoOnOverARestart) {
    Start();
    const auto bitten = [&](const std::string& name) {
        standin::Peer& player = Player(name);
        const standin::PlayerVitals vitals = standin::VitalsOf(*server, player);
        // Down to 10 health, through his armour.
        standin::Bite(*server, player, "Волк", (vitals.hp - 10) * (vitals.armour + 100) / 100);
        return standin::VitalsOf(*server, player).hp;
    };
    const int32_t hungry = bitten("Голодный");
    const int32_t eater = bitten("Едок");
    const ItemDef* stew = standin::ItemNamed(*server, "Тушёнка");
    ASSERT_TRUE(stew && stew->satiety > 0);
    const int32_t satiety = stew->satiety;
    standin::Heal(*server, *server->FindPlayer("Едок"), *stew);
    server->Poll();

    Restart(1s);
    standin::Peer& rested = Player("Голодный");
    standin::Peer& fed = Player("Едок");
    const auto hp = [&](standin::Peer& player) { return standin::VitalsOf(*server, player).hp; };
    EXPECT_EQ(hp(rested), hungry);
    Run(8.5s);
    EXPECT_EQ(hp(rested), hungry) << "9.5 s after the bite, 1 s of them over the restart, he has not healed yet";
    Run(60s);
    EXPECT_GT(hp(rested), hungry) << "his regeneration began 10 s after the bite";
    EXPECT_NEAR(hp(fed) - eater - (hp(rested) - hungry), satiety, 2)
        << "the stew healed all it had, but for the second that the stand-in was down";
    server->Poll();

    // A file of an older stand-in, which kept no time of the last bite and nothing of what he ate.
    server.reset();
    Json saved = SavedFile();
    Json characters;
    for (Json character : saved["characters"].Items()) {
        Json health = Json().Set("hp", 20).Set("dead", false).Set("bittenBy", "Волк");
        characters.Append(character.Set("state", Json(character["state"]).Set("health", health)));
    }
    ASSERT_TRUE(
        ReplaceFile(folder.Path() / "state.json", saved.Set("characters", characters).ToString(JsonLayout::Indented)));
    Start();
    standin::Peer& old = Player("Голодный");
    EXPECT_EQ(hp(old), 20);
    Run(10.5s);
    EXPECT_GT(hp(old), 20) << "a bite that the file does not date is long past";
}

// What he ate shows among his effects as long as it heals him, a minute, and a restart, or a new connection, finds it
// there with what is left of that minute, the time that the stand-in was down counted; it goes when the minute is up.
TEST_F(StandInRestart, WhatHeAteShowsAmongHisEffectsAsLongAsItHealsOverARestart) {
    Start();
    standin::Peer& before = Player("Едок");
    standin::BelongingsOf(*before.character).inventory[0] = {.item = "Тушёнка", .amount = 1};
    server->Deliver(before, InventoryUseItemRequest{.slotId = 0, .amount = 1});
    const auto given = Heard<ActiveEffectUpsertMsg>();
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].item.id, "Тушёнка");
    EXPECT_EQ(given[0].item.durationSeconds, 60) << "as long as the stew heals";
    server->Poll();

    Restart(20s);
    heard.clear();
    standin::Peer& after = Player("Едок");
    server->Deliver(after, MessageId::NpcSnapshotRequestMsg);
    const auto listed = Heard<ActiveEffectsSnapshotMsg>();
    ASSERT_EQ(listed.size(), 1u);
    ASSERT_EQ(listed[0].items.value_or(std::vector<ActiveEffectStateMsg>{}).size(), 1u);
    const ActiveEffectStateMsg kept = listed[0].items->front();
    EXPECT_EQ(kept.id, "Тушёнка");
    EXPECT_NEAR(kept.remainingSeconds, 40, 0.5f);
    Run(39s);
    EXPECT_TRUE(Heard<ActiveEffectRemoveMsg>().empty());
    Run(2s);
    const auto removed = Heard<ActiveEffectRemoveMsg>();
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].id, "Тушёнка");
}

// What the world and a character were left with that his windows show stays over a restart: the failed upgrades that
// count towards a sure one, which the upgrade panel shows, the seasonal event that an administrator switched on and
// the invulnerability that his panel shows on.
TEST_F(StandInRestart, FailedUpgradesARunningEventAndAnAdministratorsSwitchesStayOverARestart) {
    constexpr int32_t kLevel = 15;
    Start();
    standin::Peer& before = Player("Смотритель");
    auto& bag = standin::BelongingsOf(*before.character).inventory;
    bag[0] = {.item = "Нож", .amount = 1, .level = kLevel};
    bag[1] = {.item = "Модоген", .amount = 1000};
    // Until one fails: at +15 most do.
    std::vector<UpgradePityStateMsg> pity;
    while (pity.empty() || pity.back().fails == 0) {
        heard.clear();
        bag[0].level = kLevel;
        server->Deliver(before, InventoryUpgradeItemRequest{.slotId = 0, .mutagenSlotId = 1});
        pity = Heard<UpgradePityStateMsg>();
        ASSERT_EQ(pity.size(), 1u);
    }
    server->Deliver(before, AdminActionRequestMsg{.actionId = AdminActionId::ToggleChristmasEvent});
    server->Deliver(before, AdminActionRequestMsg{.actionId = AdminActionId::ToggleGodmode});
    server->Poll();

    Restart();
    heard.clear();
    standin::Peer& after = Player("Смотритель");
    server->Deliver(after, UpgradePityRequestMsg{.level = kLevel});
    server->Deliver(after, AdminActionRequestMsg{.actionId = AdminActionId::GetChristmasEventState});
    ASSERT_EQ(Heard<UpgradePityStateMsg>().size(), 1u);
    EXPECT_EQ(Heard<UpgradePityStateMsg>()[0].fails, pity.back().fails);
    const auto events = Heard<AdminActionResultMsg>();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].state, 1) << "December's event still runs";
    const int32_t hp = standin::VitalsOf(*server, after).hp;
    standin::Bite(*server, after, "Волк", 30);
    EXPECT_EQ(standin::VitalsOf(*server, after).hp, hp) << "his invulnerability, which his panel still shows, holds";
}

// A check that a person is playing is the character's: after a restart, his client, whose panel still asks it, gets
// an answer to it, and one who was away until its time was up hears that it timed out.
TEST_F(StandInRestart, AnOpenAntiBotCheckIsAnsweredOverARestart) {
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "back after its time" : "back in time");
        Start();
        heard.clear();
        standin::StartAntiBotCheck(*server, Player("Проверяемый"));
        const auto asked = Heard<AntiBotChallengeMsg>();
        ASSERT_EQ(asked.size(), 1u);
        server->Poll();

        Restart(late ? 80s : 20s);
        heard.clear();
        standin::Peer& player = Player("Проверяемый");
        if (!late) {
            server->Deliver(
                player, AntiBotAnswerRequest{.challengeId = asked[0].challengeId, .answer = asked[0].a + asked[0].b});
        }
        Run(1s);
        const auto results = Heard<AntiBotResultMsg>();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].result, late ? AntiBotResult::TimeoutBlocked : AntiBotResult::Passed);
        Run(60s);
        EXPECT_EQ(Heard<AntiBotResultMsg>().size(), 1u) << "the check ended once";
        server.reset();
    }
}

// The weather goes round over a restart as the world's, the time that the stand-in was down counted, and so does a
// turn of it that an administrator set; a world that has never run begins clear.
TEST_F(StandInRestart, TheWeatherGoesOnOverARestart) {
    const auto raining = [&] { return server->State<standin::Weather>().raining; };
    Start();
    EXPECT_FALSE(raining());
    Run(100s);
    EXPECT_TRUE(raining()) << "rain from 1:30";
    Restart();
    EXPECT_TRUE(raining()) << "at 2:00 of the round";
    Run(179s);
    EXPECT_TRUE(raining());
    Run(2s);
    EXPECT_FALSE(raining()) << "clear from 5:00";

    standin::SetWeather(*server, {.raining = true});
    server->Poll();
    Restart();
    EXPECT_TRUE(raining());
    Run(189s);
    EXPECT_TRUE(raining());
    Run(2s);
    EXPECT_FALSE(raining()) << "3:30 after the rain that he set, 20 s of them over the restart";
}

// The barrels of a location stand on the road beside its entry, whoever came first and wherever he stood, and the same
// after a restart; one that blew up lies in pieces over it and stands again 20 s after the blast, the time that the
// stand-in was down counted.
TEST_F(StandInRestart, BarrelsStandOnTheRoadBesideTheEntryAndComeBackInTheirTime) {
    Start();
    const Vec2 entry = standin::EntryOf(*server, kForest);
    standin::Peer& stray = server->AddBot("Бродяга", kForest, entry + Vec2(40, 25));
    server->Deliver(stray, MessageId::NpcSnapshotRequestMsg);
    server->Poll();
    const std::vector<BarrelState> barrels = standin::BarrelsIn(*server, kForest);
    ASSERT_EQ(barrels.size(), 3u);
    std::vector<Vec2> others{standin::WoundedStrangersPlace(*server)};
    for (const BushState& bush : standin::BushesIn(*server, kForest)) others.push_back(bush.pos);
    for (const BarrelState& barrel : barrels) {
        SCOPED_TRACE(barrel.id);
        EXPECT_LE(Distance(barrel.pos, entry), 7) << "beside the entry, not round him";
        EXPECT_GE(Distance(barrel.pos, entry), 1.5f) << "off the spot where players land";
        EXPECT_TRUE(standin::IsWayOpen(*server, kForest, entry, barrel.pos)) << "a straight walk from the entry";
        for (const Vec2& other : others) EXPECT_GE(Distance(barrel.pos, other), 1.2f);
        for (const BarrelState& other : barrels) {
            if (other.id != barrel.id) EXPECT_GE(Distance(barrel.pos, other.pos), 1);
        }
    }
    // Four hits of 30 blow the green one up.
    for (int hit = 0; hit < 4; ++hit) server->Deliver(stray, ApplyDamageToBarrelRequestMsg{.barrelId = barrels[2].id});
    server->Poll();
    ASSERT_EQ(standin::BarrelsIn(*server, kForest).size(), 2u);
    Run(5s);

    Restart(10s);
    std::vector<BarrelState> kept = standin::BarrelsIn(*server, kForest);
    ASSERT_EQ(kept.size(), 2u) << "in pieces, 15 s after the blast";
    for (size_t barrel = 0; barrel < kept.size(); ++barrel) {
        EXPECT_EQ(kept[barrel].pos, barrels[barrel].pos) << "the same place on every start";
    }
    Run(4s);
    EXPECT_EQ(standin::BarrelsIn(*server, kForest).size(), 2u);
    Run(2s);
    kept = standin::BarrelsIn(*server, kForest);
    ASSERT_EQ(kept.size(), 3u) << "20 s after the blast";
    EXPECT_EQ(kept[2].pos, barrels[2].pos);
    EXPECT_EQ(kept[2].health, kept[2].maxHealth);
}

// A defender's floors, his tickets of the day and the reward that an advert may still double outlive a restart; the
// match that ran does not.
TEST_F(StandInRestart, KeepsADefendersFloorsTicketsAndTheRewardToDouble) {
    Start();
    standin::Peer& defender = Player("Защитник");
    server->Deliver(defender, DefenseStartSoloRequestMsg{.floor = 1});
    // He kills each wave's creatures as they come.
    for (int second = 0; second < 90 && Heard<DefenseMatchEndedMsg>().empty(); ++second) {
        for (const int32_t enemy : standin::DefenseWaveOf(defender))
            standin::HurtCreature(*server, kForest, enemy, 100000, &defender);
        Run(1s);
    }
    const auto ended = Heard<DefenseMatchEndedMsg>();
    ASSERT_FALSE(ended.empty());
    EXPECT_GT(ended[0].reward, 0);
    EXPECT_EQ(ended[0].unlockedFloor, 2);
    Run(1s);

    Restart();
    heard.clear();
    standin::Peer& back = Player("Защитник");
    EXPECT_EQ(back.character->State<standin::DefenseRecord>().unlockedFloor, 2);
    EXPECT_EQ(standin::DefenseTicketsUsedToday(*server, *back.character), 1);
    server->Deliver(back, DefenseDoubleRewardRequestMsg{});
    server->Deliver(back, DefenseStartSoloRequestMsg{.floor = 2});
    const auto doubled = Heard<DefenseDoubleRewardResponseMsg>();
    ASSERT_EQ(doubled.size(), 1u);
    EXPECT_TRUE(doubled[0].ok);
    const auto started = Heard<DefenseMatchStartedMsg>();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].floor, 2);
    EXPECT_EQ(standin::DefenseTicketsUsedToday(*server, *back.character), 2);
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

// A defense wave is creatures of the scene set down round the defended point; the wave ends when they are dead, they
// do not come back, and a defender who dies loses the match.
TEST_F(StandInRestart, ADefenseWaveIsCreaturesRoundThePointThatDoNotComeBack) {
    Start();
    standin::Peer& defender = Player("Защитник");
    const Vec2 point = defender.character->position;
    server->Deliver(defender, DefenseStartSoloRequestMsg{.floor = 1});
    EXPECT_TRUE(standin::DefenseWaveOf(defender).empty()) << "nothing before the countdown ends";
    Run(10.5s);
    const std::vector<int32_t> wave = standin::DefenseWaveOf(defender);
    ASSERT_EQ(wave.size(), 1u) << "one enemy on the first floor's first wave";
    for (const NpcState& creature : standin::HerdIn(*server, kForest)) {
        if (std::ranges::find(wave, creature.id) == wave.end()) continue;
        EXPECT_LE(Distance(creature.pos, point), 12);
        EXPECT_TRUE(creature.alive);
    }
    EXPECT_EQ(Heard<DefenseWaveStateMsg>().back().aliveEnemies, 1);

    for (const int32_t enemy : wave) ASSERT_TRUE(standin::HurtCreature(*server, kForest, enemy, 100000, &defender));
    Run(1.5s);
    EXPECT_EQ(Heard<DefenseWaveStateMsg>().back().aliveEnemies, 0);
    EXPECT_GT(Heard<DefenseWaveStateMsg>().back().timeToNextWave, 0) << "the wait before the next wave";
    Run(60s);
    for (const NpcState& creature : standin::HerdIn(*server, kForest))
        EXPECT_EQ(std::ranges::find(wave, creature.id), wave.end()) << "a wave's dead are gone for good";

    // The next wave's creatures outlive a defender who dies: he loses.
    while (standin::DefenseWaveOf(defender).empty() && Heard<DefenseMatchEndedMsg>().empty()) Run(1s);
    standin::Kill(*server, defender, "Волк");
    Run(1.5s);
    const auto ended = Heard<DefenseMatchEndedMsg>();
    ASSERT_FALSE(ended.empty());
    EXPECT_FALSE(ended[0].floorCompleted);
    EXPECT_TRUE(standin::DefenseWaveOf(defender).empty());
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

constexpr int32_t kClanBase = 39;

// A member who stood in his clan's territory when the stand-in went down is there again when it is back: the
// territory is still his clan's with the services it bought, and its way out still leads where he came in from.
TEST_F(StandInRestart, AMemberInHisClansTerritoryIsThereAgainAndLeavesForWhereHeCameIn) {
    Start();
    standin::Peer& leader = Player("Старейшина");
    leader.character->money = 2'000'000;
    leader.character->level = 10;
    server->Deliver(leader, CreateClanMsg{.Name = "Заимка"});
    server->Deliver(leader, ClanDonationMsg{.Amount = 1'000'000});
    for (const std::string_view command : {"terr_buy:territory", "terr_buy:trader", "terr_enter"})
        server->Deliver(leader, ClanSkillUpMsg{.SkillKey = std::string(command)});
    ASSERT_EQ(leader.character->scene, kClanBase);
    Run(1s);

    Restart();
    heard.clear();
    standin::Character* saved = server->accounts.FindCharacter("Старейшина");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->scene, kClanBase) << "he comes back where he stood";
    standin::Peer& back = server->AddBot(saved->name, saved->scene, saved->position);
    back.tap = [this](MessageId id, PayloadView payload) { heard.push_back({id, {payload.begin(), payload.end()}}); };
    // What the client asks once the territory's scene has loaded.
    server->Deliver(back, ClanSkillUpMsg{.SkillKey = "terr_info"});
    const auto replies = Heard<ClanSkillUpResponse>();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(replies[0].Info.starts_with("TERR|state|1|")) << replies[0].Info;
    EXPECT_NE(replies[0].Info.find("|territory:1:"), std::string::npos) << replies[0].Info;
    EXPECT_NE(replies[0].Info.find("|trader:1:"), std::string::npos) << replies[0].Info;
    EXPECT_TRUE(standin::StandsInOwnTerritory(*server, *back.character, "Clan_Trader"));
    EXPECT_FALSE(standin::StandsInOwnTerritory(*server, *back.character, "Clan_Mehanic"));

    server->Deliver(back, MessageId::HomeExitRequest);
    EXPECT_EQ(back.character->scene, kForest);
}

}  // namespace
}  // namespace cinder
