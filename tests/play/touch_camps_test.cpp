// The camps on a phone, by taps alone: the story's first mission taken from the camp's head and handed in, the
// trader and his barter, the auction, a loot case from the shop and a creature looked up in the bestiary, every
// window closed by its own button and every list moved by a swipe.

#include <algorithm>
#include <string>
#include <vector>

#include "client/economy/auction/auction_ui.h"
#include "client/economy/cases/case_ui.h"
#include "client/economy/shop/shop_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/missions/model/missions_ui.h"
#include "client/player/player_client_registry.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/l.h"
#include "engine/ui/core/ui_rect.h"
#include "shared/protocol/messages/economy/barter_trader.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/progression/mission.h"
#include "tests/play/camp_play.h"
#include "tools/drive/sight.h"
#include "tools/standin/accounts.h"
#include "tools/standin/features/donations.h"
#include "tools/standin/features/missions.h"

namespace cinder {
namespace {

constexpr int32_t kFirstCamp = 10;
constexpr int32_t kArrival = 1;  // The story's first mission: talk to the camp's head.

class TouchCamps : public CampPlay {
protected:
    static bool HasMission(int32_t id) { return MissionsUI::Instance && MissionsUI::Instance->HasMission(id); }

    /// Each answer of the open dialogue that a finger cannot reach, with what lies in its way.
    std::vector<std::string> AnswersOutOfReach() {
        std::vector<std::string> faults;
        for (const Object& button : player.Find("DialogueOptionsScroll/Viewport/Content").Children()) {
            if (!button.IsActive()) continue;
            const Rect area = button.Require<UiRect>().ScreenArea();
            if (area.Intersection(OnTheScreen("DialogueOptionsScroll/Viewport")) != area) continue;
            if (const Result<Vec2> at = drive::ReachablePoint(button); !at)
                faults.push_back(button.FindInChildren<Label>()->Text() + ": " + at.error());
        }
        return faults;
    }

    /// Of the open dialogue's first three answers, each that its list shows only in part, or not at all.
    std::vector<std::string> FirstAnswersCut() {
        std::vector<std::string> cut;
        const Rect shown = OnTheScreen("DialogueOptionsScroll/Viewport");
        int answers = 0;
        for (const Object& button : player.Find("DialogueOptionsScroll/Viewport/Content").Children()) {
            if (!button.IsActive() || ++answers > 3) continue;
            const Rect area = button.Require<UiRect>().ScreenArea();
            if (area.Intersection(shown) != area) cut.push_back(button.FindInChildren<Label>()->Text());
        }
        return cut;
    }

    /// A finger drags from `from` by `by` and lets go.
    void Swipe(Vec2 from, Vec2 by) {
        player.Touch(0, from).Touch(0, from + by * 0.5f).Touch(0, from + by).Lift(0);
        RunFrames(3);
    }
};

TEST_P(TouchCamps, OnAPhoneHeTakesTheFirstStoryMissionFromTheCampsHeadAndHandsItInByTaps) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    standin::SetMissionStates(server.Client(), {{.missionId = 201, .mission_end = 1, .mission_nagrada = 1}}, 0);
    ASSERT_NO_FATAL_FAILURE(GoTo(kFirstCamp));

    // The head's answers lie within a finger's reach, and the sheet covers the whole of the chat's button beside the
    // stick, which a wide phone's screen left a finger's edge of beside the lower answers.
    ASSERT_NO_FATAL_FAILURE(TalkTo(CharacterID::Glava));
    Look("head");
    ASSERT_GE(Answers().size(), 3u);
    EXPECT_EQ(AnswersOutOfReach(), std::vector<std::string>());
    EXPECT_FALSE(drive::ReachablePoint(player.Find("ChatButton"))) << "the chat's button shows beside the answers";
    ASSERT_NO_FATAL_FAILURE(Answer(Say("Прибытие", "Arrival")));
    ASSERT_TRUE(RunUntil([] { return HasMission(kArrival); }, 3s));
    EXPECT_EQ(server.Received<MissionTakeRequestMessage>().back().missionId, kArrival);
    if (player.Finds("DialogueWindow")) {
        EXPECT_EQ(AnswersOutOfReach(), std::vector<std::string>());
        ASSERT_NO_FATAL_FAILURE(Answer(Say("До встречи", "See you")));
    }
    EXPECT_FALSE(player.Finds("DialogueWindow"));
    EXPECT_TRUE(RunUntil([&] { return player.Sees(Say("Прибытие [1]", "Arrival [1]")); }, 3s));
    Look("taken");

    // Back at the head, the mission is handed in, and its reward claimed in the journal, closed by its own button.
    ASSERT_NO_FATAL_FAILURE(TalkTo(CharacterID::Glava));
    EXPECT_EQ(AnswersOutOfReach(), std::vector<std::string>());
    EXPECT_EQ(FirstAnswersCut(), std::vector<std::string>()) << "three answers show whole before the list scrolls";
    Look("hand-in");
    ASSERT_NO_FATAL_FAILURE(Answer(Say("Задание выполнено: Прибытие", "Mission done: Arrival")));
    ASSERT_TRUE(RunUntil([] { return MissionsUI::Instance->TryGetState(kArrival)->mission_end == 1; }, 3s));
    if (player.Finds("DialogueWindow")) ASSERT_NO_FATAL_FAILURE(Answer(Say("До встречи", "See you")));
    // The HUD's panel sends him to his reward, not back to the head he has just reported to.
    EXPECT_TRUE(
        RunUntil([&] { return player.Read("TrackedMissionPanel/Objective") == L::T("mission.hud_reward_waits"); }, 2s));
    Look("handed-in");
    const int32_t gold = server.Client().character->money;
    Press("JournalButton");
    Press("JournalTabs/Mission");
    Press("Mission" + std::to_string(kArrival));
    Look("journal");
    Press("MissionClaim");
    ASSERT_TRUE(RunUntil([] { return MissionsUI::Instance->TryGetState(kArrival)->mission_nagrada == 1; }, 3s));
    EXPECT_EQ(server.Client().character->money, gold + 100);
    Press("JournalPanel/Sheet/Close");
    EXPECT_TRUE(RunUntil([] { return !JournalUI::Instance->IsOpen(); }, 2s)) << "the journal stays open";
}

TEST_P(TouchCamps, OnAPhoneHeSellsToTheTraderAndBartersWithHimByTaps) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    server.Client().character->money = 5000;
    ASSERT_NO_FATAL_FAILURE(GoTo(kFirstCamp));

    // The trader's first answer opens his shop: a finger held on the bandages carries them into the cart.
    ASSERT_NO_FATAL_FAILURE(TalkTo(CharacterID::Trader));
    EXPECT_EQ(AnswersOutOfReach(), std::vector<std::string>());
    ASSERT_GE(Answers().size(), 2u);
    ASSERT_NO_FATAL_FAILURE(Answer(Answers()[0]));
    ASSERT_TRUE(RunUntil([] { return ShopUI::Instance && ShopUI::Instance->IsTrading(); }, 3s));
    Look("shop");
    const int32_t before = PlayerClientRegistry::Instance->Mony();
    player.Touch(0, "SourceList/SourceTile7").Wait(400ms).Touch(0, "SellCart").Wait(100ms).Lift(0);
    RunFrames(3);
    ASSERT_EQ(ShopUI::Instance->SellCart().size(), 1u) << "the held finger carried nothing into the cart";
    Press("Commit");
    ASSERT_TRUE(RunUntil([] { return !ShopUI::Instance->IsTradeBusy() && ShopUI::Instance->SellCart().empty(); }));
    EXPECT_EQ(server.Received<SellItemRequest>().back().slotId, 7);
    EXPECT_TRUE(RunUntil([&] { return PlayerClientRegistry::Instance->Mony() > before; }, 3s))
        << "the sale paid nothing";
    Look("sold");
    Press("ShopTradeWindow/Header/Close");
    ASSERT_TRUE(RunUntil([] { return !ShopUI::Instance->IsTrading(); }, 2s)) << "the shop stays open";

    // His second answer opens the barter: the scrap and the wool that he carries make a rifle.
    ASSERT_NO_FATAL_FAILURE(ChooseTheRifleToBarter());
    Look("barter");
    ASSERT_NO_FATAL_FAILURE(BarterAndClose());
}

TEST_P(TouchCamps, OnAPhoneHeListsALotAtTheAuctionBuysOneAndPlacesABuyOrderFromASwipedCatalogue) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    server.Client().character->money = 5000;
    ASSERT_NO_FATAL_FAILURE(GoTo(kFirstCamp));

    // The journal's auction: the stew is listed at a price typed on the phone's keyboard.
    ASSERT_NO_FATAL_FAILURE(ListTheStew("listing"));
    // The bag that stood beside the listing closes by its own button, and the auction is still there.
    RunFrames(3);
    if (player.Finds("InventoryWindow")) Press("InventoryWindow/Header/Close");
    if (Auction().createPanel->IsActive() && player.Finds("AuctionCreateSheet/Header/Close"))
        Press("AuctionCreateSheet/Header/Close");
    ASSERT_FALSE(InventoryUI::Instance->IsOpen()) << "the bag stays open";

    // Another's lot is bought.
    ASSERT_NO_FATAL_FAILURE(BuyAnothersLot());

    // A buy order for bandages: the thumb swipes the catalogue up until the bandage shows.
    ASSERT_NO_FATAL_FAILURE(OpenTheOrderForm());
    Look("catalogue");
    Object* bandage = Captioned(player.Find("AuctionCatalog"), Say("Бинт", "Bandage"));
    ASSERT_NE(bandage, nullptr) << "no bandage in the catalogue";
    const Rect list = OnTheScreen("AuctionCatalog/Viewport");
    const auto shows = [&] {
        const Rect entry = bandage->Parent()->Require<UiRect>().ScreenArea();
        return entry.Intersection(list) == entry;
    };
    EXPECT_FALSE(shows()) << "the bandage shows at once, and no swipe is needed";
    for (int swipe = 0; swipe < 30 && !shows(); ++swipe) {
        Swipe(Vec2(list.Center().x, list.y + list.height * 0.2f), Vec2(0, list.height * 0.5f));
    }
    ASSERT_TRUE(shows()) << "the swipes did not bring the bandage into view";
    ASSERT_NO_FATAL_FAILURE(OrderFiveBandages(*bandage));
    Press("JournalPanel/Sheet/Close");
    EXPECT_TRUE(RunUntil([] { return !JournalUI::Instance->IsOpen(); }, 2s)) << "the journal stays open";
}

TEST_P(TouchCamps, OnAPhoneHeOpensALootCaseFromTheShopAndLooksUpACreatureInTheBestiaryByTaps) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());

    // The journal's shop: a case is opened for chips, and its reel stops on a prize.
    standin::WalletOf(*server.accounts.FindCharacter("Путник")).balance = 1000;
    Press("JournalButton");
    Press("JournalTabs/Shop");
    Press("ShopTabCases");
    ASSERT_TRUE(RunUntil([] { return CaseUI::Instance && !CaseUI::Instance->Cases().empty(); }));
    Look("cases");
    Press("CaseOpen");
    Press("ConfirmationBox/Confirm");
    ASSERT_TRUE(RunUntil([] { return CaseUI::Instance->IsSpinning(); }, 3s));
    ASSERT_TRUE(RunUntil([] { return !CaseUI::Instance->IsSpinning(); }, 8s));
    EXPECT_TRUE(player.Finds("CaseResultText"));
    Look("case-opened");
    ASSERT_TRUE(RunUntil([] { return !CaseUI::Instance->IsBusy(); }));

    // The summary's bestiary: the wolf is found by a word typed on the phone's keyboard, and the finger raises the
    // level that its figures are shown at.
    Press("JournalTabs/Svodca");
    player.WaitFor("NpcCardTemplate");
    Enter("BestiarySearch", Say("волк", "wolf"));
    RunFrames(2);
    ASSERT_TRUE(player.Finds("BestiaryDetails"));
    EXPECT_EQ(player.Read("BestiaryLevel/Value"), Say("Уровень 1", "Level 1"));
    Press("BestiaryLevel/Plus");
    EXPECT_EQ(player.Read("BestiaryLevel/Value"), Say("Уровень 5", "Level 5"));
    Look("bestiary");
    Press("JournalPanel/Sheet/Close");
    EXPECT_TRUE(RunUntil([] { return !JournalUI::Instance->IsOpen(); }, 2s)) << "the journal stays open";
}

TEST_P(TouchCamps, OnAPhoneHeBefriendsTheWoundedStrangerByHisNameInTheJournalsFriendsTab) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    Press("JournalButton");
    Press("JournalTabs/Friend");
    ASSERT_TRUE(player.WaitFor("FriendsPanel").Finds("FriendsPanel"));
    // The stranger takes a friendship at once: the journal says so, and its open list shows him.
    const std::string wounded(Say("Раненый", "Wounded"));
    Enter("FriendsAddInput", wounded);
    Press("FriendsAddButton");
    ASSERT_TRUE(RunUntil([&] { return player.Sees(L::T("friends.added", wounded)); }, 3s)) << player.Tree();
    Look("befriended");
    Press("JournalInformation/Ok");
    EXPECT_TRUE(RunUntil([&] { return player.Finds("FriendsRows/Friend_" + wounded); }, 3s));
    EXPECT_EQ(player.Read("FriendsCount"), L::T("friends.count", 1));
    Look("friends");
    Press("JournalPanel/Sheet/Close");
    EXPECT_TRUE(RunUntil([] { return !JournalUI::Instance->IsOpen(); }, 2s)) << "the journal stays open";
}

INSTANTIATE_TEST_SUITE_P(, TouchCamps,
                         testing::Values(Screen{"ru", 1280, 720, true}, Screen{"en", 1280, 720, true},
                                         Screen{"en", 2400, 1080, true}, Screen{"en", 1920, 1080, true},
                                         Screen{"ru", 1920, 1080, true}),
                         ScreenName);

}  // namespace
}  // namespace cinder
