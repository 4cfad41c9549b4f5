#include "client/combat/attack/attack_button_handler.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/progression_outlet.h"
#include "client/player/downed_ui.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/hud_customizable.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/social/group.h"
#include "tests/client/player/logged_in.h"
#include "tools/standin/accounts.h"
#include "tools/standin/features/groups.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/party.h"

namespace cinder {
namespace {

/// The first camp, where a wounded stranger lies downed beside the entry, taken into the player's group.
class Downed : public LoggedIn {
protected:
    void SetUp() override {
        LoggedIn::SetUp();
        if (HasFatalFailure()) return;
        standin::GroupWith(server, server.Client(), "Раненый");
        RunFor(0.5s);
    }

    std::vector<ReviveRequest> Requests() const { return server.Received<ReviveRequest>(); }
    DownedUI& Panel() const { return *DownedUI::Existing(); }
};

struct NoPlayerMenu final : ProgressionOutlet {
    bool ShowPlayerContextMenu(std::string_view nickName) override {
        tapped.emplace_back(nickName);
        return false;
    }
    std::vector<std::string> tapped;
};

const PlayerView* Mate() {
    const PlayerClientRegistry& registry = *PlayerClientRegistry::Instance;
    const PlayerView* mate = nullptr;
    for (const auto& [id, info] : registry.PublicInfo()) {
        const PlayerView* view = registry.GetPlayerView(id);
        if (view && view != registry.LocalView()) mate = view;
    }
    return mate;
}

/// The first camp before the player has joined the wounded stranger's group.
class Ungrouped : public LoggedIn {};

// A player of no group, and the wounded stranger, who is of none either until someone joins him, read the group 0 and
// are no mates: nobody is offered to revive, and neither is the other's ally; once the player takes him into his group,
// both are of it, and he may help him up.
TEST_F(Ungrouped, TheWoundedStrangerIsNoMateUntilHeIsOfThePlayersGroup) {
    const PlayerClientRegistry& registry = *PlayerClientRegistry::Instance;
    const PlayerView* stranger = Mate();
    ASSERT_NE(stranger, nullptr);
    const auto groupOf = [&](int32_t connectionId) {
        const auto found = registry.PublicInfo().find(connectionId);
        return found == registry.PublicInfo().end() ? -1 : found->second.groupId;
    };
    RunFor(2s);
    EXPECT_EQ(groupOf(registry.LocalConnectionId), 0);
    EXPECT_EQ(groupOf(stranger->ConnId()), 0);
    EXPECT_EQ(registry.groupId, 0);
    ASSERT_TRUE(DownedUI::Existing());
    EXPECT_FALSE(DownedUI::Existing()->IsAllyShown()) << "a stranger to revive";
    EXPECT_FALSE(AttackButtonHandler::IsFriendlyPvpAlly(&registry, registry.PublicInfo().at(stranger->ConnId())));

    TcpGameClient::Connected()->Send(InviteToGroupRequest{.inviteeName = "Раненый"});
    ASSERT_TRUE(RunUntil([&] { return DownedUI::Existing()->IsAllyShown(); }, 5s));
    EXPECT_NE(groupOf(registry.LocalConnectionId), 0);
    EXPECT_EQ(groupOf(stranger->ConnId()), groupOf(registry.LocalConnectionId));
    EXPECT_TRUE(AttackButtonHandler::IsFriendlyPvpAlly(&registry, registry.PublicInfo().at(stranger->ConnId())));
}

// Without the menu of actions the tap opens the journal on his profile.
TEST_F(Downed, TappingTheMateWithoutAMenuOpensTheJournalOnHisProfile) {
    auto& menus = ProvideService<ProgressionOutlet, NoPlayerMenu>();
    const PlayerView* mate = Mate();
    ASSERT_NE(mate, nullptr);
    player.Click(Camera::Main()->WorldToScreen(mate->Owner().Position2D()));
    RunFrames(2);
    EXPECT_EQ(menus.tapped.size(), 1u) << "the tap found him";
    EXPECT_TRUE(JournalUI::Instance->IsOpen());
}

// The first touch on the screen taps, whichever finger the system counts it as.
TEST_F(Downed, TheFirstTouchTapsTheMateWhateverItsFinger) {
    auto& menus = ProvideService<ProgressionOutlet, NoPlayerMenu>();
    const PlayerView* mate = Mate();
    ASSERT_NE(mate, nullptr);
    const Vec2 at = Camera::Main()->WorldToScreen(mate->Owner().Position2D());
    Input::Post(input_event::FingerAt{1, at});
    RunFrames();
    Input::Post(input_event::FingerUp{1});
    RunFrames(2);
    EXPECT_EQ(menus.tapped.size(), 1u);
}

// A click on the mate opens his menu and does not fire at him as well. This departs from the mouse's combat rule,
// under which every left press over the world starts the attack, and so spent a round on each menu opened.
TEST_F(Downed, ClickingTheMateOpensHisMenuWithoutFiring) {
    auto& menus = ProvideService<ProgressionOutlet, NoPlayerMenu>();
    const PlayerView* mate = Mate();
    ASSERT_NE(mate, nullptr);
    const AttackButtonHandler& attack = *AttackButtonHandler::Instance;
    const Vec2 beside = mate->Owner().Position2D() + Vec2(-2.5f, 0);
    player.MouseDown(Camera::Main()->WorldToScreen(beside), MouseButton::Left);
    RunFrames(2);
    EXPECT_TRUE(attack.IsAttackLoopRunning()) << "a click beside him attacks";
    player.MouseUp(MouseButton::Left);
    RunFrames(2);
    ASSERT_FALSE(attack.IsAttackLoopRunning());
    ASSERT_TRUE(menus.tapped.empty());

    player.MouseDown(Camera::Main()->WorldToScreen(mate->Owner().Position2D()), MouseButton::Left);
    RunFrames(2);
    EXPECT_EQ(menus.tapped.size(), 1u) << "the click found him";
    EXPECT_FALSE(attack.IsAttackLoopRunning());
    player.MouseUp(MouseButton::Left);
}

TEST_F(Downed, HoldingTheButtonBesideADownedMateRevivesHimAndSlidingOffCancels) {
    ASSERT_TRUE(DownedUI::Existing());
    EXPECT_FALSE(Panel().IsSelfShown());
    ASSERT_TRUE(RunUntil([&] { return Panel().IsAllyShown(); }, 5s));
    EXPECT_TRUE(player.Sees("Держите, чтобы поднять: Раненый"));

    // Sliding the finger off the button cancels at once.
    player.Touch(0, "Ally/AllyRevive");
    RunFrames(2);
    player.Touch(0, "640,40");
    RunFrames(2);
    player.Lift(0);
    RunFrames(2);
    const std::vector<ReviveRequest> slid = Requests();
    ASSERT_EQ(slid.size(), 2u);
    EXPECT_EQ(slid[0].action, ReviveAction::Start);
    EXPECT_EQ(slid[0].targetId, Panel().HoldTarget());
    EXPECT_EQ(slid[1].action, ReviveAction::Cancel);

    player.Touch(0, "Ally/AllyRevive");
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Поднимаем…"); }, 2s));
    // Three seconds later he stands, and there is nobody left to revive.
    EXPECT_TRUE(RunUntil([&] { return !Panel().IsAllyShown(); }, 5s));
    player.Lift(0);
    RunFrames(2);
    EXPECT_EQ(Requests().back().action, ReviveAction::Cancel);
}

// Got up, the stranger stays up: a minute later he still stands, and nobody is left to revive.
TEST_F(Downed, TheRevivedStrangerStaysUp) {
    ASSERT_TRUE(RunUntil([&] { return Panel().IsAllyShown(); }, 5s));
    const Ref<PlayerView> wounded(PlayerView::Find(Panel().HoldTarget()));
    ASSERT_TRUE(wounded);
    player.Touch(0, "Ally/AllyRevive");
    ASSERT_TRUE(RunUntil([&] { return !wounded->IsDowned(); }, 5s));
    player.Lift(0);
    RunFor(60s);
    ASSERT_TRUE(wounded);
    EXPECT_FALSE(wounded->IsDowned());
    EXPECT_FALSE(server.FindPlayer("Раненый")->State<standin::Party>().downed);
    EXPECT_FALSE(Panel().IsAllyShown());
}

// The stranger who lies downed shows an empty bar over his head, as a downed player's does; got up, he has half of it.
// Holding the button is what gets him up: a helper whose connection ends before the three seconds are over has let
// go of it.
TEST_F(Downed, TheStrangerStaysDownWhenHisHelpersConnectionEndsBeforeTheHoldIsOver) {
    ASSERT_TRUE(RunUntil([&] { return Panel().IsAllyShown(); }, 5s));
    player.Touch(0, "Ally/AllyRevive");
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Поднимаем…"); }, 2s));
    server.MainServer().Stop();
    RunFor(4s);
    standin::Peer* wounded = server.FindPlayer("Раненый");
    ASSERT_NE(wounded, nullptr);
    EXPECT_TRUE(wounded->State<standin::Party>().downed);
    player.Lift(0);
    server.MainServer().Resume();
    ASSERT_TRUE(RunUntil([&] { return HasLocalPlayer() && Panel().IsAllyShown(); }, 30s));
}

// Whoever lies downed when his connection ends comes back dead, to respawn, and his countdown is gone; back on his
// feet he goes down again with the whole time.
TEST_F(Downed, DownedWhenTheServerWentAwayHeComesBackDeadAndNotDowned) {
    standin::DownPlayer(server, server.Client(), "Волк");
    ASSERT_TRUE(RunUntil([&] { return Panel().IsSelfShown(); }, 2s));
    server.MainServer().Stop();
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Восстанавливаем соединение…"); }, 2s));
    RunFor(3s);
    server.MainServer().Resume();
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 30s));
    RunFrames(2);
    EXPECT_FALSE(DownedUI::Existing() && DownedUI::Existing()->IsSelfShown());
    EXPECT_FALSE(server.Client().State<standin::Party>().downed);
    EXPECT_TRUE(standin::IsDead(server.Client()));
    player.Click("Respawn");
    ASSERT_TRUE(RunUntil([&] { return !player.Finds("Respawn") && DownedUI::Existing(); }, 20s));
    RunFor(2s);
    standin::DownPlayer(server, server.Client(), "Волк");
    ASSERT_TRUE(RunUntil([&] { return Panel().IsSelfShown(); }, 2s));
    RunFrames(2);
    EXPECT_TRUE(player.Sees("Осталось: 30 с") || player.Sees("Осталось: 29 с"));
}

TEST_F(Downed, TheDownedStrangersPlateShowsNoHealthUntilHeIsUp) {
    ASSERT_TRUE(RunUntil([&] { return Panel().IsAllyShown(); }, 5s));
    const PlayerView* wounded = PlayerView::Find(Panel().HoldTarget());
    ASSERT_NE(wounded, nullptr);
    ASSERT_TRUE(wounded->BarHelchNadGolovoi);
    ASSERT_TRUE(RunUntil([&] { return wounded->PublicMaxHealth() > 0; }, 2s));
    EXPECT_EQ(wounded->Healch(), 0);
    EXPECT_EQ(wounded->healchTextNadGolovoi->Text(), "0");
    EXPECT_FLOAT_EQ(wounded->BarHelchNadGolovoi->FillAmount(), 0);

    player.Touch(0, "Ally/AllyRevive");
    ASSERT_TRUE(RunUntil([&] { return !wounded->IsDowned(); }, 5s));
    player.Lift(0);
    RunFrames(2);
    EXPECT_EQ(wounded->Healch(), wounded->PublicMaxHealth() / 2);
    EXPECT_FLOAT_EQ(wounded->BarHelchNadGolovoi->FillAmount(), 0.5f);
}

// Dead beside the wounded stranger, the player is offered no revive under his death panel. He respawns in the camp, a
// location of its own where the stranger does not lie, and is offered nobody there; back beside him, he is.
TEST_F(Downed, TheDeadAreOfferedNobodyToRevive) {
    ASSERT_TRUE(RunUntil([&] { return Panel().IsAllyShown(); }, 5s));
    standin::Bite(server, server.Client(), "Волк", 1000);
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 45s));
    RunFrames(2);
    EXPECT_FALSE(Panel().IsAllyShown());
    // Nor does the server let a dead player's request get the stranger up.
    const int32_t wounded = Panel().HoldTarget();
    ASSERT_NE(wounded, 0);
    TcpGameClient::Instatnce->Send(ReviveRequest{.action = ReviveAction::Start, .targetId = wounded});
    RunFor(4s);
    ASSERT_NE(PlayerView::Find(wounded), nullptr);
    EXPECT_TRUE(PlayerView::Find(wounded)->IsDowned());
    player.Click("Respawn");
    const int32_t camp = standin::RespawnCampFor(standin::kFirstScene);
    ASSERT_NE(camp, standin::kFirstScene);
    ASSERT_TRUE(SettleIn(camp));
    RunFor(1s);
    EXPECT_FALSE(player.Finds("Respawn"));
    EXPECT_FALSE(DownedUI::Existing() && Panel().IsAllyShown()) << "nobody lies downed in the camp";
    GoTo(standin::kFirstScene, 1s, standin::EntryOf(server, standin::kFirstScene));
    EXPECT_TRUE(RunUntil([&] { return DownedUI::Existing() && Panel().IsAllyShown(); }, 5s));
    EXPECT_EQ(Panel().HoldTarget(), wounded);
}

TEST_F(Downed, TheRevivePromptWaitsWhileTheHudLayoutEditorIsOpen) {
    ASSERT_TRUE(RunUntil([&] { return Panel().IsAllyShown(); }, 5s));
    HudLayoutEditor::Open();
    ASSERT_TRUE(HudLayoutEditor::IsOpen());
    RunFrames(2);
    EXPECT_FALSE(Panel().IsAllyShown()) << "over the editor's cards";
    EXPECT_FALSE(player.Sees("Держите, чтобы поднять"));
    HudLayoutEditor::Instance()->Close(false);
    EXPECT_TRUE(RunUntil([&] { return Panel().IsAllyShown(); }, 2s));
}

TEST_F(Downed, TheRevivePromptMakesRoomForAButtonThatTheLayoutPutsInItsPlace) {
    ASSERT_TRUE(RunUntil([&] { return Panel().IsAllyShown(); }, 5s));
    const Rect home = Scenes::FindObject("Ally")->Require<UiRect>().ScreenArea();
    HudLayoutEditor::Open();
    RunFrames(2);
    Object& swap = *Scenes::FindObject("SwapWeapon");
    const Rect face = swap.Require<UiRect>().ScreenArea();
    player.Drag(face.Center(), face.Center() + Vec2{home.Center().x - face.Center().x, home.y + 20 - face.y});
    player.Click("HudLayoutEditor/Save");
    ASSERT_TRUE(RunUntil([&] { return Panel().IsAllyShown(); }, 2s));
    RunFrames(2);

    const Rect button = HudLayoutEditor::ScreenAabb(swap.Require<HudCustomizable>());
    ASSERT_TRUE(button.Overlaps(home)) << "the weapon swap stands where the prompt did";
    const Rect prompt = Scenes::FindObject("Ally")->Require<UiRect>().ScreenArea();
    EXPECT_GT(prompt.y, button.Top()) << "the prompt stands above it";
    EXPECT_FLOAT_EQ(prompt.Center().x, home.Center().x);
    player.Touch(0, "Ally/AllyRevive");
    RunFrames(2);
    EXPECT_EQ(Requests().back().action, ReviveAction::Start) << "and is still pressed where it shows";
    player.Lift(0);
}

// The stand-in's own people bear names in the language that the client sends with its settings.
TEST_F(Downed, TheWoundedStrangersNameFollowsTheClientsLanguage) {
    ASSERT_TRUE(RunUntil([&] { return Panel().IsAllyShown(); }, 5s));
    LocalizationManager::SetLanguage("en");
    EXPECT_TRUE(RunUntil([&] { return player.Sees("Hold to revive Wounded"); }, 5s));
    LocalizationManager::SetLanguage("ru");
    EXPECT_TRUE(RunUntil([&] { return player.Sees("Держите, чтобы поднять: Раненый"); }, 5s));
}

TEST_F(Downed, ADownedPlayerSeesHisTimeLeftAndMayGetUp) {
    standin::DownPlayer(server, server.Client(), "Волк");
    ASSERT_TRUE(RunUntil([&] { return DownedUI::Existing()->IsSelfShown(); }, 2s));
    EXPECT_TRUE(player.Sees("Вы ранены. Осталось: 30 с") || player.Sees("Вы ранены. Осталось: 29 с"));
    EXPECT_FALSE(Panel().IsAllyShown());
    RunFor(2s);
    EXPECT_TRUE(player.Sees("Осталось: 28 с") || player.Sees("Осталось: 27 с"));

    player.Click("Встать");
    ASSERT_TRUE(RunUntil([&] { return !Panel().IsSelfShown(); }, 2s));
    EXPECT_EQ(Requests().back().action, ReviveAction::SelfRevive);
    EXPECT_EQ(Requests().back().targetId, 0);
}

TEST_F(Downed, EachTimeHeGoesDownAgainTheCountdownStartsAfresh) {
    for (int down = 1; down <= 3; ++down) {
        standin::DownPlayer(server, server.Client(), "Волк");
        ASSERT_TRUE(RunUntil([&] { return Panel().IsSelfShown(); }, 2s)) << down;
        RunFrames(2);
        EXPECT_TRUE(player.Sees("Осталось: 30 с") || player.Sees("Осталось: 29 с")) << down;
        // Well into the time, so that a deadline kept from before would show.
        RunFor(8s);
        EXPECT_TRUE(player.Sees("Осталось: 22 с") || player.Sees("Осталось: 21 с")) << down;
        player.Click("Встать");
        ASSERT_TRUE(RunUntil([&] { return !Panel().IsSelfShown(); }, 2s)) << down;
        RunFor(2s);
    }
}

TEST_F(Downed, AfterDyingOfHisWoundsAndComingBackHeGoesDownWithTheFullTime) {
    standin::DownPlayer(server, server.Client(), "Волк");
    ASSERT_TRUE(RunUntil([&] { return Panel().IsSelfShown(); }, 2s));
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 60s));
    EXPECT_FALSE(Panel().IsSelfShown());
    player.Click("Respawn");
    ASSERT_TRUE(RunUntil([&] { return !player.Finds("Respawn") && DownedUI::Existing(); }, 20s));
    standin::DownPlayer(server, server.Client(), "Волк");
    ASSERT_TRUE(RunUntil([&] { return Panel().IsSelfShown(); }, 2s));
    RunFrames(2);
    EXPECT_TRUE(player.Sees("Осталось: 30 с") || player.Sees("Осталось: 29 с"));
}

// The town lies on a game server of its own and its camp on the first one: the respawn in the town's camp is a
// transfer back to the first server.
TEST_F(Downed, DyingInALocationOfAnotherServerRespawnsInItsCampOnTheFirstServer) {
    server.AddGameServer({5});
    TcpGameClient::Instatnce->SendMapScene(5);
    ASSERT_TRUE(ArriveIn(5));
    RunFor(2s);
    standin::DownPlayer(server, server.Client(), "Зомби");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 60s));
    player.Click("Respawn");
    constexpr int32_t kCityCamp = 12;
    ASSERT_TRUE(ArriveIn(kCityCamp));
    EXPECT_TRUE(RunUntil([&] { return player.Sees("Здоровье 130 / 130"); }, 5s));
    EXPECT_TRUE(TcpGameClient::Instatnce->IsConnected());
    EXPECT_FALSE(player.Finds("Respawn"));
}

// Neither a downed man nor a dead one walks, whatever keys he holds: he stays where he fell until he gets up or
// respawns.
TEST_F(Downed, HeWalksNeitherDownedNorDead) {
    standin::DownPlayer(server, server.Client(), "Волк");
    ASSERT_TRUE(RunUntil([&] { return Panel().IsSelfShown(); }, 2s));
    for (const bool dead : {false, true}) {
        if (dead) {
            // His time runs out at once.
            server.Client().State<standin::Party>().downedUntil = server.Now();
            ASSERT_TRUE(RunUntil([&] { return standin::IsDead(server.Client()) && !Panel().IsSelfShown(); }, 5s));
        }
        const Vec2 fell = server.Client().character->position;
        player.Hold(KeyCode::D, 2s);
        RunFor(500ms);
        EXPECT_LT(Distance(server.Client().character->position, fell), 0.01f) << (dead ? "dead" : "downed");
        EXPECT_LT(Distance(Here(), fell), 0.3f) << (dead ? "dead" : "downed");
    }
}

// Departs from taking every time as it came: one that is not a finite number drops the message, which then downs no
// one; one too long shows within bounds.
TEST_F(Downed, ATimeLeftThatIsNoNumberIsDroppedAndOneTooLongShowsWithinBounds) {
    for (const float seconds : {NAN, -INFINITY}) {
        server.Client().Send(DownedStateMsg{.downed = true, .secondsLeft = seconds, .canSelfRevive = true});
        RunFor(1s);
        EXPECT_FALSE(DownedUI::Existing() && Panel().IsSelfShown()) << seconds;
    }
    for (const auto& [seconds, shown] : {std::pair{-5.0f, "Осталось: 0 с"}, std::pair{1e30f, "Осталось: 86400 с"}}) {
        server.Client().Send(DownedStateMsg{.downed = true, .secondsLeft = seconds, .canSelfRevive = true});
        ASSERT_TRUE(RunUntil([&] { return Panel().IsSelfShown(); }, 2s));
        RunFrames(2);
        EXPECT_TRUE(player.Sees(shown)) << seconds;
    }
}

// Thirty seconds told read 30 at whatever moment of the clock they come: the moment plus 30, less the moment, may come
// out a hair above 30, which read 31.
TEST_F(Downed, ThirtySecondsToldReadThirtyWhenTheyCome) {
    for (int told = 0; told < 40; ++told) {
        server.Client().Send(DownedStateMsg{.downed = true, .secondsLeft = 30, .canSelfRevive = true});
        ASSERT_TRUE(RunUntil([&] { return Panel().IsSelfShown(); }, 2s));
        EXPECT_TRUE(player.Sees("Вы ранены. Осталось: 30 с")) << "told " << told;
        server.Client().Send(DownedStateMsg{.downed = false, .secondsLeft = 0, .canSelfRevive = true});
        ASSERT_TRUE(RunUntil([&] { return !Panel().IsSelfShown(); }, 2s));
        RunFrames(1 + told % 3);
    }
}

TEST_F(Downed, GoingDownClosesTheBagSoThatTheWayUpIsInReach) {
    player.Click("InventoryButton");
    ASSERT_TRUE(InventoryUI::Instance->IsOpen());
    standin::DownPlayer(server, server.Client(), "Волк");
    ASSERT_TRUE(RunUntil([&] { return DownedUI::Existing()->IsSelfShown(); }, 2s));
    EXPECT_FALSE(InventoryUI::Instance->IsOpen());
    player.Click("Встать");
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests().back().action, ReviveAction::SelfRevive);
}

}  // namespace
}  // namespace cinder
