#pragma once

#include <cstdint>
#include <string_view>

#include "base/color.h"

namespace cinder {

class Label;
class Object;
class UiRect;

/// What the core game asks of clans, chat, groups, friends, achievements and reports. The defaults are a game without
/// that.
struct SocialOutlet {
    virtual ~SocialOutlet() = default;

    /// Whether there is a chat panel to show or hide.
    virtual bool HasChatPanel() const { return false; }
    /// Shows or hides the chat panel, if there is one.
    virtual void SetChatPanelVisible(bool /*visible*/) {}
    /// The chat's message list while it is open, which hints keep clear of so that its lines stay readable.
    virtual const UiRect* OpenChatList() const { return nullptr; }

    // The journal's tabs. Whoever sends a request hides the journal's loading overlay when the reply arrives.
    virtual void RequestFriendList() {}
    virtual void RequestIncomingFriendRequests() {}
    virtual void CloseFriendDeletion() {}
    /// Requests the group's state; its window then shows the journal's group panel.
    virtual void OpenGroupTab() {}
    /// Shows the clans panel. With a name, also the player's own clan, whose information it requests.
    virtual void ShowClans(std::string_view /*ownClan*/) {}
    /// Hides the rating panel and all panels of the clans window.
    virtual void CloseClanPanels() {}
    /// The local player's clan, as the clan window shows it.
    virtual void SetCurrentClanName(std::string_view /*clanName*/) {}
    /// Asks for the state of the player's group, if the group window exists.
    virtual void RequestGroupState() {}
    /// The group HUD shows its members' health anew: "name:health:maximum" entries joined by "|".
    virtual void HandleGroupVitals(std::string_view /*vitalsText*/) {}
    virtual void CloseEmotePanel() {}
    /// Whether there is an emote window to open.
    virtual bool HasEmotePanel() const { return false; }
    /// Opens the emote window.
    virtual void OpenEmotePanel() {}
    /// Whether the player has the emote (by its number) already.
    virtual bool IsEmoteUnlocked(int32_t /*emote*/) const { return false; }
    /// Clan flags and teleports, of which a player may place any number. The clan's rules for them are the clan
    /// window's; which items they are is known without it.
    static bool IsClanObject(std::string_view itemName) {
        return itemName == "Клановый флаг" || itemName == "Клановый телепорт";
    }
    /// Whether the local player may attack a clan object of this item, which the clan of this name owns.
    virtual bool CanLocalPlayerDamage(std::string_view /*itemName*/, std::string_view /*ownerClan*/) const {
        return false;
    }
    /// Whether the local player stands on a clan's territory, where nothing may be built.
    virtual bool IsLocalInClanTerritory() const { return false; }
    /// Whether there is a moderators' review of player reports to open.
    virtual bool HasModeratorPanel() const { return false; }
    /// Opens the moderators' review of player reports, if there is one.
    virtual void OpenModeratorPanel() {}
    /// Adds once the moderators' tab after the administrator panel's last tab, in the tabs' colour.
    virtual void EnsureModeratorTab(Object& /*lastTab*/, Color /*normalColor*/) {}

    // What the profile and the menu of a tapped player ask of the social windows; each acts on the name given, or on
    // the profile's player, whom `ProfileUi::ShownName` names.
    /// Opens the private conversation with a player, if there is a chat window.
    virtual void OpenConversationWith(std::string_view /*playerName*/) {}
    /// Opens the report window on a player, if there is one.
    virtual void OpenReport(std::string_view /*playerName*/) {}
    /// Makes the clan's name in a text open that clan.
    virtual void MakeClanNameClickable(Label& /*text*/, std::string_view /*clanName*/) {}
    virtual void AddFriendFromProfile() {}
    virtual void RemoveFriendFromProfile() {}
    virtual void InvitePlayerToClanFromProfile() {}
    /// Kicks at once, without asking.
    virtual void KickPlayerFromClan(std::string_view /*playerName*/) {}
    /// Kicks the profile's player, asking as the clan window does.
    virtual void KickPlayerFromClanFromProfile() {}
    virtual void ChangeClanRankFromProfile() {}
    virtual void InvitePlayerToGroupFromProfile() {}
    virtual void KickPlayerFromGroupFromProfile() {}
    virtual void CloseAchievements() {}
};

}  // namespace cinder
