#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "client/items/inventory/inventory_ui.h"
#include "client/maps/map_ui.h"
#include "client/missions/navigation/mission_navigation_controller.h"
#include "client/missions/navigation/mission_path_line.h"
#include "client/missions/tutorial/new_player_tutorial.h"
#include "client/missions/tutorial/pc_controls_hint.h"
#include "client/player/downed_ui.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/camera/main_camera.h"
#include "client/player/view/player_view.h"
#include "client/progression/profile/player_context_menu_ui.h"
#include "client/shell/hud/notice_placement.h"
#include "client/shell/localization/l.h"
#include "client/world/grids/client_grid_data.h"
#include "engine/assets/pack/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/vertex.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "shared/grid/walk_grid.h"
#include "shared/protocol/messages/social/group.h"
#include "shared/protocol/messages/social/leaderboard_friend.h"
#include "tests/play/screen.h"
#include "tools/drive/sight.h"
#include "tools/standin/features/groups.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/missions.h"

namespace cinder {
namespace {

/// The cards of invitations shown at the top of the screen, with their places, y up.
std::vector<Rect> Invitations() {
    std::vector<Rect> cards;
    for (const Object& card : Scenes::FindObject("ClanInviteStack")->Children()) {
        if (card.IsActive()) cards.push_back(card.Require<UiRect>().ScreenArea());
    }
    return cards;
}

/// What the texts of the notice lines shown now take on the screen, each centred in its line's width, y up.
std::vector<Rect> NoticeTexts() {
    std::vector<Label*> lines;
    NoticePlacement::CollectShownLines(lines);
    std::vector<Rect> texts;
    for (const Label* line : lines) {
        const UiRect& rect = line->Owner().Require<UiRect>();
        const Rect area = rect.ScreenArea();
        const float width = std::min(area.width, line->PreferredWidth() * area.width / rect.Width());
        if (line->Owner().IsActive()) texts.push_back({area.Center().x - width / 2, area.y, width, area.height});
    }
    return texts;
}

/// The first corner of the drawn line that is more than a step off `here`, which a player who follows it makes for.
Vec2 NextCorner(const std::vector<Vec3>& drawn, Vec2 here) {
    for (size_t i = 1; i < drawn.size(); ++i) {
        if (Distance(Vec2(drawn[i]), here) > 0.5f) return Vec2(drawn[i]);
    }
    return Vec2(drawn.back());
}

/// A newcomer's first half minute in the camp, with the keyboard, who declined the tutorial: the wounded stranger asks
/// him into a group and to be friends, and the hint that teaches him to walk waits below their cards. This departs from
/// keeping the hint at its own place whatever lies there, where the second card ran into it and, below them, the
/// player's own name.
class Newcomer : public AreaPlay {
protected:
    Newcomer() {
        knowsTheKeys = false;
        throughTheTutorial = true;
    }
};

TEST_P(Newcomer, TheWalkingHintWaitsBelowTheInvitationsThatNameTheStrangerAsHeReads) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    ASSERT_TRUE(RunUntil(Playing, 10s));
    ASSERT_TRUE(PcControlsHint::IsShowing());
    const Rect alone = OnTheScreen("PcControlsHint/Window");
    // It keeps its place as it pulses, moving no more than its swell does. At 1920 x 1080 a name below lies at the
    // edge of its margin, over which the swell reached, and it hopped below his feet and back.
    for (int frame = 0; frame < 50; ++frame) {
        RunFrames();
        ASSERT_NEAR(OnTheScreen("PcControlsHint/Window").Center().y, alone.Center().y,
                    alone.height * PcControlsHint::PulseAmplitude)
            << "frame " << frame;
    }

    // The group's invitation comes after eight seconds, the friendship's after twenty; by touch he has joined the
    // stranger's group to help him up, and only the friendship's comes.
    const size_t cards = GetParam().touch ? 1 : 2;
    ASSERT_TRUE(RunUntil([&] { return Invitations().size() >= cards; }, 30s));
    RunFrames(3);
    const bool english = GetParam().language == "en";
    EXPECT_TRUE(player.Sees(english ? "Wounded invites you to a group" : "Раненый зовёт вас в группу"));
    Look("invitations");
    const Rect hint = OnTheScreen("PcControlsHint/Window");
    for (const Rect& card : Invitations()) EXPECT_LT(hint.Top(), card.y) << "the hint runs into a card";
    EXPECT_NEAR(hint.Center().x, alone.Center().x, 1);
    // Nor does it run into the name over his own head, at the middle of the screen.
    const Vec2 screen(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
    const float unit = screen.y / 720;
    EXPECT_FALSE(hint.Overlaps(Rect::FromCenter(screen / 2.0f + Vec2(0, 12 * unit), Vec2(160, 145) * unit)))
        << "the hint covers his name";

    // Answered, the cards go, and the hint goes back up to its own place.
    for (size_t left = Invitations().size(); left > 0; --left) {
        player.Click("ClanInviteStack/Reject");
        ASSERT_TRUE(RunUntil([&] { return Invitations().size() < left; }, 3s));
    }
    RunFrames(3);
    EXPECT_NEAR(OnTheScreen("PcControlsHint/Window").Top(), alone.Top(), 2);
}

// Others who stand above him in the camp, whose names the camera puts where the hint stands: the hint keeps off
// those names, lower down, and off his own too. This departs from the hint's own place, which it kept whatever stood
// there, so that it lay over the names of the players about him until he had walked for three seconds.
TEST_P(Newcomer, TheWalkingHintKeepsOffTheNamesOfThePlayersAboutHim) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    ASSERT_TRUE(RunUntil(Playing, 10s));
    ASSERT_TRUE(PcControlsHint::IsShowing());
    const int32_t camp = Scenes::Active().BuildIndex();
    const std::vector<std::string> names{"Лис", "Волк", "Сова", "Ёж"};
    for (size_t i = 0; i < names.size(); ++i) {
        server.AddBot(names[i], camp, Here() + Vec2(0.6f * static_cast<float>(i) - 0.9f, 1.5f + 0.5f * i));
    }
    const auto namesShown = [&] {
        std::vector<Rect> shown;
        const PlayerClientRegistry& registry = *PlayerClientRegistry::Instance;
        for (const auto& [id, view] : registry.Views()) {
            if (!view || view.Get() == registry.LocalView() || !view->nameText) continue;
            if (std::ranges::find(names, view->nameText->Text()) == names.end()) continue;
            if (view->nameText->Owner().IsActive())
                shown.push_back(view->nameText->Owner().Require<UiRect>().ScreenArea());
        }
        return shown;
    };
    ASSERT_TRUE(RunUntil([&] { return namesShown().size() == names.size(); }, 5s));
    RunFrames(3);
    Look("names above him");
    const Rect hint = OnTheScreen("PcControlsHint/Window");
    for (const Rect& name : namesShown()) EXPECT_FALSE(hint.Overlaps(name)) << "the hint covers a name";
    const Rect own = PlayerClientRegistry::LocalPlayerView()->nameText->InkOnScreen();
    EXPECT_FALSE(hint.Overlaps(own)) << "the hint covers his own name";
}

// He clicks the wounded stranger beside him, and the menu on another player opens beside him, over the hint, which
// gives way while the menu's edge would cut it, as the invitations' cards do; closed, the menu gives the hint back.
// This departs from showing the hint whenever he has a figure and the step is there to learn, where at 1280 x 720 the
// menu hid the end of its words.
TEST_P(Newcomer, TheWalkingHintGivesWayToTheMenuOnAnotherPlayerThatWouldCutIt) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    ASSERT_TRUE(RunUntil(Playing, 10s));
    ASSERT_TRUE(PcControlsHint::IsShowing());
    const PlayerClientRegistry& registry = *PlayerClientRegistry::Instance;
    const PlayerView* stranger = nullptr;
    for (const auto& [id, view] : registry.Views()) {
        if (view && view.Get() != registry.LocalView() && view->nameText &&
            (view->nameText->Text() == "Раненый" || view->nameText->Text() == "Wounded")) {
            stranger = view.Get();
        }
    }
    ASSERT_NE(stranger, nullptr);
    player.Click(Camera::Main()->WorldToScreen(stranger->Owner().Position2D()));
    ASSERT_TRUE(RunUntil([] { return PlayerContextMenuUI::Instance->IsShown(); }, 2s));
    RunFrames(3);
    Look("menu on the stranger");
    const Rect menu = OnTheScreen("ContextMenuPanel");
    const Rect hint = OnTheScreen("PcControlsHint/Window");
    const bool cut = menu.Overlaps(hint) && !(menu.Contains(hint.Min()) && menu.Contains(hint.Max()));
    // The words are the same in both languages.
    EXPECT_NE(drive::IsTextVisible("W A S D"), cut) << "the menu cuts the hint, or it hides while nothing cuts it";

    player.Click("ContextClose");
    ASSERT_TRUE(RunUntil([] { return !PlayerContextMenuUI::Instance->IsShown(); }, 2s));
    RunFrames(3);
    EXPECT_TRUE(PcControlsHint::IsShowing());
    EXPECT_TRUE(drive::IsTextVisible("W A S D"));
}

INSTANTIATE_TEST_SUITE_P(, Newcomer, testing::Values(Screen{"ru", 1280, 720}, Screen{"en", 1920, 1080}), ScreenName);

/// A newcomer who takes the tutorial, on a phone and at a computer: its plate, which tells him to go to the mission's
/// target, waits below the invitations of another player at the top of the screen, and gives way to a window that he
/// opens, as its first step on a phone does to the map. This departs from the plate's fixed place at the top, where it
/// hid both cards with their buttons, and from the first step's showing while any window covers the stick, where it
/// pointed at the stick through the map and the journal.
class NewcomerInTheTutorial : public AreaPlay {
protected:
    NewcomerInTheTutorial() { answeredTheTutorial = false; }

    /// He comes into the world on the screen, with the tutorial's first mission taken.
    void ComeInOnTheFirstMission() {
        server.TokenFor("Путник");
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
        standin::SetMissionStates(server.Client(), {{.missionId = 1}}, 1);
    }
    /// He comes in on the first mission and takes the tutorial that he is asked into.
    void TakeTheTutorial() {
        ASSERT_NO_FATAL_FAILURE(ComeInOnTheFirstMission());
        ASSERT_TRUE(RunUntil([&] { return player.Finds("NewPlayerTutorial/AskWindow"); }, 10s));
        Press("NewPlayerTutorial/AskWindow/First");
    }
    /// The dashed line that shows the way, while it is shown.
    static const MissionPathLine* ShownLine() {
        const auto* navigation = Scenes::FindComponent<MissionNavigationController>();
        const MissionPathLine* line = navigation ? navigation->PathLine() : nullptr;
        return line && line->IsShown() ? line : nullptr;
    }
};

TEST_P(NewcomerInTheTutorial, ThePlateThatShowsTheWayWaitsBelowTheInvitations) {
    ASSERT_NO_FATAL_FAILURE(TakeTheTutorial());
    const bool english = GetParam().language == "en";
    const std::string_view way =
        english ? "the dashed line or the arrow shows the way" : "путь укажут пунктир или стрелка";
    const auto plateShowsTheWay = [&] {
        const NewPlayerTutorial* tutorial = NewPlayerTutorial::Active();
        return tutorial && tutorial->PlateText().find(way) != std::string::npos;
    };
    if (GetParam().touch) {
        // On a phone the tutorial first has him walk with the stick, and gives way to the map that covers it, where
        // it pointed at the stick through the map.
        const auto plateShows = [](std::string_view text) {
            const NewPlayerTutorial* tutorial = NewPlayerTutorial::Active();
            return tutorial && tutorial->PlateText() == text;
        };
        const std::string_view walk = english ? "Move the stick to walk" : "Двигайте джойстик, чтобы идти";
        ASSERT_TRUE(RunUntil([&] { return plateShows(walk); }, 5s));
        // Its tooltip beside the stick keeps clear of the prompt to revive the wounded stranger, who is of his group
        // here, which it covered: this departs from taking the first place beside the stick that fits.
        standin::GroupWith(server, server.Client(), "Раненый");
        ASSERT_TRUE(RunUntil([] { return DownedUI::Existing() && DownedUI::Existing()->IsAllyShown(); }, 10s));
        RunFrames(2);
        EXPECT_FALSE(OnTheScreen("NewPlayerTutorial/Plate").Overlaps(OnTheScreen("Downed/Ally")))
            << "the hint covers the revive prompt";
        Look("move-tooltip");
        Press(*player.Find("Миникарта").FindDeep("Surface"));
        ASSERT_TRUE(RunUntil([] { return MapUI::Instance->IsOpen(); }, 3s));
        RunFrames(3);
        EXPECT_TRUE(plateShows(""));
        Press("MapSheetWindow/Close");
        ASSERT_TRUE(RunUntil([&] { return plateShows(walk); }, 3s));

        // Away from the stranger, where the revive prompt goes, the tooltip beside the stick keeps clear of the quick
        // slots, which it covered: this departs from taking the first place beside the stick that fits as well.
        StandAt(standin::StandableBeside(server, Scenes::Active().BuildIndex(), Here(), 12));
        ASSERT_TRUE(RunUntil([] { return !DownedUI::Existing()->IsAllyShown(); }, 5s));
        RunFrames(2);
        ASSERT_TRUE(plateShows(walk));
        const Rect tooltip = OnTheScreen("NewPlayerTutorial/Plate");
        for (const Ref<Object>& slot : InventoryUI::Instance->FastSlotButtons()) {
            if (slot && slot->IsActive())
                EXPECT_FALSE(tooltip.Overlaps(slot->Require<UiRect>().ScreenArea())) << "the hint covers a quick slot";
        }
        Look("move-tooltip-alone");

        const Vec2 centre = OnTheScreen("MovementStick").Center();
        player.Touch(0, centre).Touch(0, centre + Vec2(70, 0));
        ASSERT_TRUE(RunUntil(plateShowsTheWay, 10s)) << NewPlayerTutorial::Active()->PlateText();
        player.Lift(0);
    }
    ASSERT_TRUE(RunUntil(plateShowsTheWay, 5s)) << NewPlayerTutorial::Active()->PlateText();

    // Another player asks him into a group and to be friends: the stranger asks nobody who is in the tutorial, whose
    // plates those cards would crowd; by touch he has joined the stranger's group to help him up, and that player asks
    // only for his friendship.
    RunFor(30s);
    EXPECT_TRUE(Invitations().empty()) << "the stranger asks one who is in the tutorial";
    const std::string me = server.Client().character->name;
    standin::Peer& fox = server.AddBot("Лис", Scenes::Active().BuildIndex(), Here() + Vec2(3, 0));
    if (!GetParam().touch) server.Deliver(fox, InviteToGroupRequest{.inviteeName = me});
    server.Deliver(fox, AddFriendMsg{.friendName = me});
    const size_t cards = GetParam().touch ? 1 : 2;
    ASSERT_TRUE(RunUntil([&] { return Invitations().size() >= cards; }, 5s));
    RunFrames(3);
    Look("invitations");
    const Rect plate = OnTheScreen("NewPlayerTutorial/Plate");
    for (const Rect& card : Invitations()) EXPECT_LT(plate.Top(), card.y) << "the plate hides a card";
    EXPECT_TRUE(plateShowsTheWay());

    // Answered, the cards go, and the plate goes back up to its place.
    for (size_t left = Invitations().size(); left > 0; --left) {
        Press("ClanInviteStack/Reject");
        ASSERT_TRUE(RunUntil([&] { return Invitations().size() < left; }, 3s));
    }
    // The friendship's refusal is told in a box, which the plate gives way to as to every window.
    player.WaitFor("JournalInformation/Ok", 3s);
    EXPECT_FALSE(plateShowsTheWay());
    Press("JournalInformation/Ok");
    ASSERT_TRUE(RunUntil(plateShowsTheWay, 3s));
    RunFrames(3);
    EXPECT_GT(OnTheScreen("NewPlayerTutorial/Plate").Top(), plate.Top() + 50);

    // The events' window covers the world that the plate tells of, and the plate gives way to it, where it lay over
    // the window's title and close button; closed, the window gives the plate back.
    Press("EventsButton");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("LoginEvents/Close"); }, 3s));
    RunFrames(3);
    EXPECT_FALSE(plateShowsTheWay());
    Press("LoginEvents/Close");
    EXPECT_TRUE(RunUntil(plateShowsTheWay, 3s));
}

/// A newcomer who takes the tutorial walks where its dashed line leads him, from where he arrives in the forest to the
/// camp and there to its leader, and the line goes with him all the way.
TEST_P(NewcomerInTheTutorial, TheDashedLineLeadsHimFromHisArrivalToTheCampLeader) {
    using Navigation = MissionNavigationController;
    ASSERT_NO_FATAL_FAILURE(TakeTheTutorial());
    const auto line = [] {
        const MissionPathLine* shown = ShownLine();
        return shown ? shown->DrawnLine() : std::vector<Vec3>();
    };
    // The guidance goes at the leader's side, where the tutorial asks him to talk.
    std::optional<Vec2> leader;
    const auto atTheLeader = [&] {
        if (Scenes::Active().BuildIndex() != NewPlayerTutorial::CampSceneId) return false;
        if (Navigation::HasWorldTarget() && Navigation::CurrentQuestNpcKey() == "Glava") {
            leader = Vec2(Navigation::CurrentTargetWorldPosition());
        }
        return leader && Distance(Here(), *leader) <= Scenes::FindComponent<Navigation>()->hideDistanceToTarget;
    };
    ASSERT_TRUE(RunUntil([&] { return Playing() && !line().empty(); }, 10s));
    Look("the-way");

    int strides = 0;
    std::vector<int32_t> scenes{Scenes::Active().BuildIndex()};
    for (; strides < 400 && !atTheLeader(); ++strides) {
        if (!Playing() || scenes.back() != Scenes::Active().BuildIndex()) {
            ASSERT_TRUE(RunUntil([&] { return Playing() && !line().empty(); }, 15s)) << "no line after the change";
            scenes.push_back(Scenes::Active().BuildIndex());
            // Beside him, where the cards pushed it, the plate keeps off the greeting and the server's notice over
            // him, which it cut off: this departs from the wide plate's places, which keep off the light region alone.
            // At the top, where it stays, those lines step aside from it, which departs from their own place.
            RunFrames(3);
            const Rect plate = OnTheScreen("NewPlayerTutorial/Plate");
            for (const Rect& text : NoticeTexts()) EXPECT_FALSE(plate.Overlaps(text)) << "the plate covers a notice";
            Look("the-way-on");
        }
        // A moment without it, as when a search is made again, is no loss; seconds are.
        std::vector<Vec3> drawn = line();
        if (drawn.empty()) (void)RunUntil([&] { return !(drawn = line()).empty(); }, 0.5s);
        ASSERT_FALSE(drawn.empty()) << "the line went away at " << Here().x << "," << Here().y << " in scene "
                                    << scenes.back() << ", "
                                    << Distance(Here(), Vec2(Navigation::CurrentTargetWorldPosition()))
                                    << " from its target, after " << strides << " strides";
        Stride(NextCorner(drawn, Here()));
    }
    EXPECT_TRUE(atTheLeader()) << "he stuck at " << Here().x << "," << Here().y << " in scene " << scenes.back()
                               << " after " << strides << " strides";
    EXPECT_EQ(scenes, (std::vector<int32_t>{3, NewPlayerTutorial::CampSceneId}));
    Look("at-the-leader");
}

/// Pressed into a fence or a bush, he stands on a cell that the walk grid holds blocked, and the line still leads him
/// from his feet. This departs from searching the way from the player's own point, from which none starts there, so
/// that the line went away for as long as he stood there and left him to the arrow, which pointed across the fence.
TEST_P(NewcomerInTheTutorial, TheLineLeadsHimOnFromTheEdgeOfABlockedCell) {
    using Navigation = MissionNavigationController;
    ASSERT_NO_FATAL_FAILURE(ComeInOnTheFirstMission());
    server.MoveTo(server.Client(), NewPlayerTutorial::CampSceneId);
    ASSERT_TRUE(PlayIn(NewPlayerTutorial::CampSceneId));
    ASSERT_TRUE(RunUntil([] { return Navigation::CurrentQuestNpcKey() == "Glava"; }, 10s));
    const Vec2 leader(Navigation::CurrentTargetWorldPosition());
    const auto blocked = [] { return !ClientGridData::Grid()->IsWalkable(ClientGridData::CellOf(Here()), false); };

    // Along the road from the east, beside the fence's end and the bushes at its edge.
    int tried = 0;
    for (float x = 3034; x >= 3010; --x) {
        const Vec2 at(x, 36.07f);
        if (ClientGridData::Grid()->IsWalkable(ClientGridData::CellOf(at), false)) continue;
        StandAt(at, 0.3s);
        if (!blocked()) continue;
        ++tried;
        const Navigation& navigation = *Scenes::FindComponent<Navigation>();
        EXPECT_TRUE(RunUntil([&] { return navigation.PathLine() && navigation.PathLine()->IsShown(); }, 0.5s))
            << "no line from " << at.x << "," << at.y;
        if (navigation.PathLine() && navigation.PathLine()->IsShown()) {
            EXPECT_EQ(Vec2(navigation.PathLine()->DrawnLine().front()), Here());
            EXPECT_NEAR(Distance(Vec2(navigation.PathLine()->DrawnLine().back()), leader), 0, 1.5f);
        }
    }
    EXPECT_GE(tried, 2) << "he stood on no blocked cell";
}

/// The share of the route's dashes on the screen that he sees: those whose middle the screen shows otherwise once the
/// line is put away. The interface that lies over the world is put away for both pictures, since the world is judged.
float SeenShareOfTheWay(const MissionPathLine& line) {
    std::vector<Canvas*> interface = Scenes::FindComponents<Canvas>();
    std::erase_if(interface, [](const Canvas* canvas) {
        return !canvas->IsEnabled() || !canvas->IsRoot() || canvas->Mode() == CanvasMode::World;
    });
    for (Canvas* canvas : interface) canvas->SetEnabled(false);
    MeshRenderer& dashes = line.Owner().Require<MeshRenderer>();
    const Bitmap with = Service<RenderPipeline>().Capture();
    dashes.SetEnabled(false);
    const Bitmap without = Service<RenderPipeline>().Capture();
    dashes.SetEnabled(true);
    for (Canvas* canvas : interface) canvas->SetEnabled(true);

    const Camera& camera = *MainCamera::Instatnce->mainCamera;
    const std::span<const Vertex> corners = line.DashMesh()->Vertices();
    int onScreen = 0;
    int seen = 0;
    for (size_t quad = 0; quad + 4 <= corners.size(); quad += 4) {
        Vec2 middle(0);
        for (size_t i = quad; i < quad + 4; ++i) middle += Vec2(corners[i].position) / 4.0f;
        const Vec2 viewport = camera.WorldToViewport(middle);
        const int x = static_cast<int>(viewport.x * static_cast<float>(with.width));
        const int y = with.height - 1 - static_cast<int>(viewport.y * static_cast<float>(with.height));
        if (x < 0 || y < 0 || x >= with.width || y >= with.height) continue;
        ++onScreen;
        const uint8_t* a = with.At(x, y);
        const uint8_t* b = without.At(x, y);
        const int change = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
        if (change > 24) ++seen;
    }
    return onScreen > 0 ? static_cast<float>(seen) / static_cast<float>(onScreen) : 1;
}

/// A newcomer who comes into the birch forest on his first mission sees the golden way to the camp all along it: the
/// line is drawn over the crowns of the trees and the roofs that stand on its way, as over all that stands in the
/// world, where it ran beneath them on the ground, so that under the forest he saw neither the line nor the arrow that
/// it stands in for.
class NewcomerInTheForest : public NewcomerInTheTutorial {};

TEST_P(NewcomerInTheForest, HeSeesTheWayToTheCampThroughTheTrees) {
    using Navigation = MissionNavigationController;
    ASSERT_NO_FATAL_FAILURE(ComeInOnTheFirstMission());
    ASSERT_TRUE(RunUntil([&] { return player.Finds("NewPlayerTutorial/AskWindow"); }, 10s));
    Press("NewPlayerTutorial/AskWindow/First");
    const auto shown = [] {
        const Navigation* navigation = Scenes::FindComponent<Navigation>();
        const MissionPathLine* line = navigation ? navigation->PathLine() : nullptr;
        return line && line->IsShown() ? line : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return Playing() && shown(); }, 10s));
    const int32_t forest = Scenes::Active().BuildIndex();
    Look("the-way");

    int looks = 0;
    std::optional<Vec2> lastLook;
    for (int strides = 0; strides < 400 && Scenes::Active().BuildIndex() == forest && Playing(); ++strides) {
        const MissionPathLine* line = shown();
        if (!line) {
            RunFrames();
            continue;
        }
        if (!lastLook || Distance(*lastLook, Here()) > 4) {
            lastLook = Here();
            ++looks;
            EXPECT_GE(SeenShareOfTheWay(*line), 0.9f) << "the way is hidden from " << Here().x << "," << Here().y;
        }
        Stride(NextCorner(line->DrawnLine(), Here()));
    }
    EXPECT_NE(Scenes::Active().BuildIndex(), forest) << "he did not reach the camp";
    EXPECT_GE(looks, 3);
}

/// A newcomer whom the tutorial asks whether he takes it: the wounded stranger asks him into his group and for his
/// friendship only once he is through it, here by declining it, where those cards came within his first half minute,
/// on top of the tutorial's question and its plates.
class NewcomerAsked : public NewcomerInTheTutorial {};

TEST_P(NewcomerAsked, TheStrangerAsksHimIntoHisGroupAndForHisFriendshipOnlyOnceHeDeclinedTheTutorial) {
    ASSERT_NO_FATAL_FAILURE(ComeInOnTheFirstMission());
    ASSERT_TRUE(RunUntil([&] { return player.Finds("NewPlayerTutorial/AskWindow"); }, 10s));
    RunFor(25s);
    EXPECT_TRUE(Invitations().empty()) << "a card came while the tutorial asked him";
    Look("asked");
    Press("NewPlayerTutorial/AskWindow/Second");
    ASSERT_TRUE(RunUntil([&] { return Invitations().size() == 2; }, 30s));
    const bool english = GetParam().language == "en";
    EXPECT_TRUE(player.Sees(english ? "Wounded invites you to a group" : "Раненый зовёт вас в группу"));
    Look("declined");
}

INSTANTIATE_TEST_SUITE_P(, NewcomerAsked, testing::Values(Screen{"en", 1920, 1080}, Screen{"ru", 1280, 720, true}),
                         ScreenName);

INSTANTIATE_TEST_SUITE_P(, NewcomerInTheTutorial,
                         testing::Values(Screen{"ru", 2400, 1080, true}, Screen{"en", 1280, 720},
                                         Screen{"en", 1920, 1080, true}, Screen{"ru", 1280, 720, true},
                                         Screen{"en", 1280, 720, true}, Screen{"ru", 1920, 1080},
                                         Screen{"ru", 1920, 1080, true}, Screen{"en", 1920, 1080}),
                         ScreenName);
INSTANTIATE_TEST_SUITE_P(, NewcomerInTheForest, testing::Values(Screen{"en", 1280, 720}), ScreenName);

}  // namespace
}  // namespace cinder
