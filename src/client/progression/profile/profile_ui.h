#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/signal.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/outlets/notice_text.h"
#include "client/progression/profile/profile_info.h"
#include "engine/scene/component.h"
#include "shared/protocol/messages/player/profile.h"

namespace cinder {

class Button;
class Doll;
class InputField;
class Label;
class ProfileEntryView;
struct BlockPlayerResponseMsg;
struct UnblockPlayerResponseMsg;

/// The journal's profile tab: one player as the server describes him, with the actions that fit how the viewer stands
/// to him, his statistics, the showcase of what he pinned and a doll in his equipment. Every window that shows a
/// player's name opens his profile through `FetchPlayerInfo`. The header's name (`ShownName`) is the identity of the
/// shown profile, which the clan, group, friends and achievement windows act on.
class ProfileUi final : public Component {
public:
    /// The equipment slots of the two weapons.
    static constexpr int32_t MainWeaponSlotId = 4;
    static constexpr int32_t SecondaryWeaponSlotId = 6;

    static inline Ref<ProfileUi> Instance;

    static void Describe(TypeBuilder<ProfileUi>& type);

    // Requests. Each sends nothing while disconnected or for an empty name.
    /// Asks for a player's profile and shows the journal's loading panel. It does not open the journal or the tab.
    static void FetchPlayerInfo(std::string_view name);
    /// Sends the description typed into the editor.
    void description_new();
    /// Asks for the statistics of the shown player and shows them.
    void Statistica();

    // Replies, which `UIInformation` hands on.
    void FetchPlayerInfo_1(const std::string& info, bool canInviteToGroup, bool canKickFromGroup);
    void description_new_1(const std::string& info);
    void Statistica_1(const std::string& info);
    void OnBlockPlayerResponse(const BlockPlayerResponseMsg& resp);
    void OnUnblockPlayerResponse(const UnblockPlayerResponseMsg& resp);
    void OnProfilePinResponse(const ProfilePinResponse& resp);

    // The views.
    void ButtonPanelProfilInformationEn();
    /// Hides every action button.
    void ex_button_profil();
    void description_en();
    void description_ex();
    void panel_bou_statistica();
    void panel_issledovanie_statistica();

    // The action buttons, on the player the header names.
    void OnReportClick();
    void OnBlockClick();
    void OnUnblockClick();
    void OnMessageClick();
    void OnAddFriendClick();
    void OnRemoveFriendClick();
    void OnChangeClanRankClick();
    void InviteToClanFromProfile();
    void KickPlayerFromClanFromProfile();
    void HandleProfileGroupAction();
    void OpenReputation();

    /// The yes/no panel, which the clan window uses too. At most one action waits for the answer.
    /// The question follows the language when it is a text of ours (`NoticeText::Of`).
    void ShowConfirm(const NoticeText& message, std::function<void()> onYes);
    void HideConfirm();
    /// The yes: the waiting action runs after the question has gone.
    void OnConfirmYes();
    bool IsConfirmShown() const;
    /// The player was expelled from his clan: the buttons that act on his membership go.
    void HideClanButtons();

    void ConfigureProfileGroupButton(bool canInviteToGroup, bool canKickFromGroup);
    /// The local player's group is now `members` (none without a group): another player's profile offers to invite
    /// him or, to the leader, to remove him, as the server would answer for it now.
    void FollowGroup(std::span<const std::string> members, bool viewerLeads);
    /// Fixed: it takes into account that the shown player blocks the viewer, whatever the reply says.
    void ConfigureBlockButtons(bool blockedByMe, bool blockedMe);
    void EnsureReportButton();

    /// The name in the header, which every action of the window acts on; empty while nothing is shown.
    std::string ShownName() const;
    /// Whether the journal shows the profile's information panel.
    bool IsInformationShown() const { return panelProfileInformation && panelProfileInformation->IsActive(); }
    /// Offers to remove the shown player from the friends, or to add him.
    void ShowFriendship(bool isFriend) {
        SetShown(button_ex_friend, isFriend);
        SetShown(button_en_friend, !isFriend);
    }
    /// Whether the header names the local player, letter for letter.
    bool IsOwnProfileOpen() const;
    /// The viewer's and the shown player's clan ranks, from the last reply.
    const std::string& ViewerClanRank() const { return _viewerClanRank; }
    const std::string& TargetClanRank() const { return _targetClanRank; }

    // The showcase.
    bool IsPinned(std::string_view pinId) const;
    /// A statistics row's click on the own profile.
    void SelectStat(const std::string& id, int64_t value);
    /// A badge's click on the own profile.
    void Unpin(const std::string& pin, int64_t value);
    /// The achievements window's pin button.
    void RequestPinAchievement(int32_t counterId, int64_t claimedTiers);
    /// `label` names the pin in the player's language.
    using PinLabel = std::function<std::string()>;
    void RequestPin(const std::string& pinId, PinLabel label);
    int CountPinsOfSameKind(std::string_view pinId) const;
    const std::vector<std::string>& CurrentPins() const { return _currentPins; }
    /// Raised after every change of the pins.
    static Signal<>& PinChanged();

    // The doll.
    /// An equipment slot of the local player changed; -1 after a full state.
    void OnLocalEquipmentChanged(int32_t slotId);
    /// Paints the local player's look on the inventory's doll, and on the profile's when it is his own.
    static void RefreshLocalAppearancePreviews();
    void OpenLookEditor();
    void DrawProfileEquipment();
    /// Whether the doll shows this weapon: not one whose held sprite is the bare hand's.
    static bool IsVisibleProfileWeapon(const ItemAsset& item);
    bool CurrentProfileHasMainWeapon() const { return currentProfileHasMainWeapon; }
    const std::map<int32_t, ItemAsset>& ShownEquipment() const { return shownEquipment; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

    Label* NameText() const;
    void SetHeader(const UserInfo& user);
    void ShowRelation(const PlayerInfo& info, bool canInviteToGroup, bool canKickFromGroup);
    void HideStatisticRows();
    void AskOrRun(const NoticeText& question, std::function<void()> action);
    void SendPin(const std::string& pinId, const PinLabel& label);
    /// Says again in the new language what code wrote.
    void RefreshTexts();
    void BindStatistics(const PlayerDataVoiti& document);
    void ApplyPinned(const PlayerInfo& info, bool own);
    void ApplyPinnedList(bool own);
    void BindStats(const std::vector<struct StatEntry>& entries, ProfileEntryView* rowTemplate,
                   std::vector<Ref<ProfileEntryView>>& views);
    void FillShownEquipment(const std::vector<ProfileAmmunition>& ammunition);
    void ClearAmmounition();
    void DrawEquippedItem(int32_t slotId, const ItemAsset& item);
    /// Lends the doll's images to `TextureUI`, through which the HUD poses it and looks are painted on it.
    void RegisterProfileDoll();
    /// The local player's look on his own profile, and none on another's.
    void ApplyProfileLook();

    // The views.
    Ref<Object> panelProfile;
    Ref<Object> panelProfileInformation;
    Ref<Object> panel_statistic_glav;
    Ref<Object> panel_statistic_1;
    Ref<Object> panel_statistic_2;
    Ref<Object> combatTabMark;
    Ref<Object> activityTabMark;
    Ref<ProfileEntryView> combatTemplate;
    Ref<ProfileEntryView> activityTemplate;
    Ref<Object> panel_description_new;
    Ref<InputField> text_description_new;

    // The header, when the HUD does not hold it.
    Ref<Label> nameText;
    Ref<Label> levelText;
    Ref<Label> registrationText;
    Ref<Label> playTimeText;
    Ref<Label> clanText;
    Ref<Label> descriptionText;
    Ref<Label> powerText;

    // The actions.
    Ref<Object> button_statistic;
    Ref<Object> button_en_friend;
    Ref<Object> button_ex_friend;
    Ref<Object> button_block;
    Ref<Object> button_unblock;
    Ref<Object> button_message;
    Ref<Object> button_report;
    Ref<Object> button_ex_clan;
    Ref<Object> button_up_privelegi;
    Ref<Object> button_information;
    Ref<Object> button_description;
    Ref<Object> button_priglos_groop;
    Ref<Object> button_priglos_clan;
    Ref<Object> _buttonLook;
    Ref<Object> _buttonReputation;

    // The showcase.
    std::vector<Ref<ProfileEntryView>> achievementBadges;
    std::vector<Ref<ProfileEntryView>> recordBadges;
    Ref<Object> achievementColumn;
    Ref<Object> recordColumn;
    Ref<Object> emptyShowcaseHint;

    Ref<Doll> doll;
    Ref<Object> appearancePanel;

    bool profileGroupActionKick = false;
    /// Of the last profile reply.
    bool _blockedMe = false;
    std::string _viewerClanRank;
    std::string _targetClanRank;

    std::vector<Ref<ProfileEntryView>> combatViews;
    std::vector<Ref<ProfileEntryView>> activityViews;

    std::vector<std::string> _currentPins;
    std::map<std::string, int64_t, std::less<>> _pinValues;
    PinLabel _pendingPinText;
    /// The statistics shown last, which a change of language shows again.
    std::optional<PlayerDataVoiti> _shownStatistics;

    std::map<int32_t, ItemAsset> shownEquipment;
    bool currentProfileHasMainWeapon = false;

    /// What a yes to the open question does.
    std::function<void()> _confirmOnYes;
};

}  // namespace cinder
