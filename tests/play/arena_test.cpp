#include <optional>
#include <string>
#include <vector>

#include "client/missions/model/missions_ui.h"
#include "client/modes/pvp/pvp_client_controller.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "client/world/grids/client_grid_data.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/modes/pvp.h"
#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/player/player_state.h"
#include "tests/play/screen.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/clans.h"
#include "tools/standin/features/groups.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/missions.h"
#include "tools/standin/peer.h"

namespace cinder {
namespace {

constexpr int32_t kArena = 18;

/// A ranked 1x1 against another player who is signed in beside him: both search, both accept, and they meet in the
/// arena until one of them gives up.
class Arena : public AreaPlay {
protected:
    /// What the other one hears of his matches.
    struct Heard {
        std::vector<PvpMatchOfferMsg> offers;
        std::optional<PvpMatchFoundMsg> found;
        std::vector<PvpMatchEndedMsg> ended;
    };

    Arena() { answeredTheTutorial = false; }

    /// He comes in for the first time and declines the tutorial, so that the day's events are yet to open by
    /// themselves, as they do with the missions of the next location.
    void SetUp() override {
        AreaPlay::SetUp();
        server.TokenFor("Путник");
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
        standin::SetMissionStates(server.Client(), {{.missionId = 1}}, 1);
        ASSERT_TRUE(RunUntil([&] { return player.Finds("NewPlayerTutorial/AskWindow"); }, 10s));
        Press("NewPlayerTutorial/AskWindow/Second");
        ASSERT_TRUE(RunUntil(Playing, 10s));
        ASSERT_FALSE(player.Finds("LoginEvents/Daily"));
        camp = Scenes::Active().BuildIndex();
        fox = &server.AddBot("Лис", camp, Here() + Vec2(2, 0));
        fox->tap = [this](MessageId id, PayloadView payload) {
            if (id == PvpMatchOfferMsg::kId) foxHeard.offers.push_back(MessageCodec::Unpack<PvpMatchOfferMsg>(payload));
            if (id == PvpMatchFoundMsg::kId) foxHeard.found = MessageCodec::Unpack<PvpMatchFoundMsg>(payload);
            if (id == PvpMatchEndedMsg::kId) foxHeard.ended.push_back(MessageCodec::Unpack<PvpMatchEndedMsg>(payload));
        };
    }

    /// Both search for 1x1, and the other accepts the match that meets them; its offer stands on his screen.
    void MeetInTheOffer() {
        if (!Shown("ModeSheet")) Press("ModesButton");
        Press("ModePvp");
        Press("ModeFormat0");
        Press("ModeLaunch");
        ASSERT_TRUE(RunUntil([&] { return !server.Received<PvpFindMatchRequestMsg>().empty(); }, 3s));
        server.ForgetReceived();
        server.Deliver(*fox, PvpFindMatchRequestMsg{.mode = PvpQueueMode::Duel1v1});
        const size_t offered = foxHeard.offers.size();
        ASSERT_TRUE(RunUntil([&] { return Shown("PvpOffer"); }, 10s));
        ASSERT_EQ(foxHeard.offers.size(), offered + 1);
        EXPECT_EQ(player.Read("PvpOfferOpponent"), L::T("pvp.opponent_label", "Лис"));
        server.Deliver(*fox, PvpMatchAcceptMsg{.offerId = foxHeard.offers.back().offerId});
    }

    /// The colour of the result's title.
    Color TitleColour() { return player.Find("PvpResultTitle").Require<Label>().GetColor(); }

    /// Then he accepts it from the offer's window and stands in the arena.
    void MeetInTheArena() {
        ASSERT_NO_FATAL_FAILURE(MeetInTheOffer());
        Look("offer");
        log.TakeWarnings();
        Press("PvpAccept");
        ASSERT_TRUE(PlayIn(kArena, 20s));
        ASSERT_TRUE(foxHeard.found);
        // The server takes him to the arena as it tells him of the match, so that his client need not take itself
        // there and warn that nothing did.
        for (const std::string& warning : log.TakeWarnings())
            EXPECT_EQ(warning.find("[PvP]"), std::string::npos) << warning;
    }

    /// His figure, once the client shows it.
    static const PlayerView* FoxsFigure() {
        const PlayerClientRegistry& registry = *PlayerClientRegistry::Instance;
        for (const auto& [id, info] : registry.PublicInfo()) {
            const PlayerView* view = registry.GetPlayerView(id);
            if (view && view != registry.LocalView() && view->nameText && view->nameText->Text() == "Лис") return view;
        }
        return nullptr;
    }

    bool Shown(std::string_view address) { return player.Finds(address) && player.Find(address).IsActive(); }

    /// The server hands `who` the item of his gear named `item` in place of what he holds, as if he had taken it up,
    /// and tells him.
    void TakeInHand(standin::Peer& who, const std::string& item) {
        constexpr int32_t kWeaponSlot = 4;
        standin::Belongings& bag = standin::BelongingsOf(*who.character);
        standin::StoredSlot& held = *bag.At(SlotType::Equipment, kWeaponSlot);
        std::vector<standin::StoredSlot>& carried = *bag.List(SlotType::Inventory);
        for (int32_t id = 0; id < std::ssize(carried) && held.item != item; ++id) {
            if (carried[id].item != item) continue;
            std::swap(carried[id], held);
            standin::SendSlotState(who, SlotType::Equipment, kWeaponSlot);
            standin::SendSlotState(who, SlotType::Inventory, id);
        }
        ASSERT_EQ(held.item, item);
    }

    /// Whether the HUD shows the tracked mission, and with it the map's button.
    bool MissionPanelShown() { return Shown("TrackedMissionPanel"); }
    bool MapButtonShown() { return Shown("MiniMap/ClockRow/MapButton"); }

    int32_t camp = 0;
    standin::Peer* fox = nullptr;
    Heard foxHeard;
};

// Departs from the day's events' own rule, which opens them with the arena's missions: they wait out the match and
// its result.
TEST_P(Arena, TheTwoStartAtTheirSidesEndsAndEachSeesHowTheMatchEndedBeforeGoingBack) {
    ASSERT_TRUE(RunUntil([&] { return MissionPanelShown(); }, 5s));
    EXPECT_TRUE(MapButtonShown());
    ASSERT_NO_FATAL_FAILURE(MeetInTheArena());
    const PlayerView* rival = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (rival = FoxsFigure()) != nullptr; }, 5s));
    EXPECT_GT(glm::distance(rival->Owner().Position2D(), Here()), 20.0f) << "the two stand in each other";
    // Each on the open ground of the arena's yard, within its walls.
    ClientGridData::EnsureLoadedActiveScene();
    ASSERT_TRUE(ClientGridData::HasGrid());
    for (const Vec2& start : {Here(), rival->Owner().Position2D()}) {
        const GridCell cell = ClientGridData::WorldToGrid(start);
        EXPECT_TRUE(ClientGridData::Grid()->IsWalkable(cell, false)) << cell.x << "," << cell.y;
        EXPECT_TRUE(cell.x > 8 && cell.x < 56 && cell.y > 8 && cell.y < 56) << cell.x << "," << cell.y;
    }
    EXPECT_FALSE(player.Finds("LoginEvents/Daily")) << "the events cover the match";
    // The match hides the tracked mission with its guidance and the map's button, and the arena's missions, which
    // come after it began, do not bring them back.
    standin::SetMissionStates(server.Client(), {{.missionId = 1}}, 1);
    RunFor(1s);
    EXPECT_FALSE(MissionPanelShown());
    EXPECT_FALSE(Shown("MissionNavigationText"));
    EXPECT_FALSE(MapButtonShown());
    Look("arena");
    // His bag, opened during the match, stands in front of the score, which lay over its top.
    Press("InventoryButton");
    ASSERT_TRUE(RunUntil([&] { return Shown("InventoryWindow"); }, 3s));
    const auto orderOf = [&](std::string_view address) {
        return player.Find(address).FindInParents<Canvas>()->SortingOrder();
    };
    EXPECT_LT(orderOf("PvpMatch"), orderOf("InventoryWindow"));
    Look("bag-in-the-match");
    Press("InventoryWindow/Close");
    ASSERT_TRUE(RunUntil([&] { return !Shown("InventoryWindow"); }, 3s));

    // He gives up: he sees his defeat, the other his win, and both go back to the camp after it.
    Press("PvpForfeit");
    ASSERT_TRUE(RunUntil([&] { return Shown("PvpResult"); }, 5s));
    EXPECT_EQ(player.Read("PvpResultTitle"), L::T("pvp.defeat_title"));
    EXPECT_EQ(TitleColour(), JournalPalette::DangerText()) << "his defeat in the gold of a win";
    EXPECT_EQ(player.Read("PvpResultReason"), L::T("pvp.reason_surrender_or_leave"));
    // The reason is the same words for both sides, so it tells him who gave up of no opponent's surrender.
    EXPECT_EQ(player.Read("PvpResultReason").find(GetParam().language == "ru" ? "Соперник" : "opponent"),
              std::string::npos);
    ASSERT_EQ(foxHeard.ended.size(), 1u);
    EXPECT_EQ(foxHeard.ended[0].winnerId, fox->Id());
    EXPECT_EQ(foxHeard.ended[0].winnerTeam, foxHeard.found->myTeam);
    EXPECT_TRUE(MissionPanelShown()) << "the end of the match shows the tracked mission again";
    EXPECT_TRUE(MapButtonShown());
    Look("defeat");
    ASSERT_TRUE(PlayIn(camp, 20s));
    EXPECT_EQ(fox->character->scene, camp);
    EXPECT_TRUE(Shown("PvpResult")) << "he came back without seeing his result";
    EXPECT_EQ(player.Read("PvpResultTitle"), L::T("pvp.defeat_title"));
    EXPECT_FALSE(player.Finds("LoginEvents/Daily")) << "the events cover the result";
    Look("back");
    EXPECT_TRUE(MissionPanelShown());
    Press("PvpResultClose");

    // The other gives up the next one, and he sees his win. He tracks no mission by then, so none shows after it.
    ASSERT_NO_FATAL_FAILURE(MeetInTheArena());
    standin::SetMissionStates(server.Client(), {{.missionId = 1}}, 0);
    RunFor(0.5s);
    MissionsUI::Instance->SetActiveMission(-1);
    server.Deliver(*fox, PvpForfeitMsg{.value = 1});
    ASSERT_TRUE(RunUntil([&] { return Shown("PvpResult"); }, 5s));
    EXPECT_EQ(player.Read("PvpResultTitle"), L::T("pvp.victory_title"));
    EXPECT_EQ(TitleColour(), JournalPalette::Accent());
    ASSERT_EQ(foxHeard.ended.size(), 2u);
    EXPECT_NE(foxHeard.ended[1].winnerId, fox->Id());
    EXPECT_FALSE(MissionPanelShown()) << "an empty panel of the tracked mission came back";
    EXPECT_TRUE(MenuGameOnline::Instance->panelActivMission->IsActive());
    EXPECT_TRUE(MapButtonShown());
    Look("victory");
    ASSERT_TRUE(PlayIn(camp, 20s));
    EXPECT_TRUE(Shown("PvpResult"));
    EXPECT_EQ(player.Read("PvpResultTitle"), L::T("pvp.victory_title"));
    Press("PvpResultClose");
    EXPECT_FALSE(Shown("PvpResult"));
}

// Beside the other one his fire takes the other's health, with the thumb on the fire button or either mouse button on
// the other's figure, and the fall that it ends in gives him the match's first point.
// A press on the other's figure opens no menu of his: this departs from the rule that a press on another player
// shows his menu, which stood over the fight offering a duel and a trade each time he was aimed at.
TEST_P(Arena, HisFireOnTheOtherGivesHimThePointOnceTheOtherFalls) {
    ASSERT_NO_FATAL_FAILURE(MeetInTheArena());
    const PlayerView* rival = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (rival = FoxsFigure()) != nullptr; }, 5s));
    RunFor(6s);  // the protection from damage that each has at the start
    // The other walks out from his start towards him.
    const Vec2 hisStart = fox->character->position;
    server.Deliver(*fox, PlayerInputMsg{.moveDir = glm::normalize(Here() - hisStart)});
    RunFor(1.5s);
    server.Deliver(*fox, PlayerInputMsg{});
    RunFor(0.5s);
    ASSERT_GT(glm::distance(rival->Owner().Position2D(), hisStart), 3.0f);
    StandAt(rival->Owner().Position2D() + Vec2(2, 0));
    Press(Camera::Main()->WorldToScreen(rival->Owner().Position2D() + Vec2(0, 1.3f)));
    RunFor(0.5s);
    EXPECT_FALSE(Shown("ContextDuel")) << "his menu stands over the fight";
    const PvpMatchFoundMsg& found = *foxHeard.found;
    const bool heIsA = found.myTeam != 1;
    const std::string aPointToHim =
        L::T("pvp.score_label", found.aName, heIsA ? 1 : 0, heIsA ? 0 : 1, found.bName, found.killsToWin);
    const auto scored = [&] { return player.Read("PvpScore") == aPointToHim; };
    if (GetParam().touch) {
        ASSERT_TRUE(FireUntil(scored, 30s)) << player.Read("PvpScore");
    } else {
        // The left button fires toward the cursor as the right one does at the nearest: the cursor on his chest, well
        // above the feet that he stands on, as a player aims at the figure that he sees.
        const Vec2 onHisChest = Camera::Main()->WorldToScreen(rival->Owner().Position2D() + Vec2(0, 1.3f));
        player.MouseDown(onHisChest, MouseButton::Left);
        const bool shot = RunUntil([&] { return !server.Received<ApplyDamageToPlayerRequestMsg>().empty(); }, 5s);
        player.MouseUp(MouseButton::Left);
        ASSERT_TRUE(shot) << "the left button does not fire at him";
        player.MouseDown(onHisChest, MouseButton::Right);
        const bool held = RunUntil(scored, 30s);
        player.MouseUp(MouseButton::Right);
        ASSERT_TRUE(held) << player.Read("PvpScore");
    }
    EXPECT_FALSE(server.Received<ApplyDamageToPlayerRequestMsg>().empty());
    // The other, whole again, stands at his side's start, not beside him where he fell to be shot down at once.
    EXPECT_TRUE(RunUntil([&] { return glm::distance(rival->Owner().Position2D(), hisStart) < 0.5f; }, 2s))
        << glm::distance(rival->Owner().Position2D(), hisStart);
    Look("point");
}

// Two of one group and one clan, who went into the dungeon together, meet in a 1x1 as each other's enemies: his fire
// scores against his mate there.
TEST_P(Arena, HisGroupAndClanMateIsHisEnemyInTheirMatch) {
    standin::GroupWith(server, server.Client(), "Лис");
    for (standin::Peer* each : {&server.Client(), fox})
        each->character->State<standin::ClanMembership>().clan = "Березняк";
    // Their group's page, which the joining opens, closes as the player goes on to the modes.
    RunFor(1s);
    player.Press(KeyCode::Escape);
    ASSERT_NO_FATAL_FAILURE(MeetInTheArena());
    const PlayerView* rival = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (rival = FoxsFigure()) != nullptr; }, 5s));
    RunFor(6s);
    StandAt(rival->Owner().Position2D() + Vec2(2, 0));
    RunFor(0.5s);
    const auto hit = [&] { return !server.Received<ApplyDamageToPlayerRequestMsg>().empty(); };
    if (GetParam().touch) {
        EXPECT_TRUE(FireUntil(hit, 5s)) << "his mate is no target";
    } else {
        const Vec2 onHisChest = Camera::Main()->WorldToScreen(rival->Owner().Position2D() + Vec2(0, 1.3f));
        player.MouseDown(onHisChest, MouseButton::Left);
        EXPECT_TRUE(RunUntil(hit, 5s)) << "his mate's figure is no target";
        player.MouseUp(MouseButton::Left);
    }
}

// With the cursor on the other beyond his reach, in the open, his held fire tells him that the other is out of reach,
// where the aim, as long as the reach, found nothing and the fire went off silently at nothing.
TEST_P(Arena, HisFireAtTheOtherBeyondHisReachSaysTheOtherIsOutOfReach) {
    if (GetParam().touch) GTEST_SKIP() << "the stick aims by its direction alone, at no point";
    ASSERT_NO_FATAL_FAILURE(MeetInTheArena());
    const PlayerView* rival = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (rival = FoxsFigure()) != nullptr; }, 5s));
    RunFor(6s);
    const Vec2 his = rival->Owner().Position2D();
    const float apart = PlayerClientRegistry::Instance->DistAtak() + 3;
    ClientGridData::EnsureLoadedActiveScene();
    std::optional<Vec2> open;
    for (const Vec2& way : {Vec2(0, 1), Vec2(0, -1), Vec2(-1, 0), Vec2(1, 0)}) {
        const Vec2 spot = his + way * apart;
        if (ClientGridData::Grid()->IsWalkable(ClientGridData::WorldToGrid(spot), false) &&
            !ClientGridData::IsShotBlockedByWall(spot, his)) {
            open = spot;
            break;
        }
    }
    ASSERT_TRUE(open) << "no open ground " << apart << " from him";
    StandAt(*open);
    RunFor(1s);
    player.MouseDown(Camera::Main()->WorldToScreen(his + Vec2(0, 1.3f)), MouseButton::Left);
    EXPECT_TRUE(RunUntil([&] { return player.Sees(L::T("attack.out_of_reach")); }, 2s)) << "his fire went off silently";
    player.MouseUp(MouseButton::Left);
    EXPECT_TRUE(server.Received<ApplyDamageToPlayerRequestMsg>().empty());
}

// With the axe in his hand he comes to the other, who stands at his own start with the pistol in his hand and shoots at
// him, and strikes him until the other falls and gives him the point, from where the two figures overlap on the screen,
// his a little beside and above the other's. The axe reached one unit, half as far as bare hands and less than a cell
// along the ground's grid, and from there he swung at nothing however long he held it. From three units away it does
// not reach him.
TEST_P(Arena, WithTheAxeHeWalksUpToTheOtherWhoShootsHimAndStrikesHimDown) {
    ASSERT_NO_FATAL_FAILURE(TakeInHand(server.Client(), "Топор"));
    ASSERT_NO_FATAL_FAILURE(TakeInHand(*fox, "Пистолет ПМ"));
    ASSERT_NO_FATAL_FAILURE(MeetInTheArena());
    const PlayerView* rival = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (rival = FoxsFigure()) != nullptr; }, 5s));
    RunFor(6s);  // the protection from damage that each has at the start
    Look("axe");
    const Vec2 his = rival->Owner().Position2D();
    StandAt(his + Vec2(3, 0));
    server.ForgetReceived();
    EXPECT_FALSE(FireUntil([&] { return !server.Received<ApplyDamageToPlayerRequestMsg>().empty(); }, 2s));
    EXPECT_FALSE(server.Received<ApplyDamageToTargetRequestMsg>().empty()) << "he did not swing";
    Look("short");
    const Vec2 besideAndAbove = his + Vec2(-0.9f, 1.15f);
    ASSERT_TRUE(WalkTo(besideAndAbove, 0.3f)) << Distance(Here(), besideAndAbove);
    const int32_t full = standin::VitalsOf(server, *fox).hp;
    int32_t shots = 0;
    const PvpMatchFoundMsg& found = *foxHeard.found;
    const bool heIsA = found.myTeam != 1;
    const std::string aPointToHim =
        L::T("pvp.score_label", found.aName, heIsA ? 1 : 0, heIsA ? 0 : 1, found.bName, found.killsToWin);
    const auto struckDown = [&] {
        // The other fires back at him now and then.
        if (++shots % 30 == 0)
            server.Deliver(*fox, ApplyDamageToPlayerRequestMsg{.targetClientId = server.Client().Id()});
        return player.Read("PvpScore") == aPointToHim;
    };
    if (GetParam().touch) {
        EXPECT_TRUE(FireUntil(struckDown, 30s)) << "he has " << standin::VitalsOf(server, *fox).hp << " of " << full
                                                << ", " << Distance(Here(), rival->Owner().Position2D()) << " away";
    } else {
        // The left button strikes toward the cursor on his chest.
        const Vec2 onHisChest = Camera::Main()->WorldToScreen(rival->Owner().Position2D() + Vec2(0, 1.3f));
        player.MouseDown(onHisChest, MouseButton::Left);
        EXPECT_TRUE(RunUntil(struckDown, 30s)) << "he has " << standin::VitalsOf(server, *fox).hp << " of " << full
                                               << ", " << Distance(Here(), rival->Owner().Position2D()) << " away";
        player.MouseUp(MouseButton::Left);
    }
    Look("struck down");
}

// On a machine so slow that each frame takes half a second, the offer counts down by the time that passes: while it
// reads its last second the stand-in still waits for his answer, and his accept then starts the match. Counted down by
// the game's time, which moves on by a third of a second at most a frame, it still read three seconds as the stand-in
// gave the offer up, and the other's accepted match was gone.
TEST_P(Arena, OnASlowMachineHisAcceptInTheOffersLastSecondStillStartsTheMatch) {
    ASSERT_NO_FATAL_FAILURE(MeetInTheOffer());
    session.SetFrameLength(0.5s);
    std::string countdown;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!Shown("PvpOffer")) return false;
            countdown = player.Read("PvpOfferCountdown");
            return countdown == L::T("pvp.remaining_label", 1);
        },
        15s))
        << "the offer went as it read " << countdown;
    session.SetFrameLength(drive::Session::kFrame);
    Press("PvpAccept");
    ASSERT_TRUE(PlayIn(kArena, 20s));
    EXPECT_TRUE(foxHeard.found);
}

// At a dozen frames a second, alone in the queue, his click on the middle of Accept a second and a half after the offer
// came up goes to that button and starts the match with the stand-in's own opponent.
TEST_P(Arena, AtADozenFramesASecondHisAcceptSoonAfterTheOfferStartsTheMatch) {
    fox->tap = nullptr;  // Signed in no more, so the stand-in sends its own opponent.
    session.SetFrameLength(0.08s);
    if (!Shown("ModeSheet")) Press("ModesButton");
    Press("ModePvp");
    Press("ModeFormat0");
    Press("ModeLaunch");
    ASSERT_TRUE(RunUntil([&] { return Shown("PvpOffer"); }, 10s));
    RunFor(1.5s);
    const Vec2 centre = player.Find("PvpAccept").Require<UiRect>().ScreenArea().Center();
    Object* target = Pointers::PressTargetAt(centre);
    EXPECT_EQ(target ? target->Path() : "nothing", player.Find("PvpAccept").Path());
    Press(centre);
    ASSERT_TRUE(PlayIn(kArena, 20s)) << player.Read("PvpStatus");
}

INSTANTIATE_TEST_SUITE_P(, Arena,
                         testing::Values(Screen{"ru", 1280, 720}, Screen{"en", 1920, 1080},
                                         Screen{"en", 1920, 1080, true}, Screen{"en", 2400, 1080, true},
                                         Screen{"ru", 1920, 1080, true}, Screen{"ru", 1280, 720, true}),
                         ScreenName);

}  // namespace
}  // namespace cinder
