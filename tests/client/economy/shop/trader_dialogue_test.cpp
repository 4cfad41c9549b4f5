/*
 * Talks to a camp's trader and checks that his answers open the shop or the barter window in place
 * of the dialogue, and that his own answers fit on the screen at two window sizes. The set-up
 * signs in, travels to the camp and starts the talk, in that order, so the tests begin with his
 * answers on show.
 */
#include <string>

#include <gtest/gtest.h>

#include "client/economy/barter/barter_ui.h"
#include "client/economy/shop/shop_ui.h"
#include "client/missions/dialogue/dialogue_manager.h"
#include "client/missions/dialogue/dialogues_ui.h"
#include "engine/ui/controls/scroll_view.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The birch forest camp's trader, talked to as a player talks to him.
class TraderDialogue : public Play {
protected:
    static constexpr int32_t kCamp = 10;

    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_NO_FATAL_FAILURE(GoTo(kCamp));
        ASSERT_NO_FATAL_FAILURE(TalkTo(CharacterID::Trader));
    }
};

TEST_F(TraderDialogue, HisTradeAnswerOpensTheShopInPlaceOfTheDialogue) {
    ChooseAnswer("Покажи товар");
    ASSERT_TRUE(RunUntil([] { return ShopUI::Instance && ShopUI::Instance->IsTrading(); }));
    EXPECT_FALSE(DialoguesUI::Instance->panel_window_original->IsActiveSelf());
    EXPECT_TRUE(player.Finds("GoodsList/SourceTile0"));
}

TEST_F(TraderDialogue, HisBarterAnswerOpensTheBarterWindowOnItsWeapons) {
    ChooseAnswer("Давай меняться");
    ASSERT_TRUE(RunUntil([] { return BarterUI::Instance && BarterUI::Instance->IsOpen(); }));
    EXPECT_FALSE(DialoguesUI::Instance->panel_window_original->IsActiveSelf());
    EXPECT_TRUE(BarterUI::Instance->panelWeapon->IsActive());
}

TEST_F(TraderDialogue, HisFourAnswersLieInSightWithoutScrolling) {
    // Past his own four answers come those of the missions that he offers, for which the list may scroll.
    for (const auto [width, height] : {std::pair(1920, 1080), std::pair(1280, 720)}) {
        player.Resize(width, height);
        RunFrames(3);
        const Rect list = player.Find("DialogueOptionsScroll").Require<ScrollView>().Viewport().ScreenArea();
        int answers = 0;
        for (const Object& answer : DialogueManager::Instatnce->buttonContainer->Children()) {
            // Inactive children are passed over before the count goes up. From the fifth active
            // answer on the count still rises but the check is skipped, so it may end above 4.
            if (!answer.IsActive() || ++answers > 4) continue;
            const Rect area = answer.Require<UiRect>().ScreenArea();
            // The intersection equals the answer's own area only when the list's viewport holds
            // all of it; an answer cut off at an edge fails.
            EXPECT_EQ(list.Intersection(area), area) << width << "x" << height << ": " << answer.Name();
        }
        // Without this the loop would pass on a list with too few answers, or none.
        EXPECT_GE(answers, 4) << width << "x" << height;
    }
}

}  // namespace
}  // namespace cinder
