#include <cmath>

#include "client/items/death/death_ui.h"
#include "client/items/equipment/ammunition_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/player/downed_ui.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "tests/client/player/logged_in.h"
#include "tools/standin/features/administrators.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/progress.h"

namespace cinder {
namespace {

using Vitals = LoggedIn;

float Health() {
    return PlayerClientRegistry::Instance->Healch();
}

/// What a bite takes from the player through the armour that his stats show.
float Through(int32_t damage) {
    return static_cast<float>(standin::DamageThroughArmour(damage, PlayerClientRegistry::Instance->Armore()));
}

// Departs from taking every figure as it came: health that is not a number drops the message that holds it, as a
// figure out of range would be, and what showed stays.
TEST_F(Vitals, HealthThatIsNoNumberIsDroppedAndTooLargeShowsWithinBounds) {
    server.Client().Send(OwnerVitalsDeltaMsg{.healch = 40, .maxHealth = 100});
    RunFrames(3);
    server.Client().Send(OwnerVitalsDeltaMsg{.healch = NAN, .maxHealth = 1e30f});
    RunFrames(3);
    EXPECT_TRUE(player.Sees("40 / 100"));
    server.Client().Send(OwnerVitalsDeltaMsg{.healch = 0, .maxHealth = 1e30f});
    RunFrames(3);
    EXPECT_TRUE(player.Sees("0 / 2147483647"));
}

TEST_F(Vitals, TheBagsFiguresAreWrittenAsThePlayersLanguageWritesNumbers) {
    server.Client().Send(OwnerVitalsDeltaMsg{.healch = 40, .maxHealth = 100, .regen_healch = 2.5f, .armore = 3});
    RunFrames(3);
    ASSERT_TRUE(InventoryUI::Instance);
    EXPECT_EQ(InventoryUI::Instance->regen_helch_inventory->Text(), " 2,5");
    EXPECT_EQ(InventoryUI::Instance->armorInventory->Text(), " 3");
}

TEST_F(Vitals, AnEmptiedQuickSlotHidesItsButtonAndShowsThePlaceholderInItsEquipmentSlot) {
    PlayerClientRegistry& registry = *PlayerClientRegistry::Instance;
    const InventoryUI& inventory = *InventoryUI::Instance;
    ASSERT_TRUE(AmmunitionUI::instance);
    registry.SetSlotFast_2("Бинт");
    EXPECT_TRUE(inventory.FastSlotButtons()[1]->IsActiveSelf());
    registry.SetSlotFast_2("");
    EXPECT_FALSE(inventory.FastSlotButtons()[1]->IsActiveSelf());
    const Image* icon = PlayerClientRegistry::TryGetEquipmentSlotImage(7);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->GetSprite(), Resources::Load<Sprite>("Items/Placeholders/Quick"));
    EXPECT_EQ(icon->GetColor(), Color(1, 1, 1, 1));
    EXPECT_EQ(PlayerClientRegistry::TryGetEquipmentSlotImage(12), nullptr) << "past the last equipment slot";
}

TEST_F(Vitals, RegenerationHealsWhatTheStatsShowEveryFiveSecondsOnceNothingBites) {
    const float full = Health();
    const float regen = PlayerClientRegistry::Instance->RegenHealch();
    // A bite that two periods of regeneration leave unhealed and a few more heal.
    const float bite = Through(10);
    ASSERT_GT(regen, 0);
    ASSERT_GT(bite, 2 * regen + 1);
    standin::Bite(server, server.Client(), "Волк", 10);
    ASSERT_TRUE(RunUntil([&] { return Health() == full - bite; }, 1s)) << Health();
    RunFor(9.5s);
    EXPECT_EQ(Health(), full - bite) << "nothing heals for 10 s after a bite";
    RunFor(10s);
    EXPECT_NEAR(Health(), full - bite + 2 * regen, 1);
    EXPECT_TRUE(RunUntil([&] { return Health() >= full; }, 60s)) << Health();
    RunFor(10s);
    EXPECT_EQ(Health(), full) << "never above the most";

    standin::Bite(server, server.Client(), "Волк", 1000);
    ASSERT_TRUE(RunUntil([] { return DownedUI::Existing()->IsSelfShown(); }, 2s));
    RunFor(20s);
    EXPECT_EQ(Health(), 0) << "a downed player heals by nothing";
}

TEST_F(Vitals, InvulnerabilityKeepsEveryBiteOff) {
    const float full = Health();
    server.Client().character->State<standin::AdminSwitches>().godmode = true;
    standin::Bite(server, server.Client(), "Волк", 1000);
    RunFor(1s);
    EXPECT_EQ(Health(), full);
    EXPECT_FALSE(DownedUI::Existing() && DownedUI::Existing()->IsSelfShown());
}

TEST_F(Vitals, HealthIsTheServersAndOutlastsAReconnect) {
    const float full = Health();
    const float bite = Through(30);
    standin::Bite(server, server.Client(), "Волк", 30);
    ASSERT_TRUE(RunUntil([&] { return Health() == full - bite; }, 1s));
    ASSERT_TRUE(CutAndReconnect());
    EXPECT_EQ(Health(), full - bite);
    EXPECT_TRUE(player.Sees(fmt::format("{} / {}", full - bite, full)));
}

TEST(ArmourAgainstBites, TakesDamageTimesAHundredOverArmourAndAHundred) {
    struct Case {
        int32_t damage, armour, taken;
    };
    for (const Case& c : {Case{30, 0, 30}, Case{30, 100, 15}, Case{30, 300, 8}, Case{7, 25, 6}, Case{5, 1000, 0},
                          Case{30, -50, 30}, Case{0, 40, 0}}) {
        EXPECT_EQ(standin::DamageThroughArmour(c.damage, c.armour), c.taken) << c.damage << " against " << c.armour;
    }
}

// The armour that the stats show is what wards the bites off: without the jacket a bite takes more.
TEST_F(Vitals, TheArmourThatTheStatsShowWardsOffPartOfEachBite) {
    const int32_t armour = PlayerClientRegistry::Instance->Armore();
    ASSERT_GT(armour, 0) << "the newcomer's clothes carry armour";
    const float full = Health();
    standin::Bite(server, server.Client(), "Волк", 100);
    ASSERT_TRUE(RunUntil([&] { return Health() < full; }, 1s));
    EXPECT_EQ(full - Health(), static_cast<float>(standin::DamageThroughArmour(100, armour)));
    EXPECT_LT(full - Health(), 100);

    for (standin::StoredSlot& worn : standin::BelongingsOf(*server.Client().character).equipment) worn = {};
    standin::SendHealth(server, server.Client());
    ASSERT_TRUE(RunUntil([] { return PlayerClientRegistry::Instance->Armore() == 0; }, 1s));
    const float before = Health();
    standin::Bite(server, server.Client(), "Волк", 20);
    ASSERT_TRUE(RunUntil([&] { return Health() < before; }, 1s));
    EXPECT_EQ(before - Health(), 20) << "a bare player takes the whole bite";
}

// The server tells the owner's state and then his death, and the client reads both at once: the loss is counted from
// the bar that came first, not from the one the registry showed before it took the state in.
TEST_F(Vitals, TheDeathPanelCountsTheLossFromTheStateThatCameJustBeforeTheDeath) {
    const PlayerClientRegistry& owner = *PlayerClientRegistry::Instance;
    ASSERT_NE(owner.Experience(), 240);
    server.Client().Send(OwnerProgressDeltaMsg{.level = owner.Level(),
                                               .experience = 240,
                                               .maxExperience = owner.MaxExperience(),
                                               .skillPoints = owner.SkillPoints()});
    server.Client().Send(PlayerDeathMsg{.nameDeatch = "Волк", .lostItems = std::nullopt});
    ASSERT_TRUE(RunUntil([] { return DeathUi::IsShown(); }, 2s));
    EXPECT_TRUE(player.Sees("Потеряно опыта: 12"));
}

// He dies as any other death would have him die: a twentieth of his bar is lost, once, however often he comes back
// before he respawns.
TEST_F(Vitals, WhoLayDownedWhenTheConnectionWasCutComesBackDeadAndRespawns) {
    const float full = Health();
    int32_t& experience = server.Client().character->State<standin::Progress>().experience;
    experience = 60;
    int deaths = 0;
    const auto heard = TcpGameClient::Instatnce->OnPlayerDeath.Subscribe([&](const PlayerDeathMsg&) { ++deaths; });
    standin::Bite(server, server.Client(), "Волк", 1000);
    ASSERT_TRUE(RunUntil([] { return DownedUI::Existing()->IsSelfShown(); }, 2s));
    ASSERT_TRUE(CutAndReconnect());
    ASSERT_TRUE(RunUntil([&] { return deaths == 1 && player.Finds("Respawn"); }, 10s));
    EXPECT_TRUE(player.Sees("Вас убил: Волк"));
    EXPECT_TRUE(player.Sees("Потеряно опыта: 3"));
    EXPECT_EQ(experience, 57);

    ASSERT_TRUE(CutAndReconnect());
    ASSERT_TRUE(RunUntil([&] { return deaths == 2 && player.Finds("Respawn"); }, 10s));
    EXPECT_EQ(experience, 57) << "dead already";
    EXPECT_TRUE(player.Sees("Потеряно опыта: 3")) << "the same death, told again";
    player.Click("Respawn");
    EXPECT_TRUE(RunUntil([&] { return Health() == full && !player.Finds("Respawn"); }, 10s));
    // As the panel says, in the camp: at the birch forest camp's entry, not at the forest's arrival.
    const standin::Character& character = *server.Client().character;
    EXPECT_EQ(character.scene, 10);
    EXPECT_EQ(character.position, standin::EntryOf(server, 10));
}

// One who dies in a location respawns in the camp that serves it, one who dies in a camp in that camp, one who dies in
// a seasonal event's wild in the event's camp, and one who dies where no camp serves (the home, the clan's base) in the
// birch forest's.
TEST(RespawnCamp, IsTheCampThatServesTheLocationWhereHeFell) {
    const std::pair<int32_t, int32_t> cases[] = {{3, 10},  {10, 10}, {5, 12},  {7, 16},  {20, 19}, {21, 19}, {24, 13},
                                                 {28, 26}, {31, 29}, {38, 34}, {41, 40}, {23, 10}, {39, 10}};
    for (const auto [fell, camp] : cases) EXPECT_EQ(standin::RespawnCampFor(fell), camp) << "fell in " << fell;
}

// Dead, he earns nothing until he respawns, whatever his companion kills beside his body: the client that he starts
// again meanwhile counts the loss from the bar it is sent, and tells no more than the death took.
TEST_F(Vitals, ADeadPlayerEarnsNothingSoThePanelAfterARestartTellsNoMoreThanTheDeathTook) {
    standin::Character& character = *server.Client().character;
    int32_t& experience = character.State<standin::Progress>().experience;
    character.level = 3;
    experience = 50;
    server.Client().Send(OwnerProgressDeltaMsg{.level = character.level,
                                               .experience = experience,
                                               .maxExperience = standin::ExperienceOfLevel(character.level)});
    standin::Bite(server, server.Client(), "Волк", 1000);
    ASSERT_TRUE(RunUntil([] { return DeathUi::IsShown(); }, 35s)) << "nobody helps him up";
    EXPECT_TRUE(player.Sees("Потеряно опыта: 2"));
    ASSERT_EQ(experience, 48);

    standin::GainExperience(server, server.Client(), 80);
    EXPECT_EQ(experience, 48) << "nothing earned while dead";

    session.Restart();
    RunFrames(2);
    player.Click("MainMenu/PlayButton").WaitFor("Путник", 30s).Click("Путник").Click("PlayButton");
    ASSERT_TRUE(RunUntil([] { return DeathUi::IsShown(); }, 30s));
    EXPECT_TRUE(player.Sees("Потеряно опыта: 2"));
    player.WaitFor("Respawn", 10s).Click("Respawn");
    ASSERT_TRUE(
        RunUntil([] { return PlayerClientRegistry::Instance && PlayerClientRegistry::Instance->Healch() > 0; }, 10s));
    standin::GainExperience(server, server.Client(), 5);
    EXPECT_EQ(experience, 53) << "alive again, he earns";
}

// Dead when the connection is lost, he respawns as soon as he is back and the panel lets him: he stands in the camp
// alive, and no death of the life before comes after him.
TEST_F(Vitals, ARespawnRightAfterAReconnectIsNotUndoneByALateDeathOfTheLifeBefore) {
    const float full = Health();
    int32_t& experience = server.Client().character->State<standin::Progress>().experience;
    experience = 60;
    standin::Bite(server, server.Client(), "Волк", 1000);
    ASSERT_TRUE(RunUntil([] { return DownedUI::Existing()->IsSelfShown(); }, 2s));
    ASSERT_TRUE(CutAndReconnect());
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 10s));
    ASSERT_EQ(experience, 57);

    const auto connected = [] { return TcpGameClient::Instatnce && TcpGameClient::Instatnce->IsConnected(); };
    server.MainServer().Stop();
    ASSERT_TRUE(RunUntil([&] { return !connected(); }));
    server.ForgetReceived();
    server.MainServer().Resume();
    ASSERT_TRUE(RunUntil([&] { return !server.Received(LocalPlayerStatsRequestMsg::kId).empty(); }, 60s));
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 10s));
    player.Click("Respawn");
    ASSERT_TRUE(RunUntil([&] { return Health() == full; }, 10s));
    RunFor(3s);
    EXPECT_FALSE(DeathUi::IsShown());
    EXPECT_EQ(experience, 57) << "one death, one loss";
}

// A respawn asked for on a new connection can cross the server's answer to the state request, which tells the death
// once more. That death is over when it arrives: the panel stays closed over the living player. A respawn that never
// reached the server leaves him dead, and the death told on the next connection stands; so does a new death.
TEST_F(Vitals, ARespawnThatCrossesTheDeathToldAgainKeepsThePanelClosed) {
    const float full = Health();
    standin::Bite(server, server.Client(), "Волк", 1000);
    ASSERT_TRUE(RunUntil([] { return DownedUI::Existing()->IsSelfShown(); }, 2s));
    ASSERT_TRUE(CutAndReconnect());
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 10s));

    server.Replace(MessageId::DeatchSceneMsg);  // Lost with the connection.
    player.Click("Respawn");
    RunFrames(2);
    ASSERT_FALSE(DeathUi::IsShown());
    ASSERT_TRUE(CutAndReconnect());
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 10s)) << "still dead, he is told so";

    server.Replace(MessageId::DeatchSceneMsg, [&](standin::Peer& peer, PayloadView) {
        peer.Send(PlayerDeathMsg{.nameDeatch = "Волк", .lostItems = std::nullopt});
        standin::Respawn(server, peer);
    });
    player.Click("Respawn");
    ASSERT_TRUE(RunUntil([&] { return Health() == full; }, 10s));
    RunFor(1s);
    EXPECT_FALSE(DeathUi::IsShown());

    server.Restore(MessageId::DeatchSceneMsg);
    standin::Bite(server, server.Client(), "Волк", 1000);
    ASSERT_TRUE(RunUntil([] { return DownedUI::Existing()->IsSelfShown(); }, 2s));
    standin::Kill(server, server.Client(), "Волк");
    EXPECT_TRUE(RunUntil([] { return DeathUi::IsShown(); }, 2s)) << "a new death";
}

}  // namespace
}  // namespace cinder
