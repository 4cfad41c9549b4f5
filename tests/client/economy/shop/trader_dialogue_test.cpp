#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "client/economy/barter/barter_ui.h"
#include "client/economy/shop/shop_ui.h"
#include "client/missions/dialogue/dialogues_ui.h"
#include "client/player/player_client_registry.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The birch forest camp's trader, talked to as a player talks to him.
class TraderDialogue : public Play {
protected:
    static constexpr int32_t kCamp = 10;

    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        server.MoveTo(server.Client(), kCamp);
        ASSERT_TRUE(RunUntil(
            [] { return Scenes::Active().BuildIndex() == kCamp && PlayerClientRegistry::LocalPlayerView(); }, 30s));
        RunFor(1s);
        ASSERT_NO_FATAL_FAILURE(WalkUpTo(CharacterID::Trader));
        player.Click("TalkButton");
        ASSERT_TRUE(RunUntil([&] { return player.Finds("DialogueWindow"); }));
        RunFor(2s);  // The line types out.
    }
    void Choose(std::string_view caption) {
        Object& content = player.Find("DialogueOptionsScroll/Viewport/Content");
        for (Object& button : content.Children()) {
            if (button.IsActive() && button.FindInChildren<Label>()->Text().find(caption) != std::string::npos) {
                const std::string address = "DialogueOptionsScroll/Viewport/Content/" + button.Name();
                player.ScrollTo(address).Click(address);
                return;
            }
        }
        FAIL() << "no answer " << caption;
    }
};

TEST_F(TraderDialogue, HisTradeAnswerOpensTheShopInPlaceOfTheDialogue) {
    Choose("Покажи товар");
    ASSERT_TRUE(RunUntil([] { return ShopUI::Instance && ShopUI::Instance->IsTrading(); }));
    EXPECT_FALSE(DialoguesUI::Instance->panel_window_original->IsActiveSelf());
    EXPECT_TRUE(player.Finds("GoodsList/SourceTile0"));
}

TEST_F(TraderDialogue, HisBarterAnswerOpensTheBarterWindowOnItsWeapons) {
    Choose("Давай меняться");
    ASSERT_TRUE(RunUntil([] { return BarterUI::Instance && BarterUI::Instance->IsOpen(); }));
    EXPECT_FALSE(DialoguesUI::Instance->panel_window_original->IsActiveSelf());
    EXPECT_TRUE(BarterUI::Instance->panelWeapon->IsActive());
}

}  // namespace
}  // namespace cinder
