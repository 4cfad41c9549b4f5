#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/ref.h"
#include "client/outlets/notice_text.h"
#include "engine/scene/component.h"
#include "shared/protocol/messages/social/group.h"

namespace cinder {

class Button;
class GroopContener;
class Image;
class Label;

/// The journal's group tab: the members as cards with their equipment, a popup for each (profile, voice mute, kick,
/// leave, change of leader), the leader's sharing of experience and loot, and the invitations that other players send.
/// The server decides everything; the window asks for the state again after each change.
class GroupsUi final : public Component {
public:
    static inline Ref<GroupsUi> Instance;

    static void Describe(TypeBuilder<GroupsUi>& type);

    // The state.
    void buttonGroupToogle();
    void buttonGroupToogle_1(const std::string& info, std::span<const std::optional<PlayerEquipmentData>> equipmentList,
                             uint8_t expMode, uint8_t lootMode);
    void OnGroupState(const GroupToggleResponse& reply);
    int32_t CurrentGroupMemberCount() const { return _memberCount; }
    GroupExpMode CurrentExpMode() const { return _expMode; }
    GroupLootMode CurrentLootMode() const { return _lootMode; }
    bool IsLocalLeader() const { return _isLocalLeader; }
    bool IsRewardShareEnabled() const;
    static GroupExpMode ToExpMode(uint8_t value);
    static GroupLootMode ToLootMode(uint8_t value);

    // Members.
    void ButtonAddPlayer();
    void info_player_groop(const std::string& name);
    void profil_groop_player();
    void KickGroupPlayer();
    void LeaveGroup();
    void ChangeGroupLeader();
    /// Asks before the member of the popup is removed from the group.
    void LeaveGroup_En();
    /// Takes back the question before a member is removed.
    void LeaveGroopEx();
    void RasformirovanieEn();
    /// Closes the member popup.
    void ClosePopup();

    // From the profile.
    void ButtonOnInviteGroope();
    void KickPlayerFromGroupFromProfile();

    // Sharing and the sub-tabs.
    void OnRewardShareButtonClick();
    void PanelExAll();
    void PanelPriglochenieEn();
    void PanelRasformirovanieEn();
    void PanelVihodEn();

    // Replies.
    void ButtonOnInviteGroope_1(const std::string& info);
    void KickGroupPlayer_1(const std::string& info);
    void LeaveGroup_1(const std::string& info);
    void LeaveGroup_2(const std::string& info) { LeaveGroup_1(info); }
    void ChangeGroupLeader_1(const std::string& info);
    void OnSetGroupExpModeResponse(const SetGroupExpModeResponse& msg);
    void OnSetGroupLootModeResponse(const SetGroupLootModeResponse& msg);
    static void ShowGroupInfo(const NoticeText& text);

    // Invitations.
    void ButtonOnInviteGroope_2(const std::string& namePlayer, const std::string& idGroops);
    void goGroop_1(const std::string& groupId, const std::string& info);
    void goGroop(const std::string& groupIdNew);
    void massage_en_groop(const std::string& namePlayer, const std::string& groupId);
    void massage_exite(const std::string& groupId);
    void RemoveInviteByKey(const std::string& inviteKey, const std::string& groupId);
    static std::string BuildGroupInviteKey(std::string_view inviterName, std::string_view groupId);
    static std::string ExtractGroupIdFromInviteKey(std::string_view inviteKey);
    int32_t PendingGroupInviteCount() const { return pendingGroupInviteCount; }
    /// Whether a card of this invitation still shows.
    bool ShowsInvite(const std::string& inviteKey) const;

    // The authored window.
    Ref<GroopContener> buttonPrefabPlayerGrope;
    Ref<Object> buttonParentGropePlayer;
    Ref<Object> panel_groop;
    Ref<Object> info_groop_player;
    Ref<Label> name_player;
    Ref<Button> buttonPlayerProfil;
    /// The popup's buttons that hand the lead over and remove a member, shown on another's card, and the one that
    /// leaves the group, shown on his own.
    Ref<Button> popupLeaderButton;
    Ref<Button> popupKickButton;
    Ref<Button> popupLeaveButton;
    Ref<Button> rewardShareButton;
    Ref<Label> rewardShareLabel;
    Ref<Button> buttonPanelPriglochenie;
    Ref<Button> buttonPanelRasformirovanie;
    Ref<Button> buttonPanelVihod;
    Ref<Object> PanelPriglochenie;
    Ref<Object> PanelRasformirovanie;
    Ref<Object> PanelVihod;
    Ref<Object> buttonPrefabMassageGroop;
    Ref<Object> buttonParentMassage;
    Ref<Object> buttonDinamickPrefabMassageGroop;
    Ref<Object> buttonDinamickParentMassage;
    Ref<Object> panel_info_massage;

    static Color LeaderModeColor();
    static Color MemberModeColor();
    static Color StateOnTextColor();
    static Color StateOffTextColor();
    static Color ThemeOriginalColor();
    static Color ThemeSelectedTabColor();

private:
    void OnCreate() override;
    void OnDestroy() override;

    void ApplyExpModeState(std::span<const std::optional<PlayerEquipmentData>> equipmentList, uint8_t expMode,
                           uint8_t lootMode);
    void EnsureRewardShareButton();
    void RefreshRewardShareButton();
    /// The sharing belongs to a group: a player of none is offered none.
    void ShowRewardShareWhileGrouped();
    void RefreshMuteButton(const std::string& memberName);
    void SetBadge();
    void RecountInvites();
    Object* CreateInviteButton(Object* invitePrefab, Object* inviteParent, const std::string& namePlayer,
                               const std::string& groupId, const std::string& inviteKey, bool isPanelInvite);
    void CleanupInviteButtons(Object* inviteParent, const std::string& groupId);
    std::string TargetName() const;

    int32_t _memberCount = 0;
    /// The members of the last state, each by the first name that it came under.
    std::vector<std::string> _memberNames;
    GroupExpMode _expMode = GroupExpMode::Equal;
    GroupLootMode _lootMode = GroupLootMode::Equal;
    bool _isLocalLeader = false;
    bool _rewardShareUiReady = false;
    bool _rewardShareAuthored = false;
    bool _profileButtonBound = false;
    Ref<Button> _muteButton;
    int32_t pendingGroupInviteCount = 0;

    std::map<std::string, Ref<Object>> activeDynamicGroupInvites;
    std::map<std::string, Ref<Object>> activePanelGroupInvites;
    std::map<const Button*, int32_t> buttonMethods;
};

}  // namespace cinder
