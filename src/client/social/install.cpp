/*
 * Provides the core game with one outlet to the social windows and installs each social feature.
 * The outlet keeps no state: a call either looks up the window's current instance and forwards to
 * it, or goes to a static method of the feature. Where a window is looked up and does not exist, a
 * command does nothing and a query gives false or null. Callers therefore need not check for a
 * window first, but they get no word that a command was dropped.
 */
#include "client/social/install.h"

#include "client/outlets/social_outlet.h"
#include "client/social/achievements/achievements_ui.h"
#include "client/social/achievements/install.h"
#include "client/social/chat/chat_ui.h"
#include "client/social/chat/install.h"
#include "client/social/clans/clan_name_clickable.h"
#include "client/social/clans/clan_objects.h"
#include "client/social/clans/clans_ui.h"
#include "client/social/clans/install.h"
#include "client/social/emotes/emote_ui.h"
#include "client/social/emotes/emote_unlock_state.h"
#include "client/social/emotes/install.h"
#include "client/social/friends/friends_ui.h"
#include "client/social/friends/install.h"
#include "client/social/groups/group_hud_ui.h"
#include "client/social/groups/groups_ui.h"
#include "client/social/groups/install.h"
#include "client/social/reports/install.h"
#include "client/social/reports/player_report_ui.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

/// What the core game asks of the social windows. Each group forwards to its own windows.
struct Social final : SocialOutlet {
    // Chat.
    bool HasChatPanel() const override { return ChatUI::Instance && ChatUI::Instance->chatPanel; }
    // The instance is looked up anew at each call here and below, so a window may come or go
    // between calls without leaving an old pointer in the outlet.
    void SetChatPanelVisible(bool visible) override {
        if (ChatUI* chat = ChatUI::Instance.Get()) chat->SetChatPanelVisible(visible);
    }
    void OpenConversationWith(std::string_view playerName) override {
        if (ChatUI* chat = ChatUI::Instance.Get()) chat->OpenConversationWith(playerName);
    }
    // Gives the chat's rectangle only while its list is visible. Null thus stands both for a
    // missing window and for a closed list, and the caller must test for it.
    const UiRect* OpenChatList() const override {
        const ChatUI* chat = ChatUI::Instance.Get();
        return chat && chat->IsListVisible() ? chat->Chat->Get<UiRect>() : nullptr;
    }

    // Clans.
    void ShowClans(std::string_view ownClan) override {
        if (ClansUI* clans = ClansUI::Instance.Get()) clans->ShowOwnClan(ownClan);
    }
    void CloseClanPanels() override {
        if (ClansUI* clans = ClansUI::Instance.Get()) clans->CloseSection();
    }
    void SetCurrentClanName(std::string_view clanName) override {
        if (ClansUI* clans = ClansUI::Instance.Get()) clans->SetCurrentClanName(clanName);
    }
    // This question and the next go to static methods, so they are answered without the clan
    // window.
    bool IsLocalInClanTerritory() const override { return ClanObjects::IsLocalInTerritory(); }
    bool CanLocalPlayerDamage(std::string_view itemName, std::string_view ownerClan) const override {
        return ClanObjects::CanLocalPlayerDamage(itemName, ownerClan);
    }
    void MakeClanNameClickable(Label& text, std::string_view clanName) override {
        ClanNameClickable::SetupOn(text, clanName);
    }
    void InvitePlayerToClanFromProfile() override {
        if (ClansUI* clans = ClansUI::Instance.Get()) clans->InvitePlayerToClanFromProfile();
    }
    void KickPlayerFromClan(std::string_view playerName) override {
        if (ClansUI* clans = ClansUI::Instance.Get()) clans->KickPlayerFromClan(playerName);
    }
    void KickPlayerFromClanFromProfile() override {
        if (ClansUI* clans = ClansUI::Instance.Get()) clans->KickPlayerFromClanFromProfile();
    }
    void ChangeClanRankFromProfile() override {
        if (ClansUI* clans = ClansUI::Instance.Get()) clans->ChangeRankFromProfile();
    }

    // Reports.
    void OpenReport(std::string_view playerName) override { PlayerReportUI::OpenReport(playerName); }
    // A fixed answer: it tells that this outlet can open such a panel, not that one is open or
    // that the player may use it.
    bool HasModeratorPanel() const override { return true; }
    void OpenModeratorPanel() override { PlayerReportUI::OpenModeratorPanel(); }
    void EnsureModeratorTab(Object& lastTab, Color normalColor) override {
        PlayerReportUI::EnsureModeratorTab(lastTab, normalColor);
    }

    // Achievements.
    void CloseAchievements() override {
        if (AchievementsUI* achievements = AchievementsUI::Instance.Get()) achievements->Close();
    }

    // Emotes.
    void CloseEmotePanel() override { EmoteUI::ClosePanel(); }
    // Fixed as well, and independent of whether the panel shows at the moment.
    bool HasEmotePanel() const override { return true; }
    void OpenEmotePanel() override { EmoteUI::OpenPanel(); }
    // The outlet's interface carries the emote as a plain number. The cast does not check the
    // range, so the caller must pass a value of EmoteKind.
    bool IsEmoteUnlocked(int32_t emote) const override {
        return EmoteUnlockState::IsUnlocked(static_cast<EmoteKind>(emote));
    }

    // Friends.
    void RequestFriendList() override {
        if (FriendsUI* friends = FriendsUI::Instance.Get()) friends->FriendList();
    }
    void RequestIncomingFriendRequests() override {
        if (FriendsUI* friends = FriendsUI::Instance.Get()) friends->FriendRequestList();
    }
    void CloseFriendDeletion() override {
        if (FriendsUI* friends = FriendsUI::Instance.Get()) friends->CloseDeletion();
    }
    void AddFriendFromProfile() override {
        if (FriendsUI* friends = FriendsUI::Instance.Get()) friends->add_friends_panel();
    }
    void RemoveFriendFromProfile() override {
        if (FriendsUI* friends = FriendsUI::Instance.Get()) friends->panel_delete_friend();
    }

    // Groups.
    void OpenGroupTab() override { RequestGroupState(); }
    void RequestGroupState() override {
        if (GroupsUi* groups = GroupsUi::Instance.Get()) groups->buttonGroupToogle();
    }
    // Goes to the HUD's group panel and not to the group window, so the vitals arrive even where
    // only the HUD exists.
    void HandleGroupVitals(std::string_view vitalsText) override {
        if (GroupHudUI* hud = GroupHudUI::Instance.Get()) hud->HandleGroupVitals(vitalsText);
    }
    void InvitePlayerToGroupFromProfile() override {
        if (GroupsUi* groups = GroupsUi::Instance.Get()) groups->ButtonOnInviteGroope();
    }
    void KickPlayerFromGroupFromProfile() override {
        if (GroupsUi* groups = GroupsUi::Instance.Get()) groups->KickPlayerFromGroupFromProfile();
    }
};

}  // namespace

// Runs once the services that the installers use are there; InstallGroups, for one, takes the
// message routes. The application is passed on to each feature, which registers its own parts.
void InstallSocial(Application& app) {
    // The outlet can be provided before any window exists, because it looks for one only when it
    // is called.
    ProvideService<SocialOutlet, Social>();
    InstallChat(app);
    InstallClans(app);
    InstallReports(app);
    InstallGroups(app);
    InstallFriends(app);
    InstallEmotes(app);
    InstallAchievements(app);
}

}  // namespace cinder
