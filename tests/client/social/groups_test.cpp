#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <fmt/format.h>

#include "base/clock.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/parts/player_overhead.h"
#include "client/player/view/player_view.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/social/groups/group_hud_ui.h"
#include "client/social/groups/groups_ui.h"
#include "engine/assets/asset_library.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/player/player_state.h"
#include "shared/protocol/messages/session/handshake.h"
#include "shared/protocol/messages/social/group.h"
#include "shared/protocol/transport/frame.h"
#include "tests/support/common/temporary_folder.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/tutorial.h"
#include "tools/standin/game_server.h"
#include "tools/standin/peer.h"
#include "tools/standin/stand_in.h"

namespace cinder {
namespace {

GroupToggleResponse StateOf(std::vector<PlayerEquipmentData> members, GroupExpMode exp = GroupExpMode::Equal,
                            GroupLootMode loot = GroupLootMode::Equal) {
    GroupToggleResponse state{.groupId = 7, .expMode = exp, .lootMode = loot};
    for (PlayerEquipmentData& member : members) state.equipmentList.emplace_back(std::move(member));
    return state;
}

/// The group tab, its invitations and the HUD's panel against the stand-in, whose wounded stranger invites a newcomer.
class Groups : public Play {
protected:
    Groups() { throughTheTutorial = true; }

    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(GroupsUi::Instance && GroupHudUI::Instance);
        // The state that the client asks for on arrival is in before a test sends its own.
        ASSERT_TRUE(RunUntil([this] { return !server.Received(MessageId::GroupToggleRequest).empty(); }));
        RunFrames(3);
    }

    static GroupsUi& Window() { return *GroupsUi::Instance; }
    static Object& Members() { return *Scenes::FindObject("CanvasOnline")->FindDeep("GroupMembers"); }
    /// His panel's row of the member called `name`.
    static const GroupMemberHudEntry* Row(std::string_view name) {
        for (const auto& entry : GroupHudUI::Instance->Entries())
            if (entry && entry->nameText->Text() == name) return entry.Get();
        return nullptr;
    }
    static int Cards(std::string_view name) {
        int count = 0;
        for (const Object& child : Members().Children()) count += child.Name() == name;
        return count;
    }
};

TEST_F(Groups, AcceptingAnInvitationJoinsAndDrawsTheMembersInTheTabAndTheHud) {
    ASSERT_TRUE(player.WaitFor("GroupInvite_Раненый").Finds("GroupInvite_Раненый"));
    EXPECT_EQ(Window().PendingGroupInviteCount(), 1);
    // A card with its own two buttons does not answer a click itself, and still reads at full strength, not dimmed
    // as a disabled control.
    const Object& card = player.Find("ClanInviteStack/GroupInvite_Раненый");
    EXPECT_FALSE(card.Require<Button>().IsInteractable());
    EXPECT_EQ(card.FindDeep("InviteCardText")->Require<Label>().Tint(), Color(1, 1, 1, 1));
    player.Click("ClanInviteStack/GroupInvite_Раненый/Accept");
    EXPECT_EQ(Window().PendingGroupInviteCount(), 0);
    ASSERT_TRUE(RunUntil([] { return GroupsUi::Instance->CurrentGroupMemberCount() == 2; }));
    ASSERT_EQ(server.Received<JoinGroupRequest>().size(), 1u);
    EXPECT_EQ(Window().PendingGroupInviteCount(), 0) << "the join reply takes nothing more off";
    EXPECT_FALSE(player.Finds("GroupInvite_Раненый"));

    JournalUI::Instance->PanelYvedJournalEx();
    player.Click("JournalButton").Click("JournalTabs/Group");
    ASSERT_TRUE(player.WaitFor("GroupPanel").Finds("GroupPanel"));
    EXPECT_EQ(Members().Child(0).Name(), "Member_Раненый") << "the leader first";
    EXPECT_EQ(Cards("Member_Путник"), 1);
    EXPECT_EQ(Cards("EmptySlot"), 3);
    EXPECT_TRUE(player.Finds("GroupMember_Раненый"));
    EXPECT_TRUE(player.Finds("GroupMember_Путник"));
    EXPECT_FALSE(Window().IsLocalLeader());

    // A member's click on the sharing sends nothing.
    player.Click("GroupRewardShare");
    RunFrames(3);
    EXPECT_TRUE(server.Received<SetGroupExpModeRequest>().empty());
    EXPECT_TRUE(player.Sees(L::T("groups.reward_share_leader_only")));

    // Nor does a member's disbanding, which departs from the Part, whose button only logs: he is told that only the
    // leader disbands.
    JournalUI::Instance->PanelYvedJournalEx();
    player.Click("GroupTabDisband").Click("GroupDisbandButton");
    RunFrames(3);
    EXPECT_TRUE(server.Received<KickGroupPlayerRequest>().empty());
    EXPECT_TRUE(player.Sees(L::T("groups.disband_leader_only")));
}

// One who is in no group and presses the disbanding is told that he is in none, and nothing is sent. This departs from
// the Part, whose button only logs, and from the member's answer that only the leader disbands.
TEST_F(Groups, OneInNoGroupIsToldSoWhenHeDisbands) {
    ASSERT_EQ(Window().CurrentGroupMemberCount(), 0);
    player.Click("JournalButton").Click("JournalTabs/Group");
    ASSERT_TRUE(player.WaitFor("GroupPanel").Finds("GroupPanel"));
    player.Click("GroupTabDisband").Click("GroupDisbandButton");
    RunFrames(3);
    EXPECT_TRUE(server.Received<KickGroupPlayerRequest>().empty());
    EXPECT_TRUE(player.Sees(L::T("srv.group_none")));
    EXPECT_FALSE(player.Sees(L::T("groups.disband_leader_only")));
}

// A free place's invite button tells where to invite from, and names the profile's button as it reads in the player's
// language.
TEST_F(Groups, AFreePlaceTellsToInviteFromTheProfileByItsButtonsOwnText) {
    player.Click("JournalButton").Click("JournalTabs/Group");
    ASSERT_TRUE(player.WaitFor("GroupPanel").Finds("GroupPanel"));
    for (const auto& [language, open, close] : {std::tuple{"ru", "«", "»"}, std::tuple{"en", "\"", "\""}}) {
        LocalizationManager::SetLanguage(language);
        player.Click("EmptySlot/MemberAdd");
        ASSERT_TRUE(player.WaitFor("JournalInformation/Ok").Finds("JournalInformation/Ok"));
        const std::string button = std::string(open) + L::T("profile.invite_group") + close;
        EXPECT_NE(player.Read("JournalInformationText").find(button), std::string::npos)
            << language << ": " << player.Read("JournalInformationText") << " names no " << button;
        player.Click("JournalInformation/Ok");
    }
    LocalizationManager::SetLanguage("ru");
}

// Departs from the Part, whose disband button only writes a line to the log: the leader's press removes every other
// member, and the group that is left with him alone breaks up.
TEST_F(Groups, TheLeaderDisbandsTheGroupByRemovingEveryOtherMember) {
    TcpGameClient::Connected()->Send(InviteToGroupRequest{.inviteeName = "Раненый"});
    ASSERT_TRUE(RunUntil([] { return GroupsUi::Instance->CurrentGroupMemberCount() == 2; }));
    ASSERT_TRUE(Window().IsLocalLeader());
    JournalUI::Instance->PanelYvedJournalEx();  // "Приглашение отправлено"
    player.Click("JournalButton").Click("JournalTabs/Group");
    player.WaitFor("GroupPanel");
    player.Click("GroupTabDisband").Click("GroupDisbandButton");
    ASSERT_TRUE(RunUntil([] { return GroupsUi::Instance->CurrentGroupMemberCount() == 0; }));
    ASSERT_EQ(server.Received<KickGroupPlayerRequest>().size(), 1u);
    EXPECT_EQ(server.Received<KickGroupPlayerRequest>()[0].name, "Раненый");
    EXPECT_EQ(Cards("EmptySlot"), 5);
}

TEST_F(Groups, TheLeaderIsAskedBeforeAMemberIsRemovedAndOnlyHisYesRemovesHim) {
    TcpGameClient::Connected()->Send(InviteToGroupRequest{.inviteeName = "Раненый"});
    ASSERT_TRUE(RunUntil([] { return GroupsUi::Instance->CurrentGroupMemberCount() == 2; }));
    JournalUI::Instance->PanelYvedJournalEx();  // "Приглашение отправлено"
    player.Click("JournalButton").Click("JournalTabs/Group");
    player.WaitFor("Member_Раненый/MemberActions");

    player.Click("Member_Раненый/MemberActions").Click("GroupPopupKick");
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), L::T("groups.confirm_remove", "Раненый"));
    player.Click("ConfirmationBox/Cancel");
    RunFrames(3);
    EXPECT_TRUE(server.Received<KickGroupPlayerRequest>().empty());
    EXPECT_TRUE(player.Finds("GroupPopupKick")) << "a no leaves the popup open";

    player.Click("GroupPopupKick").Click("ConfirmationBox/Confirm");
    ASSERT_TRUE(RunUntil([] { return GroupsUi::Instance->CurrentGroupMemberCount() == 0; }));
    ASSERT_EQ(server.Received<KickGroupPlayerRequest>().size(), 1u);
    EXPECT_EQ(server.Received<KickGroupPlayerRequest>()[0].name, "Раненый");
    EXPECT_FALSE(player.Finds("GroupPopupKick"));
}

// Each card's popup offers what can be done to the one it shows: his own card leaves the group, another's hands the
// lead over or removes him, and none offers a leave that would take the player himself out from another's card.
TEST_F(Groups, HisOwnCardLeavesTheGroupAndAnothersHandsTheLeadOverOrRemovesHim) {
    TcpGameClient::Connected()->Send(InviteToGroupRequest{.inviteeName = "Раненый"});
    ASSERT_TRUE(RunUntil([] { return GroupsUi::Instance->CurrentGroupMemberCount() == 2; }));
    JournalUI::Instance->PanelYvedJournalEx();  // "Приглашение отправлено"
    player.Click("JournalButton").Click("JournalTabs/Group");
    const std::string own = "Member_" + server.Client().character->name;
    player.WaitFor(own + "/MemberActions");

    player.Click(own + "/MemberActions");
    EXPECT_TRUE(player.Finds("GroupPopupLeave"));
    EXPECT_FALSE(player.Finds("GroupPopupKick")) << "he is offered to remove himself";
    EXPECT_FALSE(player.Finds("GroupPopupLeader")) << "he is offered the lead he holds";
    Window().ClosePopup();

    player.Click("Member_Раненый/MemberActions");
    EXPECT_TRUE(player.Finds("GroupPopupKick"));
    EXPECT_TRUE(player.Finds("GroupPopupLeader"));
    EXPECT_FALSE(player.Finds("GroupPopupLeave")) << "another's card takes him out of the group";
    player.Click("GroupPopupLeader");
    ASSERT_EQ(server.Received<ChangeLeaderRequest>().size(), 1u);
    EXPECT_EQ(server.Received<ChangeLeaderRequest>()[0].name, "Раненый");
}

// Departs from the sharing's rule, which writes the button's label whatever the group: a player of no group, before
// he joins one and after he has left it, is offered no sharing and told no "Reward sharing: on".
TEST_F(Groups, TheSharingOfRewardsShowsOnlyWhileHeIsInAGroup) {
    player.Click("JournalButton").Click("JournalTabs/Group");
    ASSERT_TRUE(player.WaitFor("GroupPanel").Finds("GroupPanel"));
    EXPECT_FALSE(player.Finds("GroupRewardShare")) << "no group yet";

    TcpGameClient::Connected()->Send(InviteToGroupRequest{.inviteeName = "Раненый"});
    ASSERT_TRUE(RunUntil([] { return GroupsUi::Instance->CurrentGroupMemberCount() == 2; }));
    JournalUI::Instance->PanelYvedJournalEx();  // "Приглашение отправлено"
    ASSERT_TRUE(RunUntil([&] { return player.Finds("GroupRewardShare"); }));
    EXPECT_EQ(player.Read("GroupRewardShareLabel"), L::T("groups.reward_share_state_on"));

    const std::string own = "Member_" + server.Client().character->name;
    player.Click(own + "/MemberActions").Click("GroupPopupLeave");
    ASSERT_TRUE(RunUntil([] { return GroupsUi::Instance->CurrentGroupMemberCount() == 0; }));
    ASSERT_TRUE(RunUntil([&] { return player.Finds("EmptySlot"); }));
    EXPECT_FALSE(player.Finds("GroupRewardShare")) << "he left the group";
}

TEST_F(Groups, TheLeadersShareClickSwitchesExperienceThenLoot) {
    server.Client().Send(StateOf({{.playerName = "Путник", .isLeader = true}, {.playerName = "Варя"}},
                                 GroupExpMode::Off, GroupLootMode::Equal));
    ASSERT_TRUE(RunUntil([] { return GroupsUi::Instance->IsLocalLeader(); }));
    EXPECT_TRUE(Window().IsRewardShareEnabled());
    Window().OnRewardShareButtonClick();
    RunFrames(2);
    const auto ids = server.AllReceived();
    std::vector<MessageId> modes;
    for (const auto& arrival : ids) {
        if (arrival.id == MessageId::SetGroupExpModeRequest || arrival.id == MessageId::SetGroupLootModeRequest)
            modes.push_back(arrival.id);
    }
    ASSERT_EQ(modes, (std::vector{MessageId::SetGroupExpModeRequest, MessageId::SetGroupLootModeRequest}));
    EXPECT_EQ(server.Received<SetGroupExpModeRequest>()[0].mode, GroupExpMode::Off);
    EXPECT_EQ(server.Received<SetGroupLootModeRequest>()[0].mode, GroupLootMode::Off);
}

TEST_F(Groups, NamesMergeIgnoringCaseAndOneMemberHidesTheHud) {
    server.Client().Send(
        StateOf({{.playerName = "Варя"}, {.playerName = " варя ", .isLeader = true}, {.playerName = "Путник"}}));
    ASSERT_TRUE(RunUntil([] { return GroupsUi::Instance->CurrentGroupMemberCount() == 2; }));
    EXPECT_EQ(Cards("Member_Варя"), 1);
    EXPECT_EQ(Cards("Member_варя"), 0) << "the first entry of a name wins";
    EXPECT_EQ(Cards("EmptySlot"), 3);
    EXPECT_EQ(GroupHudUI::Instance->Entries().size(), 3u) << "the HUD neither trims nor merges";

    server.Client().Send(StateOf({{.playerName = "Путник"}}));
    ASSERT_TRUE(RunUntil([] { return GroupsUi::Instance->CurrentGroupMemberCount() == 1; }));
    EXPECT_TRUE(GroupHudUI::Instance->Entries().empty());
    EXPECT_FALSE(player.Finds("GroupHudPanel"));
}

TEST_F(Groups, TheSameInvitationTwiceCountsOnceAndAGroupsCardsGoTogether) {
    Window().ButtonOnInviteGroope_2("Варя", "42");
    Window().ButtonOnInviteGroope_2(" Варя ", "42");
    RunFrames(2);
    EXPECT_EQ(Window().PendingGroupInviteCount(), 1);
    Window().ButtonOnInviteGroope_2("Сержант", "42");
    RunFrames(2);
    EXPECT_EQ(Window().PendingGroupInviteCount(), 2);
    // Departs from the Part, which leaves 1: the two cards of the other inviter go too, so none is open.
    player.Click("ClanInviteStack/GroupInvite_Варя/Reject");
    RunFrames(2);
    EXPECT_EQ(Window().PendingGroupInviteCount(), 0);
    EXPECT_FALSE(player.Finds("GroupInvite_Сержант"));
    EXPECT_TRUE(server.Received<JoinGroupRequest>().empty());

    Window().ButtonOnInviteGroope_2("Варя", "43");
    RunFrames(2);
    Window().goGroop_1("43", "Группа не существует");
    RunFrames(2);
    EXPECT_EQ(Window().PendingGroupInviteCount(), 0);
    EXPECT_FALSE(player.Finds("GroupInvite_Варя"));
}

/// The HUD's rules, without a world.
class GroupHudRules : public EngineTest {};

TEST_F(GroupHudRules, HealthRoundsHalvesToEven) {
    EXPECT_EQ(GroupHudUI::RoundHealth(49.5f), 50);
    EXPECT_EQ(GroupHudUI::RoundHealth(48.5f), 48);
}

TEST_F(Groups, TheBarTakesItsColourByShare) {
    Object& row = Object::Create("Row");
    auto& entry = row.Add<GroupMemberHudEntry>();
    Object& bar = Object::Create("Bar", &row);
    entry.healthBarFill = bar.Add<Image>();
    struct Case {
        int32_t hp;
        Color expected;
    };
    for (const Case& each :
         {Case{25, entry.colorLow}, Case{26, entry.colorMedium}, Case{51, entry.colorHigh}, Case{0, entry.colorDead}}) {
        entry.UpdateEntry("Варя", each.hp, 100, "");
        EXPECT_EQ(entry.healthBarFill->GetColor(), each.expected) << each.hp;
    }
    EXPECT_EQ(entry.healthBarFill->FillAmount(), 0);
}

TEST_F(GroupHudRules, OnlyWholeVitalsRecordsAreTaken) {
    std::map<std::string, GroupHudUI::VitalsCache, std::less<>> cache;
    GroupHudUI::ParseVitals("Варя: 25 :100|Сержант:x:100|Путник:7||Барыга:+3:-4:extra", cache);
    ASSERT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache["Варя"].hp, 25);
    EXPECT_EQ(cache["Барыга"].maxHp, -4);
}

TEST_F(GroupHudRules, AModeOutsideTheEnumIsEqual) {
    EXPECT_EQ(GroupsUi::ToExpMode(7), GroupExpMode::Equal);
    EXPECT_EQ(GroupsUi::ToLootMode(1), GroupLootMode::Off);
    EXPECT_EQ(GroupsUi::BuildGroupInviteKey(" Варя ", " 42 "), "Варя|42");
    EXPECT_EQ(GroupsUi::ExtractGroupIdFromInviteKey("Варя|"), "");
    EXPECT_EQ(GroupsUi::ExtractGroupIdFromInviteKey("a|b|42"), "42");
}

TEST_F(Groups, AMemberWhoComesBackIsFoundByTheOthersUnderHisNewConnection) {
    standin::Peer& fox = server.AddBot("Лис", Scenes::Active().BuildIndex());
    std::vector<standin::StoredSlot>& worn = standin::BelongingsOf(*fox.character).equipment;
    worn.resize(std::max<size_t>(worn.size(), 5));
    worn[0] = {};
    worn[1] = {.item = "Куртка", .amount = 1};
    worn[4] = {.item = "Пистолет ПМ", .amount = 1};
    std::vector<GroupToggleResponse> heard;
    fox.tap = [&heard](MessageId id, PayloadView payload) {
        if (id == GroupToggleResponse::kId) heard.push_back(MessageCodec::Unpack<GroupToggleResponse>(payload));
    };
    TcpGameClient::Connected()->Send(InviteToGroupRequest{.inviteeName = "Лис"});
    ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }, 3s)) << "the bot joins at once";
    // The members' cards dress their dolls in what each wears.
    const auto& members = heard.back().equipmentList;
    const auto wearer = std::ranges::find_if(members, [](const auto& member) { return member->playerName == "Лис"; });
    ASSERT_NE(wearer, members.end());
    EXPECT_EQ((*wearer)->body, "Куртка");
    EXPECT_EQ((*wearer)->weapon, "Пистолет ПМ");
    EXPECT_EQ((*wearer)->head, "");
    const auto connection = [] {
        return PlayerClientRegistry::Instance ? PlayerClientRegistry::Instance->LocalConnectionId : 0;
    };
    const int32_t before = connection();

    heard.clear();
    server.Client().Close();
    ASSERT_TRUE(RunUntil([&] { return HasLocalPlayer() && connection() > 0 && connection() != before; }, 30s));
    const int32_t after = connection();
    // Without it, his mate's panel looked for him under the connection that had ended: "in another location".
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const GroupToggleResponse& state : heard)
                for (const auto& member : state.equipmentList)
                    if (member && member->playerName == "Путник" && member->connectionId == after) return true;
            return false;
        },
        5s));
}

// Departs from the panel's rule that a member whom only the group's own health reports tell of stands "in another
// location": one whose figure stands here, though this location has not told his health, as after he died and came
// back, is named where he stands, with the health of the report.
TEST_F(Groups, AMateWhoseFigureStandsHereIsNamedHereWhateverToldHisHealth) {
    const int32_t camp = Scenes::Active().BuildIndex();
    standin::Peer& fox = server.AddBot("Лис", camp, server.Client().character->position + Vec2(2, 0));
    TcpGameClient::Connected()->Send(InviteToGroupRequest{.inviteeName = "Лис"});
    ASSERT_TRUE(RunUntil([] { return GroupsUi::Instance->CurrentGroupMemberCount() == 2; }, 5s));
    ASSERT_TRUE(RunUntil([&] { return PlayerClientRegistry::Instance->GetPlayerView(fox.Id()) != nullptr; }, 5s));
    const auto row = &Groups::Row;
    ASSERT_TRUE(RunUntil([&] { return row("Лис") && row("Путник"); }, 3s));
    RunFor(0.5s);
    const std::string here = row("Путник")->locationText->Text();
    EXPECT_EQ(row("Лис")->locationText->Text(), here);

    // The health of this location's players is told again without his, and only the group's report names him.
    const int32_t me = server.Client().Id();
    server.Client().Send(PlayerPublicVitalsSnapshotMsg{
        .items = std::vector{PlayerPublicVitalsState{.connectionId = me, .healch = 130, .maxHealth = 130}}});
    server.Client().Send(GroupMemberVitalsNotification{.vitalsText = "Лис:60:130"});
    RunFor(0.5s);
    ASSERT_TRUE(PlayerClientRegistry::Instance->GetPlayerView(fox.Id()));
    EXPECT_EQ(row("Лис")->locationText->Text(), here);
    EXPECT_EQ(row("Лис")->healthText->Text(), "60/130");

    // Elsewhere, the report names his health in another location, as before.
    server.MoveTo(fox, 10, standin::EntryOf(server, 10));
    ASSERT_TRUE(RunUntil([&] { return !PlayerClientRegistry::Instance->GetPlayerView(fox.Id()); }, 3s));
    RunFor(0.5s);
    EXPECT_EQ(row("Лис")->locationText->Text(), L::T("group.other_location"));
}

TEST_F(Groups, AMateWhoWentElsewhereShowsTheHealthHeHasThere) {
    standin::Peer& fox = server.AddBot("Лис", Scenes::Active().BuildIndex(), server.Client().character->position);
    TcpGameClient::Connected()->Send(InviteToGroupRequest{.inviteeName = "Лис"});
    ASSERT_TRUE(RunUntil([] { return GroupsUi::Instance->CurrentGroupMemberCount() == 2; }, 5s));
    ASSERT_TRUE(RunUntil([&] { return PlayerClientRegistry::Instance->GetPlayerView(fox.Id()) != nullptr; }, 5s));
    const auto health = [] { return Row("Лис") ? Row("Лис")->healthText->Text() : std::string(); };
    const auto told = [&] {
        const standin::PlayerVitals vitals = standin::VitalsOf(server, fox);
        return std::to_string(vitals.hp) + "/" + std::to_string(vitals.maxHp);
    };

    // Bitten beside him, then whole again in another location, as one who fell in a dungeon and came back in a camp:
    // the panel kept the health that it saw as he left.
    standin::Bite(server, fox, "Волк", 40);
    ASSERT_TRUE(RunUntil([&] { return health() == told(); }, 3s));
    const std::string bitten = told();
    server.MoveTo(fox, 10, standin::EntryOf(server, 10));
    ASSERT_TRUE(RunUntil([&] { return !PlayerClientRegistry::Instance->GetPlayerView(fox.Id()); }, 3s));
    standin::MakeWhole(server, fox);
    ASSERT_NE(told(), bitten);
    EXPECT_TRUE(RunUntil([&] { return health() == told(); }, 3s)) << health();
    EXPECT_EQ(Row("Лис")->locationText->Text(), L::T("group.other_location"));
}

TEST_F(Groups, TwoWhoSignedInAreNoMatesUntilTheyGroupAndAfterTheyPart) {
    const int32_t camp = Scenes::Active().BuildIndex();
    standin::Peer& fox = server.AddBot("Лис", camp, server.Client().character->position + Vec2(2, 0));
    server.OnLoggedIn.Raise(fox);
    const auto bar = [&] {
        const PlayerView* view = PlayerClientRegistry::Instance->GetPlayerView(fox.Id());
        return view && view->BarHelchNadGolovoi ? view->BarHelchNadGolovoi->GetColor() : Color();
    };
    const auto groupOf = [](int32_t connectionId) {
        const auto& info = PlayerClientRegistry::Instance->PublicInfo();
        const auto found = info.find(connectionId);
        return found == info.end() ? -1 : found->second.groupId;
    };
    const int32_t me = server.Client().Id();
    // Signed in beside each other, each is of no group: the yellow bar of anyone of the camp, and no group panel.
    ASSERT_TRUE(RunUntil([&] { return bar() == PlayerOverhead::FriendlyNeutralHpColor; }, 3s));
    RunFor(1s);
    EXPECT_EQ(bar(), PlayerOverhead::FriendlyNeutralHpColor);
    EXPECT_EQ(groupOf(me), 0) << "0 is no group";
    EXPECT_EQ(groupOf(fox.Id()), 0);
    EXPECT_EQ(Window().CurrentGroupMemberCount(), 0);
    EXPECT_TRUE(GroupHudUI::Instance->Entries().empty());

    TcpGameClient::Connected()->Send(InviteToGroupRequest{.inviteeName = "Лис"});
    ASSERT_TRUE(RunUntil([] { return GroupsUi::Instance->CurrentGroupMemberCount() == 2; }, 5s));
    EXPECT_TRUE(RunUntil([&] { return bar() == PlayerOverhead::FriendlyClanHpColor; }, 3s)) << "a mate's";
    EXPECT_EQ(groupOf(me), groupOf(fox.Id()));

    // The group of two breaks up as he is removed: strangers again.
    TcpGameClient::Connected()->Send(KickGroupPlayerRequest{.name = "Лис"});
    EXPECT_TRUE(RunUntil([&] { return bar() == PlayerOverhead::FriendlyNeutralHpColor; }, 3s)) << "a stranger's";
    EXPECT_EQ(groupOf(me), 0);
    EXPECT_EQ(groupOf(fox.Id()), 0);
}

/// A client of the stand-in's game server at the level of its frames, signed in as `name`, on `clock`.
class Connection {
public:
    Connection(standin::StandIn& server, SimulatedClock& clock, const std::string& name)
        : _server(server), _clock(clock), _stream(_io) {
        const std::string token = server.TokenFor(name);
        _stream.connect({asio::ip::address_v4::loopback(), server.MainServer().Port()});
        _stream.non_blocking(true);
        Send(AuthChallengeRequest{.NameUser = name, .ClientVersion = standin::StandIn::kVersion});
        const std::string nonce = MessageCodec::Unpack<AuthChallengeResponse>(Await(AuthChallengeResponse::kId)).Nonce;
        const Bytes proof =
            server.Key()
                .Encrypt(AsBytes(fmt::format("{}\n{}\n{}\n{}", name, standin::StandIn::kVersion, nonce, token)))
                .value();
        Send(LoginUserRequest{.NameUser = name, .Token = ToBase64(proof), .ClientVersion = standin::StandIn::kVersion});
        Await(LoginOk::kId);
    }

    /// Lets `span` pass, and returns whether a frame of `id` arrived meanwhile.
    bool HearsWithin(Seconds span, MessageId id) {
        bool heard = false;
        for (Seconds passed{}; passed < span; passed += 100ms) heard |= Step(id).has_value();
        return heard;
    }

private:
    template <Message Record>
    void Send(const Record& record) {
        _stream.non_blocking(false);
        _written += asio::write(_stream, asio::buffer(BuildFrame(Record::kId, MessageCodec::Pack(record))));
        _stream.non_blocking(true);
    }
    /// The payload of the first frame of `id` that arrives within a minute.
    Bytes Await(MessageId id) {
        for (Seconds passed{}; passed < 60s; passed += 100ms) {
            if (auto packet = Step(id)) return std::move(packet->payload);
        }
        ADD_FAILURE() << "no answer " << static_cast<int>(id);
        return {};
    }
    /// A tenth of a second of the server's. What was written is in before its turn, and what it wrote in its turn is
    /// read after it, as the client's lockstep has it: on a loaded machine loopback bytes can be slow to cross, and
    /// would otherwise reach the other side steps late, after the time that a test waits for them has run out.
    std::optional<Packet> Step(MessageId id) {
        _clock.Advance(100ms);
        Settle([&] {
            _server.Take();
            return Traffic().bytesReceived == _written;
        });
        _server.Poll();
        Settle([&] {
            std::array<uint8_t, 65'536> buffer;
            asio::error_code error;
            while (const size_t size = _stream.read_some(asio::buffer(buffer), error)) {
                _frames.Append({buffer.data(), size});
                _read += size;
            }
            return _read == Traffic().bytesSent;
        });
        std::optional<Packet> found;
        while (auto packet = _frames.Next()) {
            if (packet->id == id && !found) found = std::move(packet);
        }
        return found;
    }

    /// What has crossed this connection, as the server counts it; nothing before it has taken the connection.
    standin::PeerTraffic Traffic() {
        _server.MainServer().Traffic(_peers);
        const uint16_t port = _stream.local_endpoint().port();
        const auto peer = std::ranges::find(_peers, port, &standin::PeerTraffic::clientPort);
        return peer == _peers.end() ? standin::PeerTraffic{} : *peer;
    }
    /// Waits until `arrived`, for as long as the lockstep waits for loopback traffic.
    static void Settle(const std::function<bool()>& arrived) {
        const auto deadline = std::chrono::steady_clock::now() + 120s;
        while (!arrived()) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "loopback traffic never arrived";
                return;
            }
            std::this_thread::sleep_for(20us);
        }
    }

    standin::StandIn& _server;
    SimulatedClock& _clock;
    asio::io_context _io;
    asio::ip::tcp::socket _stream;
    FrameReader _frames;
    uint64_t _written = 0;
    uint64_t _read = 0;
    std::vector<standin::PeerTraffic> _peers;
};

// The wounded stranger invites a newcomer who is through the tutorial into his group once: not again after the
// stand-in restarts, as `./run` does at each start, though the newcomer declined and is in no group.
TEST(StrangersInvitation, ComesOnceOverARestartOfTheStandIn) {
    const Application app;
    Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack);
    const TemporaryFolder folder;
    auto clock = std::make_shared<SimulatedClock>();
    std::optional<standin::StandIn> server(std::in_place,
                                           standin::Options{.clock = clock, .dataFolder = folder.Path()});
    server->TokenFor("Путник");
    server->accounts.FindCharacter("Путник")->State<standin::Taught>().done = true;
    {
        Connection newcomer(*server, *clock, "Путник");
        ASSERT_TRUE(newcomer.HearsWithin(12s, GroupInviteNotification::kId));
    }
    server->Save();
    server.reset();
    clock = std::make_shared<SimulatedClock>();
    server.emplace(standin::Options{.clock = clock, .dataFolder = folder.Path()});
    Connection again(*server, *clock, "Путник");
    EXPECT_FALSE(again.HearsWithin(20s, GroupInviteNotification::kId));
}

}  // namespace
}  // namespace cinder
