#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "base/rect.h"
#include "client/missions/dialogue/dialogue_manager.h"
#include "client/missions/dialogue/dialogues_ui.h"
#include "client/missions/tutorial/control_scheme_chooser.h"
#include "client/missions/tutorial/new_player_tutorial.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/window.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"
#include "shared/protocol/messages/social/group.h"
#include "shared/protocol/messages/social/leaderboard_friend.h"
#include "tests/gallery/gallery.h"
#include "tools/standin/features/missions.h"

namespace cinder {
namespace {

/// The story's missions up to the sixth, in its order, with the errands and hunts between them.
/// Another player beside him asks him into his group and to be friends: the stand-in's wounded stranger asks nobody who
/// is in the tutorial.
void AskedByAnotherPlayer(standin::StandIn& server) {
    const standin::Character& me = *server.Client().character;
    standin::Peer& other = server.AddBot("Fox", me.scene, me.position + Vec2(3, 0));
    server.Deliver(other, InviteToGroupRequest{.inviteeName = me.name});
    server.Deliver(other, AddFriendMsg{.friendName = me.name});
}

constexpr std::array<int32_t, 10> kStoryChain{1, 2, 3, 1200, 4, 1201, 5, 201, 1202, 6};

/// The first arrival on a PC: the choice of controls, then the keyboard's walking hint.
TEST_P(Gallery, TutorialControls) {
    if (Service<Platform>().isMobile) GTEST_SKIP() << "a phone is asked neither for its controls nor to walk by keys";
    Service<Preferences>().Remove(ControlSchemeChooser::ChosenKey);
    knowsTheKeys = false;
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    player.WaitFor("ControlSchemeChooser/Window", 30s);
    RunFor(8s);  // Past the greetings.
    Picture("chooser");
    player.Resize(844, 390);  // As small as a phone's screen.
    RunFrames(2);
    Picture("chooser-small");
    player.Resize(1280, 720);
    RunFrames(2);
    player.Click("ControlSchemeChooser/Window/Second");
    player.WaitFor("PcControlsHint/Window");
    Picture("move-hint");
    player.Resize(844, 390);
    RunFrames(2);
    Picture("move-hint-small");
}

/// Tips in a talk with the camp's trader: the question, then the first tip while its close button counts down.
TEST_P(Gallery, TutorialTips) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    ASSERT_NO_FATAL_FAILURE(GoTo(10));
    ASSERT_NO_FATAL_FAILURE(WalkUpTo(CharacterID::Trader));
    player.Click("TalkButton").WaitFor("DialogueTips");
    RunFor(8s);  // Past the greetings, and the line typed out.
    player.Click("DialogueTips");
    Picture("question");
    player.Click("EducationYes").WaitFor("EducationTip/EducationTipWindow");
    Picture("tip");
}

/// The new-player tutorial over the HUD: its question, then its hint pointing at the talk button beside the camp's
/// head. The arrow at the talk button keeps off the shelter's button just above it, which it hid: it points from below
/// instead, which departs from the arrow's place above a target that is not near the top of the screen.
TEST_P(Gallery, TutorialOverlay) {
    answeredTheTutorial = false;
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    ASSERT_NO_FATAL_FAILURE(GoTo(10, 0s));
    standin::SetMissionStates(server.Client(), {{.missionId = 1}}, 1);
    player.WaitFor("NewPlayerTutorial/AskWindow", 10s);
    RunFor(8s);  // Past the greetings.
    Picture("question");
    player.Resize(844, 390);
    RunFrames(2);
    Picture("question-small");
    player.Resize(1280, 720);
    RunFrames(2);
    player.Click("NewPlayerTutorial/AskWindow/First");
    const Object* head = CampCharacter(CharacterID::Glava);
    ASSERT_NE(head, nullptr);
    StandAt(head->Position2D() + Vec2(0.3f, 0));
    ASSERT_TRUE(RunUntil([&] { return player.Finds("NewPlayerTutorial/Glow"); }, 5s));
    RunFor(0.3s);
    Picture("talk");
    const auto pointerClearOfTheShelter = [&] {
        const Rect pointer = player.Find("NewPlayerTutorial/Pointer").Require<UiRect>().ScreenArea();
        const Rect talk = player.Find("TalkButton").Require<UiRect>().ScreenArea();
        EXPECT_FALSE(pointer.Overlaps(player.Find("HomeButton").Require<UiRect>().ScreenArea()))
            << "the arrow lies over the shelter's button";
        // A phone's hint is still at the walk by the stick.
        if (!Service<Platform>().isMobile) EXPECT_LT(pointer.Top(), talk.y + 1) << "the arrow stands below the button";
    };
    pointerClearOfTheShelter();
    player.Resize(844, 390);
    RunFrames(2);
    Picture("talk-small");
    pointerClearOfTheShelter();
}

/// The tutorial's plate below the two invitation cards that another player's group and friendship bring: it keeps off
/// the character at the middle of the screen, where below them it would lie over him.
TEST_P(Gallery, TutorialPlateBelowTwoInvitations) {
    answeredTheTutorial = false;
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    standin::SetMissionStates(server.Client(), {{.missionId = 1}}, 1);
    player.WaitFor("NewPlayerTutorial/AskWindow", 10s);
    player.Click("NewPlayerTutorial/AskWindow/First");
    AskedByAnotherPlayer(server);
    ASSERT_TRUE(RunUntil(
        [&] {
            int cards = 0;
            for (const Object& card : player.Find("ClanInviteStack").Children()) cards += card.IsActive() ? 1 : 0;
            return cards >= 2;
        },
        30s));
    RunFor(1s);
    Picture();
    const Vec2 screen(Service<Window>().Size());
    const float unit = screen.y / 720;
    const Rect character = Rect::FromCenter(screen / 2.0f + Vec2(0, 12 * unit), Vec2(160, 145) * unit);
    const Rect plate = player.Find("NewPlayerTutorial/Plate").Require<UiRect>().ScreenArea();
    EXPECT_FALSE(plate.Overlaps(character)) << "the plate lies over the character";
    EXPECT_FALSE(plate.Overlaps(player.Find("ClanInviteStack").Require<UiRect>().ScreenArea()));
}

/// On a phone the open chat list, for which the first cards of the left column give way, is not covered by the
/// tutorial: its skip buttons below the column give way too while the list is open, and come back once it is closed,
/// and the hint beside the movement stick stands clear of the list. This departs from the skip-all button shown while
/// the tutorial runs and from the hint's first side that fits.
TEST_P(Gallery, TutorialKeepsOffTheOpenChatPhone) {
    Service<Platform>().isMobile = true;
    answeredTheTutorial = false;
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    standin::SetMissionStates(server.Client(), {{.missionId = 1}}, 1);
    player.WaitFor("NewPlayerTutorial/AskWindow", 10s);
    player.Click("NewPlayerTutorial/AskWindow/First");
    player.WaitFor("NewPlayerTutorial/Skips");
    player.Tap("ChatButton").WaitFor("ChatList");
    RunFor(0.5s);
    Picture();
    const Rect list = player.Find("ChatList").Require<UiRect>().ScreenArea();
    if (player.Finds("NewPlayerTutorial/Skips")) {
        EXPECT_FALSE(list.Overlaps(player.Find("NewPlayerTutorial/Skips").Require<UiRect>().ScreenArea()))
            << "the skip buttons lie over the chat";
    }
    EXPECT_FALSE(list.Overlaps(player.Find("NewPlayerTutorial/Plate").Require<UiRect>().ScreenArea()))
        << "the hint lies over the chat";
    player.Tap("ChatButton").WaitFor("NewPlayerTutorial/Skips");
}

/// In a talk with the camp's head the plate that points at the story's answer keeps clear of the whole dialogue window,
/// so that the other answers can still be read and chosen and its header is not covered, on a large screen as on the
/// usual one: while another player's invitations are still shown at the top, which push the wide plate down, as after
/// they are declined. Keeping off the window departs from the tooltip's and the wide plate's places, which keep off
/// what is to be read and the light region alone.
TEST_P(Gallery, TutorialPlateClearOfTheAnswers) {
    answeredTheTutorial = false;
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    ASSERT_NO_FATAL_FAILURE(GoTo(10, 0s));
    standin::SetMissionStates(server.Client(), {{.missionId = 1}}, 1);
    player.WaitFor("NewPlayerTutorial/AskWindow", 10s);
    player.Click("NewPlayerTutorial/AskWindow/First");
    const auto invitations = [&] {
        int cards = 0;
        for (const Object& card : player.Find("ClanInviteStack").Children()) cards += card.IsActive() ? 1 : 0;
        return cards;
    };
    AskedByAnotherPlayer(server);
    ASSERT_TRUE(RunUntil([&] { return invitations() >= 2; }, 30s));
    ASSERT_NO_FATAL_FAILURE(WalkUpTo(CharacterID::Glava));
    const auto talk = [&](std::string_view when) {
        for (const Vec2& size : {Vec2(1920, 1080), Vec2(1280, 720)}) {
            player.Resize(static_cast<int>(size.x), static_cast<int>(size.y));
            RunFrames(3);
            player.Click("TalkButton");
            ASSERT_TRUE(RunUntil([] { return NewPlayerTutorial::FindVisibleStoryButton() != nullptr; }, 10s));
            RunFor(3s);  // The line typed out.
            Picture(fmt::format("{}{}", when, size.x));
            const Rect plate = player.Find("NewPlayerTutorial/Plate").Require<UiRect>().ScreenArea();
            EXPECT_FALSE(plate.Overlaps(player.Find("DialogueSheet").Require<UiRect>().ScreenArea()))
                << when << size.x << ": the plate lies on the dialogue window";
            int answers = 0;
            for (const Object& answer : DialogueManager::Instatnce->buttonContainer->Children()) {
                if (!answer.IsActive()) continue;
                ++answers;
                EXPECT_FALSE(plate.Overlaps(answer.Require<UiRect>().ScreenArea()))
                    << when << size.x << ": " << answer.Name();
            }
            EXPECT_GE(answers, 2);
            DialoguesUI::Instance->CloseByPlayer();
            ASSERT_TRUE(RunUntil([&] { return !player.Finds("DialogueWindow"); }, 3s));
        }
    };
    ASSERT_NO_FATAL_FAILURE(talk("invited-"));
    for (int left = invitations(); left > 0; --left) {
        player.Click("ClanInviteStack/Reject");
        ASSERT_TRUE(RunUntil([&] { return invitations() < left; }, 3s));
        if (RunUntil([&] { return player.Finds("JournalInformation/Ok"); }, 3s)) player.Click("JournalInformation/Ok");
    }
    ASSERT_NO_FATAL_FAILURE(talk(""));
}

/// The tutorial over a window: the equipment lesson in the open backpack, its glow on what can be put on. Its arrow
/// lies on none of the window's buttons but the fellows of the slot it points at, and its skip buttons give way to the
/// window as the HUD's cards do, where they lay on the storage's slots and the arrow on the backpack's pin button. This
/// departs from the arrow's place above or below its target and from the skip buttons shown while the tutorial runs.
TEST_P(Gallery, TutorialOverlayOnAWindow) {
    answeredTheTutorial = false;
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    standin::SetMissionStates(server.Client(),
                              {{.missionId = 1, .mission_end = 1},
                               {.missionId = 2, .mission_end = 1},
                               {.missionId = 3, .mission_end = 1},
                               {.missionId = 1200}},
                              1200);
    ASSERT_TRUE(
        RunUntil([] { return NewPlayerTutorial::Active() && !NewPlayerTutorial::Active()->PlateText().empty(); }, 10s));
    RunFor(8s);  // Past the greetings.
    Picture("open-inventory");
    Service<Platform>().isMobile ? player.Tap("InventoryButton") : player.Press(KeyCode::I);
    RunFor(1s);
    const auto pointerClearOfTheWindow = [&](std::string_view when) {
        // A phone's tutorial teaches the stick first, and hides while a window is open.
        if (Service<Platform>().isMobile) return;
        EXPECT_FALSE(player.Finds("NewPlayerTutorial/Skips")) << when << ": the skip buttons lie on the window";
        const UiRect* glow = NewPlayerTutorial::Active()->GlowTarget();
        ASSERT_TRUE(glow && player.Finds("NewPlayerTutorial/Pointer")) << when;
        const Rect pointer = player.Find("NewPlayerTutorial/Pointer").Require<UiRect>().ScreenArea();
        const Rect target = glow->ScreenArea();
        for (const Button* button : player.Find("InventoryWindow").FindAllInChildren<Button>()) {
            const Rect area = button->Owner().Require<UiRect>().ScreenArea();
            if (button->Owner().Parent() == glow->Owner().Parent() || area.Overlaps(target)) continue;
            EXPECT_FALSE(pointer.Overlaps(area)) << when << ": the arrow lies on " << button->Owner().Name();
        }
    };
    Picture("inventory");
    pointerClearOfTheWindow("1280");
    player.Resize(844, 390);
    RunFrames(3);
    Picture("inventory-small");
    pointerClearOfTheWindow("844");
}

/// The map tour after the camp's: its hint at the map's button, then at the local map with its buttons on the plate,
/// which lay over the map's own, and at the world map's tab.
TEST_P(Gallery, TutorialMapTour) {
    answeredTheTutorial = false;
    for (const std::string_view key : {"tutorial_accepted_", "tutorial_tour_done_"})
        Service<Preferences>().SetInt(fmt::format("{}Путник", key), 1);
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    // Inside the chain first, so that the tutorial runs, then past it.
    std::vector<MissionState> states;
    for (const int32_t id : kStoryChain) states.push_back({.missionId = id, .mission_end = id != 6 ? 1 : 0});
    standin::SetMissionStates(server.Client(), states, 6);
    ASSERT_TRUE(RunUntil(
        [] {
            return NewPlayerTutorial::Active() &&
                   NewPlayerTutorial::Active()->CurrentPhase() == NewPlayerTutorial::Phase::Running;
        },
        10s));
    states.back().mission_end = 1;
    standin::SetMissionStates(server.Client(), states, 6);
    ASSERT_TRUE(RunUntil(
        [] {
            return NewPlayerTutorial::Active() &&
                   NewPlayerTutorial::Active()->CurrentPhase() == NewPlayerTutorial::Phase::Map;
        },
        10s));
    RunFor(8s);  // Past the greetings.
    Picture("closed");
    player.Click("MapButton");
    RunFor(1s);
    Picture("local");
    player.Click("NewPlayerTutorial/Plate/MapButtons/MapNext");
    RunFor(1s);
    Picture("open-world");
}

/// The skills lesson after the hunt: at the journal's button, at its skills tab, at the tree's upgrade button, and its
/// message once a point is spent, on the usual screen and a large one. The plate keeps off the tree's nodes, tabs and
/// details, narrowed where the usual size finds no room, which departs from the tooltip's size of 460 by 150 and the
/// wide plate's place at the top. In the journal's picture the plate beside the journal's button keeps off the HUD's
/// other buttons too, which departs from taking the first side that fits.
TEST_P(Gallery, TutorialSkillsLesson) {
    answeredTheTutorial = false;
    for (const std::string_view key : {"tutorial_accepted_", "tutorial_move_done_", "tutorial_equip_done_",
                                       "tutorial_reload_done_", "tutorial_quick_done_", "tutorial_mission_panel_done_"})
        Service<Preferences>().SetInt(fmt::format("{}Путник", key), 1);
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    std::vector<MissionState> states;
    for (const int32_t id : kStoryChain) states.push_back({.missionId = id, .mission_end = id != 6 ? 1 : 0});
    standin::SetMissionStates(server.Client(), states, 6);
    ASSERT_TRUE(
        RunUntil([] { return NewPlayerTutorial::Active() && !NewPlayerTutorial::Active()->PlateText().empty(); }, 10s));
    RunFor(8s);
    Picture("journal");
    player.Click("JournalButton");
    RunFor(1s);
    Picture("tab");
    player.Click("JournalTabs/Navok");
    RunFor(2s);
    Picture("tree");
    player.Resize(1920, 1080);
    RunFrames(3);
    Picture("tree-large");
    server.Client().Send(SkillTreeStateResponse{.skillPoints = 9, .skillNodes = "101:1"});
    RunFor(1s);
    Picture("spent-large");
    player.Resize(1280, 720);
    RunFrames(3);
    Picture("spent");
}

}  // namespace
}  // namespace cinder
