#include <string>

#include <gtest/gtest.h>

#include "client/economy/barter/barter_ui.h"
#include "client/economy/shop/shop_ui.h"
#include "client/missions/dialogue/dialogues_ui.h"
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

}  // namespace
}  // namespace cinder
