#include <algorithm>
#include <string>
#include <vector>

#include "client/economy/shop/trade_ui.h"
#include "client/modes/defense/defense_client_controller.h"
#include "client/modes/duels/duel_ui.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/parts/player_overhead.h"
#include "client/player/view/player_view.h"
#include "client/shell/localization/l.h"
#include "client/social/groups/groups_ui.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/economy/trade.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/social/chat.h"
#include "shared/protocol/messages/social/leaderboard_friend.h"
#include "tests/play/screen.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/health.h"
#include "tools/standin/peer.h"

namespace cinder {
namespace {

constexpr int32_t kArena = 18;

/// A player among others: a second player signed in beside him, and the wounded stranger by the camp's entry, who
/// answers whatever is asked of him.
class SocialJourney : public AreaPlay {
protected:
    SocialJourney() { throughTheTutorial = true; }

    /// The figure of the one of the others who is called `name`.
    static const PlayerView* FigureOf(std::string_view name) {
        const PlayerClientRegistry& registry = *PlayerClientRegistry::Instance;
        for (const auto& [id, info] : registry.PublicInfo()) {
            const PlayerView* view = registry.GetPlayerView(id);
            if (view && view != registry.LocalView() && view->nameText && view->nameText->Text() == name) return view;
        }
        return nullptr;
    }
    /// Opens the menu of the one called `name` by pressing his figure, and then presses `button` in it.
    void FromHisMenu(std::string_view name, const char* button) {
        const PlayerView* figure = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (figure = FigureOf(name)) != nullptr; }, 5s)) << name;
        // He sees the window that stood there go before he reaches for the figure: a tap sooner is taken for the
        // window's.
        RunFor(0.4s);
        Press(Camera::Main()->WorldToScreen(figure->Owner().Position2D()));
        ASSERT_TRUE(RunUntil([&] { return player.Finds(button) && player.Find(button).IsActive(); }, 3s)) << button;
        Look(button);
        Press(button);
    }
    /// The name over the stranger's figure: the stand-in's own people bear an English one for a client that reads
    /// English, though their characters keep the Russian one everywhere else.
    static std::string_view StrangersPlate() { return GetParam().language == "en" ? "Wounded" : "Раненый"; }
    bool Shown(std::string_view address) { return player.Finds(address) && player.Find(address).IsActive(); }
};

TEST_P(SocialJourney, WithASecondPlayerHeChatsBefriendsGroupsTradesDuelsQueuesAndDefendsTogether) {
    server.TokenFor("Путник");
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    ASSERT_TRUE(RunUntil(Playing, 10s));
    const int32_t camp = Scenes::Active().BuildIndex();
    standin::Peer& fox = server.AddBot("Лис", camp, Here() + Vec2(2, 0));

    // The location's chat carries what the other one says, and his own answer.
    Press("ChatButton");
    server.Deliver(fox, ChatSendMsg{.Channel = ChatChannel::Location, .Text = "Привет, новенький"});
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Привет, новенький"); }, 3s));
    Press("ChatInput");
    player.Type("Привет, Лис");
    Press("ChatSend");
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Привет, Лис"); }, 3s));
    Look("chat");
    Press("ChatButton");

    // He asks the other one to be his friend, who accepts at once: he is told so, and the list shows him. The
    // stranger's own request is accepted from its card.
    Press("JournalButton");
    Press("JournalTabs/Friend");
    ASSERT_TRUE(player.WaitFor("FriendsPanel").Finds("FriendsPanel"));
    Enter("FriendsAddInput", "Лис");
    Press("FriendsAddButton");
    ASSERT_TRUE(RunUntil([&] { return player.Sees(L::T("friends.added", "Лис")); }, 3s));
    Press("JournalInformation/Ok");
    Press("JournalTabs/Group");
    Press("JournalTabs/Friend");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("FriendsRows/Friend_Лис"); }, 5s));
    Look("friends");
    Press("JournalPanel/Sheet/Close");
    const std::string stranger(StrangersPlate());
    ASSERT_TRUE(RunUntil([&] { return Shown("ClanInviteStack/FriendInvite_" + stranger); }, 30s));
    Press("ClanInviteStack/FriendInvite_" + stranger + "/Accept");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("JournalInformation"); }, 3s));
    Look("befriended");
    Press("JournalInformation/Ok");
    // His friend, of no group or clan and not to be attacked here, has the yellow bar of anyone of the camp.
    const auto barOf = [&](std::string_view name) {
        const PlayerView* figure = FigureOf(name);
        return figure && figure->BarHelchNadGolovoi ? figure->BarHelchNadGolovoi->GetColor() : Color();
    };
    EXPECT_TRUE(RunUntil([&] { return barOf("Лис") == PlayerOverhead::FriendlyNeutralHpColor; }, 3s));

    // The stranger's invitation into his group.
    // He is named in the player's language on the invitation, in the group's panel and in the duel's result.
    ASSERT_TRUE(RunUntil([&] { return Shown("ClanInviteStack/GroupInvite_" + stranger); }, 10s));
    Press("ClanInviteStack/GroupInvite_" + stranger + "/Accept");
    ASSERT_TRUE(RunUntil([] { return GroupsUi::Instance->CurrentGroupMemberCount() == 2; }, 5s));
    EXPECT_TRUE(player.Finds("GroupMember_" + stranger));
    ASSERT_TRUE(RunUntil([&] { return player.Finds("JournalInformation"); }, 3s));
    Look("grouped");
    Press("JournalInformation/Ok");
    EXPECT_TRUE(RunUntil([&] { return barOf(stranger) == PlayerOverhead::FriendlyClanHpColor; }, 3s)) << "a mate's";

    // A trade with him from his figure's menu: his stew for a bandage.
    ASSERT_NO_FATAL_FAILURE(FromHisMenu(StrangersPlate(), "ContextTrade"));
    TradeUI& trade = *TradeUI::Instance;
    ASSERT_TRUE(RunUntil([&] { return trade.IsEditing(); }, 5s));
    Look("trade");
    Press("TradeReady");
    ASSERT_TRUE(RunUntil([&] { return trade.State() && trade.State()->phase == TradePhase::Locked; }, 10s));
    Press("TradeConfirm");
    ASSERT_TRUE(RunUntil([&] { return !trade.IsTrading(); }, 10s));
    ASSERT_TRUE(RunUntil(Playing, 3s));

    // A duel: he challenges the stranger from the same menu, the stranger challenges back, and loses.
    ASSERT_NO_FATAL_FAILURE(FromHisMenu(StrangersPlate(), "ContextDuel"));
    ASSERT_TRUE(RunUntil([&] { return Shown("DuelInvite"); }, 5s));
    Look("duel-invite");
    Press("DuelAccept");
    ASSERT_TRUE(RunUntil([] { return DuelUI::DuelOpponentConnId() != 0; }, 5s));
    // A press on his opponent aims at him and shows no menu of his over the duel, departing from the rule that a
    // press on another player shows his menu.
    if (const PlayerView* opponent = FigureOf(stranger)) {
        Press(Camera::Main()->WorldToScreen(opponent->Owner().Position2D()));
        RunFor(0.5s);
        EXPECT_FALSE(Shown("ContextDuel")) << "his menu stands over the duel";
    }
    ASSERT_TRUE(RunUntil([] { return DuelUI::DuelOpponentConnId() == 0; }, 30s));
    EXPECT_TRUE(player.WaitFor(L::T("duel.you_won", stranger)).Sees(L::T("duel.you_won", stranger)));

    // The one-on-one queue finds a match, played out in the arena.
    Press("ModesButton");
    Press("ModePvp");
    Press("ModeFormat0");
    Look("modes");
    Press("ModeLaunch");
    ASSERT_TRUE(RunUntil([&] { return Shown("PvpOffer"); }, 10s));
    Look("pvp-offer");
    Press("PvpAccept");
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().BuildIndex() == kArena; }, 20s));
    ASSERT_TRUE(RunUntil([&] { return Shown("PvpResult"); }, 40s));
    // The group's panel names the arena where he stands, and the stand-in's opponent in his language.
    EXPECT_TRUE(player.Sees(L::T("pvp.arena_location")));
    EXPECT_TRUE(player.Sees(GetParam().language == "en" ? "Nomad" : "Кочевник"));
    Look("pvp-result");
    Press("PvpResultClose");
    ASSERT_TRUE(PlayIn(camp, 20s));

    // A defense match with the group: its first wave is fought together. The modes' window that the search was
    // started from is still open.
    if (!Shown("ModeSheet")) Press("ModesButton");
    Press("ModeDefense");
    Press("ModeFormat1");
    EXPECT_EQ(player.Read("ModeLaunch"), L::T("modes.unified.defense.1.start"));
    Look("defense");
    Press("ModeLaunch");
    ASSERT_TRUE(RunUntil([] { return DefenseClientController::IsDefenseActive(); }, 15s));
    EXPECT_EQ(server.Received(MessageId::DefenseStartGroupRequest).size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return !LivingCreaturesButTheBoss().empty(); }, 20s));
    Look("wave");
    // The second wave comes once the first is beaten, and with it he is out of the fight for a while, watching his
    // mate: the wave lets him be until he is back, and the third comes after it.
    ASSERT_TRUE(FireUntil([&] { return player.Sees(L::T("defense.floor_wave_capped", 1, 2, 5)); }, 60s));
    Look("second-wave");
    ASSERT_TRUE(RunUntil([&] { return Shown("DefenseSpectator"); }, 5s));
    Look("out-of-the-fight");
    const int32_t health = standin::VitalsOf(server, server.Client()).hp;
    ASSERT_TRUE(RunUntil([&] { return player.Sees(L::T("defense.back_in_battle")); }, 15s));
    EXPECT_GE(standin::VitalsOf(server, server.Client()).hp, health) << "bitten while out of the fight";
    EXPECT_FALSE(Shown("DefenseSpectator"));
    Press("InformationPanel/Ok");
    ASSERT_TRUE(FireUntil([&] { return player.Sees(L::T("defense.floor_wave_capped", 1, 3, 5)); }, 60s));
    Look("third-wave");
}

// He and the other write to each other alone, and he leaves the group that the stranger asked him into from his own
// card.
TEST_P(SocialJourney, HeWritesToAnotherAloneAndLeavesTheGroupFromHisOwnCard) {
    server.TokenFor("Путник");
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    ASSERT_TRUE(RunUntil(Playing, 10s));
    const int32_t camp = Scenes::Active().BuildIndex();
    standin::Peer& fox = server.AddBot("Лис", camp, Here() + Vec2(2, 0));
    std::vector<std::string> foxRead;
    fox.tap = [&foxRead](MessageId id, PayloadView payload) {
        if (id == PrivateChatBroadcastMsg::kId)
            foxRead.push_back(MessageCodec::Unpack<PrivateChatBroadcastMsg>(payload).Text);
    };
    const std::string me = server.Client().character->name;

    // The other writes to him alone: the chat's personal tab lists the conversation, and his answer reaches the other.
    server.Deliver(fox, PrivateChatSendMsg{.ReceiverName = me, .Text = "Только тебе"});
    Press("ChatButton");
    Press("ChatTabPersonal");
    ASSERT_TRUE(RunUntil([&] { return Shown("ChatContactRows/Contact_Лис"); }, 3s));
    Press("ChatContactRows/Contact_Лис");
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Только тебе"); }, 3s));
    Press("ChatInput");
    player.Type("Понял");
    Press("ChatSend");
    ASSERT_TRUE(RunUntil([&] { return std::ranges::find(foxRead, "Понял") != foxRead.end(); }, 3s));
    Look("private-chat");
    Press("ChatButton");

    // The stranger asks him into his group. His own card leaves it, and offers neither the lead he holds nor his own
    // removal.
    const std::string stranger(StrangersPlate());
    ASSERT_TRUE(RunUntil([&] { return Shown("ClanInviteStack/GroupInvite_" + stranger); }, 40s));
    Press("ClanInviteStack/GroupInvite_" + stranger + "/Accept");
    ASSERT_TRUE(RunUntil([] { return GroupsUi::Instance->CurrentGroupMemberCount() == 2; }, 5s));
    ASSERT_TRUE(RunUntil([&] { return player.Finds("JournalInformation"); }, 3s));
    Press("JournalInformation/Ok");
    Press("JournalButton");
    Press("JournalTabs/Group");
    ASSERT_TRUE(RunUntil([&] { return Shown("Member_" + me + "/MemberActions"); }, 5s));
    Press("Member_" + me + "/MemberActions");
    ASSERT_TRUE(RunUntil([&] { return Shown("GroupPopupLeave"); }, 3s));
    EXPECT_FALSE(Shown("GroupPopupKick"));
    EXPECT_FALSE(Shown("GroupPopupLeader"));
    Look("own-card");
    Press("GroupPopupLeave");
    ASSERT_TRUE(RunUntil([] { return GroupsUi::Instance->CurrentGroupMemberCount() == 0; }, 5s));
    ASSERT_TRUE(RunUntil([&] { return player.Finds("JournalInformation"); }, 3s));
    Look("left");
    EXPECT_FALSE(player.Finds("GroupMember_" + stranger)) << "the HUD still shows the group";
}

// The other player offers him his seven fly agarics, and once both are ready and he has confirmed, the other eats one
// of them: the trade ends for him at once, as its items have changed, where he saw the stale stack and his own
// confirmation until its last countdown ran out, and nothing changes hands.
TEST_P(SocialJourney, WhenTheOtherEatsFromTheStackHeOfferedTheLockedTradeEndsAtOnce) {
    throughTheTutorial = false;  // No card of the stranger's over the trade.
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    ASSERT_TRUE(RunUntil(Playing, 10s));
    standin::Peer& fox = server.AddBot("Лис", Scenes::Active().BuildIndex(), Here() + Vec2(2, 0));
    standin::Belongings& bag = standin::BelongingsOf(*fox.character);
    standin::SizeBelongings(bag);
    bag.inventory[0] = {.item = "Мухомор", .amount = 7};
    const std::string me = server.Client().character->name;
    const auto agarics = [&](standin::Peer& whose) {
        int32_t count = 0;
        for (const standin::StoredSlot& slot : standin::BelongingsOf(*whose.character).inventory)
            count += slot.item == "Мухомор" ? slot.amount : 0;
        return count;
    };
    const int32_t his = agarics(fox);
    const int32_t mine = agarics(server.Client());

    server.Deliver(fox, TradeInviteRequest{.targetName = me});
    ASSERT_TRUE(RunUntil([&] { return Shown("TradeInviteYes"); }, 5s));
    Press("TradeInviteYes");
    TradeUI& trade = *TradeUI::Instance;
    ASSERT_TRUE(RunUntil([&] { return trade.IsEditing(); }, 5s));
    server.Deliver(fox, TradeAddItemRequest{.fromSlotType = SlotType::Inventory, .fromSlotId = 0, .amount = 7});
    server.Deliver(fox, TradeReadyRequest{.ready = true});
    ASSERT_TRUE(RunUntil([&] { return trade.State() && trade.State()->partnerItems.at(0).amount == 7; }, 3s));
    Press("TradeReady");
    ASSERT_TRUE(RunUntil([&] { return trade.State() && trade.State()->phase == TradePhase::Locked; }, 10s));
    Press("TradeConfirm");
    ASSERT_TRUE(RunUntil([&] { return trade.State() && trade.State()->myConfirmed; }, 3s));
    Look("confirmed");

    server.Deliver(fox, InventoryUseItemRequest{.slotType = SlotType::Inventory, .slotId = 0, .amount = 1});
    ASSERT_TRUE(RunUntil([&] { return !trade.IsTrading(); }, 2s)) << "the trade waits with the stale stack";
    EXPECT_TRUE(player.Sees(L::T("srv.trade_items_changed")));
    Look("ended");
    EXPECT_EQ(agarics(fox), his - 1);
    EXPECT_EQ(agarics(server.Client()), mine);
}

INSTANTIATE_TEST_SUITE_P(, SocialJourney,
                         testing::Values(Screen{"ru", 1280, 720}, Screen{"en", 1920, 1080},
                                         Screen{"en", 1920, 1080, true}, Screen{"en", 2400, 1080, true},
                                         Screen{"ru", 1280, 720, true}, Screen{"ru", 1920, 1080, true}),
                         ScreenName);

}  // namespace
}  // namespace cinder
