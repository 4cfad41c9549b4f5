#include <vector>

#include "client/missions/tutorial/pc_controls_hint.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/core/ui_rect.h"
#include "tests/play/screen.h"

namespace cinder {
namespace {

/// A newcomer's first half minute in the camp, with the keyboard: the wounded stranger asks him into a group and to be
/// friends, and the hint that teaches him to walk waits below their cards. This departs from keeping the hint at its
/// own place whatever lies there, where the second card ran into it.
class Newcomer : public AreaPlay {
protected:
    Newcomer() { knowsTheKeys = false; }

    /// The cards of invitations shown at the top of the screen, with their places, y up.
    static std::vector<Rect> Invitations() {
        std::vector<Rect> cards;
        for (const Object& card : Scenes::FindObject("ClanInviteStack")->Children()) {
            if (card.IsActive()) cards.push_back(card.Require<UiRect>().ScreenArea());
        }
        return cards;
    }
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

}  // namespace
}  // namespace cinder
