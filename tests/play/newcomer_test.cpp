#include <vector>

#include "client/maps/map_ui.h"
#include "client/missions/tutorial/new_player_tutorial.h"
#include "client/missions/tutorial/pc_controls_hint.h"
#include "client/player/downed_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/core/ui_rect.h"
#include "tests/play/screen.h"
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

/// A newcomer's first half minute in the camp, with the keyboard: the wounded stranger asks him into a group and to be
/// friends, and the hint that teaches him to walk waits below their cards. This departs from keeping the hint at its
/// own place whatever lies there, where the second card ran into it.
class Newcomer : public AreaPlay {
protected:
    Newcomer() { knowsTheKeys = false; }
};

TEST_P(Newcomer, TheWalkingHintWaitsBelowTheInvitationsThatNameTheStrangerAsHeReads) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    ASSERT_TRUE(RunUntil(Playing, 10s));
    ASSERT_TRUE(PcControlsHint::IsShowing());
    const Rect alone = OnTheScreen("PcControlsHint/Window");

    // The group's invitation comes after eight seconds, the friendship's after twenty.
    ASSERT_TRUE(RunUntil([] { return Invitations().size() >= 2; }, 30s));
    RunFrames(3);
    const bool english = GetParam().language == "en";
    EXPECT_TRUE(player.Sees(english ? "Wounded invites you to a group" : "Раненый зовёт вас в группу"));
    Look("invitations");
    const Rect hint = OnTheScreen("PcControlsHint/Window");
    for (const Rect& card : Invitations()) EXPECT_LT(hint.Top(), card.y) << "the hint runs into a card";
    EXPECT_NEAR(hint.Center().x, alone.Center().x, 1);

    // Answered, the cards go, and the hint goes back up to its own place.
    for (size_t left = Invitations().size(); left > 0; --left) {
        player.Click("ClanInviteStack/Reject");
        ASSERT_TRUE(RunUntil([&] { return Invitations().size() < left; }, 3s));
    }
    RunFrames(3);
    EXPECT_NEAR(OnTheScreen("PcControlsHint/Window").Top(), alone.Top(), 2);
}

INSTANTIATE_TEST_SUITE_P(, Newcomer, testing::Values(Screen{"ru", 1280, 720}, Screen{"en", 1920, 1080}), ScreenName);

/// A newcomer who takes the tutorial, on a phone and at a computer: its plate, which tells him to go to the mission's
/// target, waits below the stranger's invitations at the top of the screen, and gives way to a window that he opens, as
/// its first step on a phone does to the map.
/// This departs from the plate's fixed place at the top, where it hid both cards with their buttons, and from the first
/// step's showing while any window covers the stick, where it pointed at the stick through the map and the journal.
class NewcomerInTheTutorial : public AreaPlay {
protected:
    NewcomerInTheTutorial() { answeredTheTutorial = false; }
};

TEST_P(NewcomerInTheTutorial, ThePlateThatShowsTheWayWaitsBelowTheInvitations) {
    server.TokenFor("Путник");
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    standin::SetMissionStates(server.Client(), {{.missionId = 1}}, 1);
    ASSERT_TRUE(RunUntil([&] { return player.Finds("NewPlayerTutorial/AskWindow"); }, 10s));
    Press("NewPlayerTutorial/AskWindow/First");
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
        // Its tooltip beside the stick keeps clear of the prompt to revive the wounded stranger, which it covered:
        // this departs from taking the first place beside the stick that fits.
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

        const Vec2 centre = OnTheScreen("MovementStick").Center();
        player.Touch(0, centre).Touch(0, centre + Vec2(70, 0));
        ASSERT_TRUE(RunUntil(plateShowsTheWay, 10s)) << NewPlayerTutorial::Active()->PlateText();
        player.Lift(0);
    }
    ASSERT_TRUE(RunUntil(plateShowsTheWay, 5s)) << NewPlayerTutorial::Active()->PlateText();

    // The group's invitation comes after eight seconds, the friendship's after twenty.
    ASSERT_TRUE(RunUntil([] { return Invitations().size() >= 2; }, 30s));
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

INSTANTIATE_TEST_SUITE_P(, NewcomerInTheTutorial,
                         testing::Values(Screen{"ru", 2400, 1080, true}, Screen{"en", 1280, 720},
                                         Screen{"en", 1920, 1080, true}),
                         ScreenName);

}  // namespace
}  // namespace cinder
