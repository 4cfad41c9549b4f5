#include <gmock/gmock.h>

#include "client/building/home/go_to_location_ui.h"
#include "client/building/home/home_location_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/loading_screen_outlet.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/session/scene_change.h"
#include "tests/support/play/play.h"
#include "tools/standin/accounts.h"

namespace cinder {
namespace {

constexpr int32_t kCamp = 10;
constexpr int32_t kHome = 23;

/// The home window against the stand-in, from a safe camp.
class HomeWindow : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        GoTo(kCamp);
    }
    void GoTo(int32_t scene) {
        if (Scenes::Active().BuildIndex() != scene) server.MoveTo(server.Client(), scene);
        ASSERT_TRUE(Settled(scene));
    }
    [[nodiscard]] bool Settled(int32_t scene) {
        return RunUntil(
            [scene] {
                return HasLocalPlayer() && Scenes::Active().BuildIndex() == scene &&
                       !Service<LoadingScreenOutlet>().IsShown() &&
                       !TcpGameClient::Instatnce->IsSceneTransitionInProgress();
            },
            30s);
    }
    HomeLocationUI& Window() { return *HomeLocationUI::Instance; }
    int Sent(MessageId id) { return static_cast<int>(server.Received(id).size()); }
};

TEST_F(HomeWindow, ATerritoryBoughtInTheCampLetsThePlayerInAndOutOfTheShelter) {
    server.Client().character->money = 2500;
    ASSERT_TRUE(player.Finds("HomeButton"));
    player.Click("HomeButton");
    ASSERT_TRUE(RunUntil([this] { return Window().State().has_value(); }, 5s));
    EXPECT_EQ(server.Received<HomeUpgradeRequestMsg>().back().kind, HomeUpgradeKind::None);
    EXPECT_TRUE(player.Sees("Купить территорию 6×6 за 1 000 золота"));
    EXPECT_EQ(player.Read("HomeTerritory"), "Купить");
    EXPECT_TRUE(Window().territoryButton->IsInteractable());
    EXPECT_FALSE(Window().slotsButton->IsInteractable());
    EXPECT_FALSE(player.Finds("HomeEnter"));

    player.Click("HomeTerritory");
    ASSERT_TRUE(RunUntil([this] { return Window().State()->territoryLevel == 1; }, 5s));
    EXPECT_EQ(server.Client().character->money, 1500);
    // Enlarged only from inside the shelter.
    EXPECT_FALSE(Window().territoryButton->IsInteractable());
    EXPECT_EQ(player.Read("HomeUsage"), "Территория 6×6 клеток, построек: 0 из 10");

    player.Click("HomeEnter");
    EXPECT_EQ(Sent(MessageId::HomeEnterRequest), 1);
    ASSERT_TRUE(Settled(kHome));
    player.Click("HomeButton");
    ASSERT_TRUE(player.Finds("HomeExit"));
    EXPECT_TRUE(player.Finds("HomeDefense"));
    EXPECT_FALSE(player.Finds("HomeEnter"));
    EXPECT_TRUE(Window().territoryButton->IsInteractable());
    EXPECT_TRUE(Window().slotsButton->IsInteractable());
    EXPECT_EQ(player.Read("HomeDefenseTickets"), "Билетов обороны на сегодня: 3");

    player.Click("HomeSlots");
    ASSERT_TRUE(RunUntil([this] { return Window().State()->slotsLevel == 1; }, 5s));
    EXPECT_EQ(player.Read("HomeSlotsText"), "Поднять вместимость с 15 до 20 за 3 000 золота");
    EXPECT_EQ(server.Client().character->money, 0);

    // A game without the defense mode's controller sends nothing for the defense.
    player.Click("HomeDefense");
    EXPECT_THAT(log.TakeWarnings(), testing::Contains(testing::HasSubstr("DefenseClientController не найден")));

    player.Click("HomeExit");
    ASSERT_TRUE(Settled(kCamp));

    // What was bought stays with the character over a restart of the stand-in.
    server.Client().character->money = 0;
    ASSERT_TRUE(CutAndReconnect());
    player.Click("HomeButton");
    ASSERT_TRUE(RunUntil([this] { return Window().State() && Window().State()->slotsLevel == 1; }, 5s));
    EXPECT_TRUE(player.Finds("HomeEnter"));
}

TEST_F(HomeWindow, ButtonsAndTextsFollowTheStateAndWhereThePlayerIs) {
    HomeLocationUI& window = Window();
    window.OpenPanel();
    // Before any state the texts wait for it.
    EXPECT_EQ(window.usageText->Text(), "Загрузка…");
    EXPECT_EQ(window.territoryText->Text(), "Территория: Загрузка…");
    EXPECT_FALSE(window.territoryButton->IsInteractable());

    const struct {
        HomeUpgradeStateMsg state;
        bool enterShown;
        bool territoryOn;
        std::string territoryLabel;
        std::string territoryButton;
        std::string slotsLabel;
        std::string slotsButton;
    } cases[] = {
        // Outside the shelter, in a safe camp, with a territory: in, but nothing to buy from here.
        {{.territoryLevel = 2,
          .territorySide = 8,
          .territoryNextSide = 10,
          .slotsLimit = 10,
          .slotsNextLimit = 15,
          .territoryPrice = 2000,
          .slotsPrice = 1500},
         true,
         false,
         "Расширить территорию с 8×8 до 10×10 за 2 000 золота",
         "Улучшить",
         "Поднять вместимость с 10 до 15 за 1 500 золота",
         "Улучшить"},
        {{.territoryLevel = 5, .territorySide = 14, .slotsLimit = 35, .territoryPrice = 0, .slotsPrice = 0},
         true,
         false,
         "Территория 14×14: максимальный размер",
         "Максимум",
         "Вместимость 35: максимум",
         "Максимум"},
        {{.territoryLevel = 0, .territoryNextSide = 6, .territoryPrice = 999},
         false,
         true,
         "Купить территорию 6×6 за 999 золота",
         "Купить",
         "Вместимость 0: максимум",
         "Максимум"},
        {{.territoryLevel = 0, .territoryPrice = 0},
         false,
         false,
         "Территория сейчас недоступна",
         "Купить",
         "Вместимость 0: максимум",
         "Максимум"},
    };
    for (const auto& each : cases) {
        window.OnHomeUpgradeState(each.state);
        EXPECT_EQ(window.enterHomeButton->IsActiveSelf(), each.enterShown) << each.territoryLabel;
        EXPECT_FALSE(window.exitHomeButton->IsActiveSelf());
        EXPECT_FALSE(window.defenseButton->IsActiveSelf());
        EXPECT_EQ(window.territoryButton->IsInteractable(), each.territoryOn) << each.territoryLabel;
        EXPECT_FALSE(window.slotsButton->IsInteractable());
        EXPECT_EQ(window.territoryText->Text(), each.territoryLabel);
        EXPECT_EQ(player.Read("HomeTerritory"), each.territoryButton);
        EXPECT_EQ(window.slotsText->Text(), each.slotsLabel);
        EXPECT_EQ(player.Read("HomeSlots"), each.slotsButton);
    }

    // Not in a safe camp, the way in is hidden even with a territory.
    window.OnHomeUpgradeState({.territoryLevel = 1, .territorySide = 6, .territoryPrice = 2000});
    GoTo(3);
    window.RefreshButtons();
    EXPECT_FALSE(window.enterHomeButton->IsActiveSelf());
    EXPECT_FALSE(window.hudButton->IsActiveSelf());
}

TEST(HomeFormats, PricesGroupThousandsAndTheTicketResetShowsTwoDigitFields) {
    EXPECT_EQ(HomeLocationUI::FormatPrice(999), "999");
    EXPECT_EQ(HomeLocationUI::FormatPrice(1000), "1 000");
    EXPECT_EQ(HomeLocationUI::FormatPrice(1234567), "1 234 567");
    EXPECT_EQ(HomeLocationUI::FormatPrice(0), "0");
    EXPECT_EQ(HomeLocationUI::FormatTicketsResetLeft(5 * 3600 + 7 * 60 + 9), "05:07:09");
    EXPECT_EQ(HomeLocationUI::FormatTicketsResetLeft(-3), "00:00:00");
    EXPECT_EQ(HomeLocationUI::FormatTicketsResetLeft(23 * 3600 + 59 * 60 + 59.9), "23:59:59");
}

/// The confirmation of a move through a transition zone.
class TravelConfirmation : public Play {};

TEST_F(TravelConfirmation, OutsideEveryZoneItStaysShutAndAConfirmLeftOpenGoesNowhere) {
    ASSERT_TRUE(EnterTheWorld());
    GoToLocationUI& travel = *GoToLocationUI::Instance;
    travel.PanelPerehodEn();
    EXPECT_FALSE(travel.IsConfirmationOpen());
    EXPECT_THAT(log.Everything(), testing::HasSubstr("Некуда перемещаться"));

    // Departs from the travel window's rule, which asks for scene 0, the start menu, once the player has left the
    // zone: a confirmation left open then only closes.
    travel.SetTarget(5, {1, 2});
    travel.panel_perehod->SetActive(true);
    travel.SetTarget(0, {});
    const int before = static_cast<int>(server.Received(MessageId::ChangeSceneMsg).size());
    travel.PerehodScens();
    RunFrames(3);
    EXPECT_FALSE(travel.IsConfirmationOpen());
    EXPECT_EQ(static_cast<int>(server.Received(MessageId::ChangeSceneMsg).size()), before);
    EXPECT_EQ(Scenes::Active().BuildIndex(), 3);
}

}  // namespace
}  // namespace cinder
