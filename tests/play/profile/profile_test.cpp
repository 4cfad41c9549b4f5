#include "shared/protocol/messages/player/profile.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/doll/doll.h"
#include "client/player/view/doll/ui_weapon_grip.h"
#include "client/player/view/player_view.h"
#include "client/progression/profile/player_context_menu_ui.h"
#include "client/progression/profile/profile_entry_view.h"
#include "client/progression/profile/profile_ui.h"
#include "client/progression/profile/ui_information.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/texture_ui.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/progression/profile_pins.h"
#include "shared/protocol/messages/economy/trade.h"
#include "shared/protocol/messages/modes/duel.h"
#include "shared/protocol/messages/social/chat.h"
#include "shared/protocol/messages/social/group.h"
#include "shared/protocol/messages/social/leaderboard_friend.h"
#include "shared/protocol/messages/social/mail.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/records.h"
#include "tools/standin/peer.h"

namespace cinder {
namespace {

/// The first camp, where a wounded group mate lies downed beside the entry.
class Profile : public Play {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld(Character()));
        RunFor(1s);
    }

    virtual std::string Character() const { return "Путник"; }

    /// Taps the other character nearest to the entry and waits for the menu.
    void TapTheMate() {
        const PlayerClientRegistry& registry = *PlayerClientRegistry::Instance;
        const PlayerView* mate = nullptr;
        for (const auto& [id, info] : registry.PublicInfo()) {
            const PlayerView* view = registry.GetPlayerView(id);
            if (view && view != registry.LocalView() && view->nameText && view->nameText->Text() == "Раненый")
                mate = view;
        }
        ASSERT_NE(mate, nullptr);
        player.Click(Camera::Main()->WorldToScreen(mate->Owner().Position2D()));
        ASSERT_TRUE(RunUntil([] { return PlayerContextMenuUI::Instance->IsShown(); }, 2s));
    }

    /// The server describes whoever is asked for by this profile.
    void AnswerProfilesWith(std::string information) {
        server.Replace(MessageId::PlayerInfoRequest, [information](standin::Peer& peer, PayloadView) {
            peer.Send(PlayerInfoResponse{.information = information});
        });
    }

    void OpenOwnProfile() {
        player.Click("JournalButton").Click("JournalTabs/Profile");
        ASSERT_TRUE(RunUntil([] { return ProfileUi::Instance->IsOwnProfileOpen(); }, 5s));
        ASSERT_TRUE(player.WaitFor("ProfileStatisticsButton").Finds("ProfileStatisticsButton"));
    }

    ProfileUi& Window() const { return *ProfileUi::Instance; }
};

TEST_F(Profile, TappingAnotherCharacterOpensHisProfileWithHisPlayTimeAndEquipment) {
    AnswerProfilesWith(R"({"user":{"login":"Раненый","level":"7","registration_date":"03.05.2026","time_game":7260.75,
        "clan":"","description":"Жду помощи"},"ammunition":[{"slotId":1,"itemname":"Куртка"},
        {"slotId":4,"itemname":"Берцы"},{"slotId":4,"itemname":"АК-47","upgradeLevel":2}]})");
    TapTheMate();
    EXPECT_EQ(player.Read("ContextPlayerName"), "Раненый");
    player.Click("ContextProfile");
    ASSERT_TRUE(player.WaitFor("ProfileName").Finds("ProfileName"));

    ASSERT_EQ(server.Received<PlayerInfoRequest>().size(), 1u);
    EXPECT_EQ(server.Received<PlayerInfoRequest>()[0].playerName, "Раненый");
    EXPECT_FALSE(PlayerContextMenuUI::Instance->IsShown());
    EXPECT_EQ(player.Read("ProfileName"), "Раненый");
    EXPECT_EQ(player.Read("ProfilePlayTime"), "В игре: 2 ч 1 мин");
    EXPECT_EQ(player.Read("ProfileLevel"), "Уровень 7");
    EXPECT_EQ(player.Read("ProfileClan"), "Клан: нет");
    // The later entry of a slot wins, and the doll holds the gun.
    ASSERT_TRUE(Window().ShownEquipment().contains(ProfileUi::MainWeaponSlotId));
    EXPECT_EQ(Window().ShownEquipment().at(ProfileUi::MainWeaponSlotId)->itemName, "АК-47");
    EXPECT_TRUE(Window().CurrentProfileHasMainWeapon());
    // The profile's figure lends the figures' holder its hands too, and grips the gun there.
    const TextureUI& figures = *TextureUI::Instance;
    Image* hand = figures.Profile(TextureUI::Slot::Pk);
    ASSERT_TRUE(hand && figures.Profile(TextureUI::Slot::Lk));
    EXPECT_EQ(hand->Owner().Name(), "Правая кисть");
    EXPECT_EQ(figures.Profile(TextureUI::Slot::Lk)->Owner().Name(), "Левая кисть");
    EXPECT_EQ(Doll::Of(hand), Doll::Of(figures, true));
    RunFrames(2);
    ASSERT_TRUE(UiWeaponGrip::Of(hand));
    EXPECT_TRUE(UiWeaponGrip::Of(hand)->IsEnabled());
    // Another's profile: the actions on him, and not those on oneself.
    EXPECT_TRUE(player.Finds("ProfileAddFriend"));
    EXPECT_TRUE(player.Finds("ProfileBlock"));
    EXPECT_TRUE(player.Finds("ProfileMessage"));
    EXPECT_TRUE(player.Finds("ProfileReportButton"));
    EXPECT_FALSE(player.Finds("ProfileEditDescription"));
    EXPECT_FALSE(player.Finds("ProfileUnblock"));

    // A reply that cannot be read empties the name, drops the overlay and says so.
    AnswerProfilesWith(R"({"user":{"login":)");
    ProfileUi::FetchPlayerInfo("Раненый");
    RunFrames(3);
    EXPECT_EQ(Window().ShownName(), "");
    EXPECT_FALSE(JournalUI::Instance->IsLoading());
    EXPECT_TRUE(player.Sees("Не удалось загрузить профиль игрока"));
}

TEST_F(Profile, AStrangersProfileOffersHimTheGroupAndAFriendsOffersToRemoveHim) {
    TapTheMate();
    player.Click("ContextProfile").WaitFor("ProfileGroup");
    EXPECT_TRUE(player.Finds("ProfileGroup")) << "the stand-in tells whom the viewer may invite";
    ASSERT_TRUE(player.Finds("ProfileAddFriend"));
    player.Click("ProfileAddFriend");

    // The wounded stranger befriends whoever asks him, and his open profile says so at once. This departs from the
    // answer to an add that leaves the profile as it was: it would go on offering a friendship that has begun.
    ASSERT_TRUE(player.WaitFor("ProfileRemoveFriend").Finds("ProfileRemoveFriend"));
    EXPECT_FALSE(player.Finds("ProfileAddFriend"));
    EXPECT_EQ(server.Received<PlayerInfoRequest>().size(), 2u);
}

// A profile left open offers what fits the player as the friendship and the group change under it, as when it is
// opened again. Its group button following the group's state departs from setting it only from the profile's reply,
// which would go on offering an invitation to one who has joined.
TEST_F(Profile, AnOpenProfileFollowsAFriendshipTheOtherTakesAndTheGroupHeJoinsAndLeaves) {
    server.TokenFor("Варя");
    ProfileUi::FetchPlayerInfo("Варя");
    ASSERT_TRUE(player.WaitFor("ProfileAddFriend").Finds("ProfileAddFriend"));
    EXPECT_EQ(player.Read("ProfileGroup"), "В группу");
    player.Click("ProfileAddFriend");
    ASSERT_TRUE(player.WaitFor("Заявка в друзья отправлена").Sees("Заявка в друзья отправлена"));
    player.Click("JournalInformation/Ok");

    // She comes in and takes the request: the asker's open profile hears of it.
    standin::Peer& varya = server.AddBot("Варя", server.Client().character->scene);
    server.Deliver(varya, FriendDecisionMsg{.friendName = "Путник", .accept = true});
    ASSERT_TRUE(player.WaitFor("ProfileRemoveFriend").Finds("ProfileRemoveFriend"));
    EXPECT_FALSE(player.Finds("ProfileAddFriend"));

    const auto groupOf = [](std::vector<PlayerEquipmentData> members) {
        GroupToggleResponse state{.groupId = 3};
        for (PlayerEquipmentData& member : members) state.equipmentList.emplace_back(std::move(member));
        return state;
    };
    struct Case {
        const char* what;
        GroupToggleResponse state;
        const char* offered;  ///< Empty: no group button.
    };
    const Case cases[] = {
        {"she joined the viewer's group", groupOf({{.playerName = "Путник", .isLeader = true}, {.playerName = "Варя"}}),
         "Из группы"},
        {"she leads it now", groupOf({{.playerName = "Варя", .isLeader = true}, {.playerName = "Путник"}}), ""},
        {"she left the group he leads", groupOf({{.playerName = "Путник", .isLeader = true}, {.playerName = "Борис"}}),
         "В группу"},
        {"he is in a group he does not lead",
         groupOf({{.playerName = "Борис", .isLeader = true}, {.playerName = "Путник"}}), ""},
        {"the group is gone", GroupToggleResponse{}, "В группу"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        server.Client().Send(each.state);
        // The state comes back over the loopback, which a loaded machine can hold for longer than a moment.
        (void)RunUntil(
            [&] {
                return *each.offered ? player.Finds("ProfileGroup") && player.Read("ProfileGroup") == each.offered
                                     : !player.Finds("ProfileGroup");
            },
            3s);
        if (*each.offered) {
            ASSERT_TRUE(player.Finds("ProfileGroup"));
            EXPECT_EQ(player.Read("ProfileGroup"), each.offered);
        } else {
            EXPECT_FALSE(player.Finds("ProfileGroup"));
        }
    }
    EXPECT_EQ(Window().ShownName(), "Варя");
}

TEST_F(Profile, BlockingFromTheProfileSwapsBlockAndMessageForUnblock) {
    TapTheMate();
    player.Click("ContextProfile").WaitFor("ProfileBlock");
    player.Click("ProfileBlock");
    ASSERT_TRUE(player.WaitFor("ProfileUnblock").Finds("ProfileUnblock"));
    EXPECT_EQ(server.Received<BlockPlayerMsg>().at(0).PlayerName, "Раненый");
    EXPECT_FALSE(player.Finds("ProfileBlock"));
    EXPECT_FALSE(player.Finds("ProfileMessage"));
    player.WaitFor("InformationPanel/Ok").Click("InformationPanel/Ok");  // The notice stands in front of the journal.

    // The stand-in keeps it: his profile says that he is blocked.
    ProfileUi::FetchPlayerInfo("Раненый");
    RunFrames(3);
    EXPECT_TRUE(player.Finds("ProfileUnblock"));

    player.Click("ProfileUnblock");
    ASSERT_TRUE(player.WaitFor("ProfileBlock").Finds("ProfileBlock"));
    EXPECT_TRUE(player.Finds("ProfileMessage"));
    EXPECT_FALSE(player.Finds("ProfileUnblock"));
}

// Departs from the profile's rule that an unblock always offers block and message again: a player who blocks the
// viewer still does after the viewer unblocks him, as his profile said.
TEST_F(Profile, UnblockingOneWhoBlocksTheViewerOffersNeitherBlockNorMessage) {
    AnswerProfilesWith(R"({"user":{"login":"Раненый","level":"3"},"blocked_by_me":true,"blocked_me":true})");
    ProfileUi::FetchPlayerInfo("Раненый");
    ASSERT_TRUE(RunUntil([&] { return Window().ShownName() == "Раненый"; }, 2s));
    JournalUI::Instance->ButtonJournalEn();
    RunFrames(2);
    EXPECT_TRUE(player.Finds("ProfileUnblock"));
    Window().OnUnblockPlayerResponse({.PlayerName = "Раненый", .Code = "unblocked_success"});
    RunFrames();
    EXPECT_FALSE(player.Finds("ProfileBlock"));
    EXPECT_FALSE(player.Finds("ProfileMessage"));
    EXPECT_FALSE(player.Finds("ProfileUnblock"));
}

// Departs from the profile's message button, which only opens the conversation: the journal that covers the chat
// closes too, where the press seemed to do nothing.
TEST_F(Profile, MessagingFromAProfileClosesTheJournalOnTheConversationWithHim) {
    TapTheMate();
    player.Click("ContextProfile").WaitFor("ProfileMessage");
    ASSERT_TRUE(player.Finds("ProfileMessage"));
    player.Click("ProfileMessage");
    RunFrames(3);
    EXPECT_FALSE(JournalUI::Instance->IsOpen());
    ASSERT_TRUE(player.Finds("ChatInput"));
    EXPECT_EQ(player.Read("ChatChannelName"), "Раненый");
    player.Click("ChatInput").Type("Держись");
    player.Click("ChatSend");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<PrivateChatSendMsg>().empty(); }, 2s));
    EXPECT_EQ(server.Received<PrivateChatSendMsg>()[0].ReceiverName, "Раненый");
    EXPECT_EQ(server.Received<PrivateChatSendMsg>()[0].Text, "Держись");
}

// Departs from the chat's rule that its line takes the keys only after a press on it: the conversation that a
// profile's message button opens takes them at once, where his letters went on to the game's keys.
TEST_F(Profile, TheConversationAProfileOpensTakesHisKeysAtOnce) {
    TapTheMate();
    player.Click("ContextProfile").WaitFor("ProfileMessage");
    ASSERT_TRUE(player.Finds("ProfileMessage"));
    player.Click("ProfileMessage");
    RunFrames(3);
    player.Type("Держись").Press(KeyCode::Return);
    ASSERT_TRUE(RunUntil([&] { return !server.Received<PrivateChatSendMsg>().empty(); }, 2s));
    EXPECT_EQ(server.Received<PrivateChatSendMsg>()[0].ReceiverName, "Раненый");
    EXPECT_EQ(server.Received<PrivateChatSendMsg>()[0].Text, "Держись");
}

TEST_F(Profile, TheMenusDuelItemChallengesAndAPlayerSeesNoAntiBotItem) {
    TapTheMate();
    EXPECT_FALSE(player.Finds("ContextAntiBotItem"));
    EXPECT_TRUE(player.Finds("ContextReportItem"));
    player.Click("ContextDuel");
    RunFrames(2);
    ASSERT_EQ(server.Received<DuelInviteRequest>().size(), 1u);
    EXPECT_EQ(server.Received<DuelInviteRequest>()[0].targetName, "Раненый");
    EXPECT_FALSE(PlayerContextMenuUI::Instance->IsShown());
    EXPECT_TRUE(player.WaitFor("Вызов на дуэль отправлен игроку Раненый").Sees("Вызов на дуэль отправлен"));
}

// Departs from the menu's rule that only its items, a death and the emotes close it: its cross and Escape close it
// too, where it stayed over the fight through whole waves. A tap elsewhere still leaves it open.
TEST_F(Profile, TheMenuClosesByItsCrossAndByEscapeButNotByATapElsewhere) {
    TapTheMate();
    player.Click(Camera::Main()->WorldToScreen(PlayerClientRegistry::Instance->LocalView()->Owner().Position2D() +
                                               Vec2{0.f, -2.5f}));
    RunFrames(2);
    EXPECT_TRUE(PlayerContextMenuUI::Instance->IsShown());
    player.Press(KeyCode::Escape);
    RunFrames(2);
    EXPECT_FALSE(PlayerContextMenuUI::Instance->IsShown());
    EXPECT_FALSE(PlayerContextMenuUI::Instance->Target());

    TapTheMate();
    player.Click("ContextClose");
    RunFrames(2);
    EXPECT_FALSE(PlayerContextMenuUI::Instance->IsShown());
    EXPECT_TRUE(server.Received<DuelInviteRequest>().empty());
}

// Departs from the tap's rule that the name on a player's plate names him: an administrator's plate reads as his title,
// so his name comes from what the server told of him, where his menu, and the trade, duel, message, block and report
// it offered, were all for a player called "АДМИНИСТРАТОР" whom the server did not know.
TEST_F(Profile, AnAdministratorsMenuIsForHimByNameThoughHisPlateReadsAsHisTitle) {
    const Vec2 here = PlayerClientRegistry::Instance->LocalView()->Owner().Position2D();
    server.AddBot("Смотритель", server.Client().character->scene, here + Vec2(1.5f, 0));
    const PlayerView* keeper = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const auto& [id, ref] : PlayerView::ById()) {
                if (ref && ref->nameText && ref->nameText->Text() == "АДМИНИСТРАТОР") keeper = ref.Get();
            }
            return keeper != nullptr;
        },
        5s));
    player.Click(Camera::Main()->WorldToScreen(keeper->Owner().Position2D()));
    ASSERT_TRUE(RunUntil([] { return PlayerContextMenuUI::Instance->IsShown(); }, 2s));
    EXPECT_EQ(player.Read("ContextPlayerName"), "Смотритель");

    player.Click("ContextTrade");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<TradeInviteRequest>().empty(); }, 2s));
    EXPECT_EQ(server.Received<TradeInviteRequest>()[0].targetName, "Смотритель");
}

/// A player whose name is a long one.
class LongNamedProfile : public Profile {
    std::string Character() const override { return "Путешественник"; }
};

// At 1280x720 the menu on his mate stood over the end of his own long name above him; it now stands clear of it, and
// still clear of the HUD's shelter button at the right.
TEST_F(LongNamedProfile, TheMenuOnAMateLeavesHisOwnNameAndTheRightHandButtonsInView) {
    player.Resize(1280, 720);
    RunFrames(3);
    TapTheMate();
    RunFrames(3);
    const Rect menu = Scenes::FindObject("ContextMenuPanel")->Require<UiRect>().ScreenArea();
    const Rect own = PlayerClientRegistry::LocalPlayerView()->nameText->InkOnScreen();
    EXPECT_FALSE(menu.Overlaps(own)) << "the menu covers his own name";
    if (const Object* shelter = Scenes::FindObject("HomeButton"); shelter && shelter->IsActive()) {
        EXPECT_FALSE(menu.Overlaps(shelter->Require<UiRect>().ScreenArea())) << "the menu covers the shelter's button";
    }
}

class AdministratorProfile : public Profile {
    std::string Character() const override { return "Смотритель"; }
};

TEST_F(AdministratorProfile, AnAdministratorOfLevelOneSeesTheAntiBotItem) {
    TapTheMate();
    EXPECT_TRUE(player.Finds("ContextAntiBotItem"));
    EXPECT_EQ(player.Read("ContextAntiBotItem"), "Проверка на бота");
}

TEST_F(Profile, TheOwnDescriptionChangesOnlyWhenTheServerTookIt) {
    OpenOwnProfile();
    EXPECT_FALSE(player.Finds("ProfileBlock"));
    player.Click("ProfileEditDescription").Fill("ProfileDescriptionInput", "Ищу напарника").Click("DescriptionSend");
    ASSERT_TRUE(player.WaitFor("JournalInformationText").Finds("JournalInformationText"));
    EXPECT_EQ(server.Received<PlayerDescriptionUpdate>().at(0).description, "Ищу напарника");
    EXPECT_EQ(player.Read("ProfileDescription"), "Ищу напарника");
    EXPECT_FALSE(player.Finds("ProfileDescriptionEditor"));
    player.Click("JournalInformation/Ok");

    server.Replace(MessageId::PlayerDescriptionUpdate, [](standin::Peer& peer, PayloadView) {
        peer.Send(PlayerDescriptionResponse{.info = "Описание содержит запрещённые слова."});
    });
    player.Click("ProfileEditDescription").Fill("ProfileDescriptionInput", "Плохие слова").Click("DescriptionSend");
    EXPECT_TRUE(player.WaitFor("Описание содержит запрещённые слова.").Sees("запрещённые слова"));
    EXPECT_EQ(player.Read("ProfileDescription"), "Ищу напарника");
}

// The profile's replies and the server's notices pass through the window's network half, and reach the same places
// straight when it is gone.
TEST_F(Profile, RepliesAndNoticesReachTheWindowWithTheRelayAndWithout) {
    ASSERT_TRUE(UIInformation::Instance);
    player.Click("JournalButton");
    for (const bool relay : {true, false}) {
        SCOPED_TRACE(relay ? "through the relay" : "straight");
        if (!relay) {
            UIInformation::Instance->DestroyNow();
            ASSERT_FALSE(UIInformation::Instance);
        }
        const std::string name = relay ? "Прохожая" : "Раненый";
        AnswerProfilesWith(R"({"user":{"login":")" + name + R"(","level":"3"}})");
        ProfileUi::FetchPlayerInfo(name);
        ASSERT_TRUE(RunUntil([&] { return Window().ShownName() == name; }, 5s));
        EXPECT_EQ(server.Received<PlayerInfoRequest>().back().playerName, name);

        player.Click("ProfileStatisticsButton");
        ASSERT_TRUE(player.WaitFor("ProfileCombatRow").Finds("ProfileCombatRow"));
        EXPECT_EQ(server.Received<PlayerStatsRequest>().back().playerName, name);

        const std::string notice = relay ? "Сервер перезапустится через 5 минут" : "Сервер перезапущен";
        server.Client().Send(PlayerNotification{.info = notice});
        EXPECT_EQ(player.WaitFor("InformationText").Read("InformationText"), notice);
        MenuGameOnline::Instance->YvedCanvasPanelEx();
    }
}

TEST_F(Profile, StatisticsAreGroupedAndAFourthRecordIsRefusedWithoutAsking) {
    server.accounts.FindCharacter("Путник")->State<standin::CharacterRecords>().killsByKind[1] = 1234567;
    OpenOwnProfile();
    EXPECT_TRUE(player.Finds("ShowcaseEmpty"));
    player.Click("ProfileStatisticsButton");
    ASSERT_TRUE(player.WaitFor("ProfileCombatRow").Finds("ProfileCombatRow"));

    for (int row = 1; row <= 3; ++row) {
        player.Click(fmt::format("ProfileCombatList/ProfileCombatRow[{}]", row)).Click("ConfirmationBox/Confirm");
        ASSERT_TRUE(player.WaitFor("JournalInformation/Ok").Finds("JournalInformation/Ok"));
        player.Click("JournalInformation/Ok");
    }
    EXPECT_EQ(server.Received<ProfilePinUpdate>().size(), 3u);
    EXPECT_EQ(Window().CurrentPins().size(), 3u);

    player.Click("ProfileCombatList/ProfileCombatRow[5]");
    EXPECT_TRUE(player.WaitFor("В витрине уже 3 записи этого вида").Sees("В витрине уже 3"));
    EXPECT_FALSE(player.Finds("ConfirmationBox/Confirm"));
    EXPECT_EQ(server.Received<ProfilePinUpdate>().size(), 3u);
    player.Click("JournalInformation/Ok");
    // The wolves lie further down, among the enemies, grouped with no-break spaces.
    EXPECT_TRUE(player.ScrollTo("1\u00A0234\u00A0567").Sees("Убито волков"));

    // Unpinning them all from the showcase brings the hint back. Departs from the rule that an empty list with a pin
    // means that pin alone is pinned: after the last unpin the server's list is empty, and it is an unpin.
    player.Click("ProfileInformationButton");
    for (int badge = 1; badge <= 3; ++badge) {
        player.Click("RecordBadge1").Click("ConfirmationBox/Confirm");
        ASSERT_TRUE(player.WaitFor("Убрано из витрины").Sees("Убрано из витрины"));
        player.Click("JournalInformation/Ok");
    }
    EXPECT_TRUE(Window().CurrentPins().empty());
    EXPECT_TRUE(player.Finds("ShowcaseEmpty"));
}

// A pinned achievement's badge names the creature and the tier, and its figure says that it is the tier's milestone,
// the kills that it took, where a bare "1" beside "Tier 1 of 3" read as a count of nothing in particular.
TEST_F(Profile, APinnedAchievementsBadgeSaysThatItsFigureIsTheMilestoneOfItsTier) {
    standin::Character& me = *server.accounts.FindCharacter("Путник");
    me.State<standin::CharacterRecords>().killsByKind[14] = 1;  // The Rotcolossus, a location's boss.
    me.State<standin::CharacterRecords>().pins = {"ach:14"};
    OpenOwnProfile();
    ASSERT_TRUE(player.WaitFor("AchievementBadge1").Finds("AchievementBadge1"));
    EXPECT_EQ(player.Read("AchievementBadge1/Caption"), "Гнилоколосс");
    EXPECT_EQ(player.Read("AchievementBadge1/Tier"), "Ступень 1 из 3");
    EXPECT_EQ(player.Read("AchievementBadge1/Figure"), "Рубеж: 1");
}

TEST_F(Profile, TheBossesThatHeKilledCountTheWorldsApartFromTheLocations) {
    auto& kills = server.accounts.FindCharacter("Путник")->State<standin::CharacterRecords>().killsByKind;
    kills[14] = 1;  // The Rotcolossus and the Ripper, locations' bosses with columns of their own.
    kills[16] = 3;
    kills[17] = 2;  // Project «Static» and the Antennahead, the world's.
    kills[22] = 1;
    OpenOwnProfile();
    player.Click("ProfileStatisticsButton");
    ASSERT_TRUE(player.WaitFor("ProfileCombatRow").Finds("ProfileCombatRow"));
    const auto valueOf = [](std::string_view counter) -> std::optional<int64_t> {
        for (const ProfileEntryView* row : Scenes::FindComponents<ProfileEntryView>()) {
            if (row->PinId() == ProfilePins::Stat(counter)) return row->Value();
        }
        return std::nullopt;
    };
    // Each boss's own row counts him, where the four of the older columns read 0 however many he killed.
    EXPECT_EQ(valueOf("rotcolossus"), 1);
    EXPECT_EQ(valueOf("theRipper"), 3);
    EXPECT_TRUE(player.Sees("Убито Раздирателей")) << "the Ripper's row does not call him by his name";
    EXPECT_EQ(valueOf("boss_kills"), 4);
    EXPECT_EQ(valueOf("world_boss_kills"), 3);
}

TEST_F(Profile, TheOwnDollFollowsTheEquipmentAndALookNeedsTheServer) {
    OpenOwnProfile();
    ASSERT_TRUE(Window().ShownEquipment().contains(ProfileUi::MainWeaponSlotId));
    EXPECT_TRUE(Window().CurrentProfileHasMainWeapon());
    player.Click("JournalPanel/Sheet/Close").Press(KeyCode::I);
    player.Click("EquipmentSlots/Weapon").Click("Unequip");
    ASSERT_TRUE(RunUntil([&] { return !Window().ShownEquipment().contains(ProfileUi::MainWeaponSlotId); }, 3s));
    EXPECT_FALSE(Window().CurrentProfileHasMainWeapon());
    player.Press(KeyCode::Escape);

    player.Click("JournalButton").Click("JournalTabs/Profile");
    player.WaitFor("ProfileLook").Click("ProfileLook");
    ASSERT_TRUE(player.WaitFor("ConfirmButton").Finds("ConfirmButton"));
    server.MainServer().Stop();
    ASSERT_TRUE(RunUntil([] { return !TcpGameClient::Connected(); }, 2s));
    // The loading screen of the reconnect covers the window at once: his click on the button lands on that screen,
    // and the button is pressed by itself.
    const Rect button = player.Find("ConfirmButton").Require<UiRect>().ScreenArea();
    player.Click(Vec2(button.x + button.width / 2, button.y + button.height / 2));
    player.Find("ConfirmButton").Get<Button>()->Fire();
    EXPECT_TRUE(player.WaitFor("Нет связи с сервером").Sees("внешность не сохранена"));
    EXPECT_TRUE(server.Received<PlayerAppearanceSelectRequestMsg>().empty());
}

}  // namespace
}  // namespace cinder
