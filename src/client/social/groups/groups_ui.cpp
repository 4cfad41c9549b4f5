/*
 * Runs the journal's group tab: it asks the server for the group, redraws the cards from the
 * answer, and sends invitations, removals, leader changes and sharing modes. The group state reply
 * is the source for the member names, the leader flag and the modes, which the buttons and checks
 * then read. Replies that change membership mostly carry just a text, so their handlers ask for
 * the state again. The member popup holds its target in its name label, which the requests read
 * back, so a card has to open it before they are sent.
 */
#include "client/social/groups/groups_ui.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/progression_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/progression/profile/profile_ui.h"
#include "client/shell/audio/voice/voice_group_controller.h"
#include "client/shell/journal/journal_sheet.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/kit/widgets/confirmation_box.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "client/social/groups/groop_contener.h"
#include "client/social/groups/group_hud_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

/// The slots of a group: empty cards fill it up to this many.
constexpr int kGroupSlots = 5;

/// A name as the group compares it: trimmed, and in one case.
std::string NameKey(std::string_view name) {
    return FoldCase(Trim(name));
}

void SetCaption(Label* label, std::function<std::string()> make) {
    if (label) LocalizedText::Show(*label, std::move(make));
}

}  // namespace

void GroupsUi::Describe(TypeBuilder<GroupsUi>& type) {
    type.Field("buttonPrefabPlayerGrope", &GroupsUi::buttonPrefabPlayerGrope);
    type.Field("buttonParentGropePlayer", &GroupsUi::buttonParentGropePlayer);
    type.Field("panel_groop", &GroupsUi::panel_groop);
    type.Field("info_groop_player", &GroupsUi::info_groop_player);
    type.Field("name_player", &GroupsUi::name_player);
    type.Field("buttonPlayerProfil", &GroupsUi::buttonPlayerProfil);
    type.Field("popupLeaderButton", &GroupsUi::popupLeaderButton);
    type.Field("popupKickButton", &GroupsUi::popupKickButton);
    type.Field("popupLeaveButton", &GroupsUi::popupLeaveButton);
    type.Field("rewardShareButton", &GroupsUi::rewardShareButton);
    type.Field("rewardShareLabel", &GroupsUi::rewardShareLabel);
    type.Field("buttonPanelPriglochenie", &GroupsUi::buttonPanelPriglochenie);
    type.Field("buttonPanelRasformirovanie", &GroupsUi::buttonPanelRasformirovanie);
    type.Field("buttonPanelVihod", &GroupsUi::buttonPanelVihod);
    type.Field("PanelPriglochenie", &GroupsUi::PanelPriglochenie);
    type.Field("PanelRasformirovanie", &GroupsUi::PanelRasformirovanie);
    type.Field("PanelVihod", &GroupsUi::PanelVihod);
    type.Field("buttonPrefabMassageGroop", &GroupsUi::buttonPrefabMassageGroop);
    type.Field("buttonParentMassage", &GroupsUi::buttonParentMassage);
    type.Field("buttonDinamickPrefabMassageGroop", &GroupsUi::buttonDinamickPrefabMassageGroop);
    type.Field("buttonDinamickParentMassage", &GroupsUi::buttonDinamickParentMassage);
    type.Field("panel_info_massage", &GroupsUi::panel_info_massage);
    type.Method("KickGroupPlayer", &GroupsUi::KickGroupPlayer);
    type.Method("LeaveGroup", &GroupsUi::LeaveGroup);
    type.Method("ChangeGroupLeader", &GroupsUi::ChangeGroupLeader);
    type.Method("LeaveGroup_En", &GroupsUi::LeaveGroup_En);
    type.Method("OnRewardShareButtonClick", &GroupsUi::OnRewardShareButtonClick);
    type.Method("PanelExAll", &GroupsUi::PanelExAll);
    type.Method("PanelPriglochenieEn", &GroupsUi::PanelPriglochenieEn);
    type.Method("PanelRasformirovanieEn", &GroupsUi::PanelRasformirovanieEn);
    type.Method("PanelVihodEn", &GroupsUi::PanelVihodEn);
    type.Method("RasformirovanieEn", &GroupsUi::RasformirovanieEn);
    type.Method("ClosePopup", &GroupsUi::ClosePopup);
}

void GroupsUi::OnCreate() {
    // A window that cannot claim the instance stops here and leaves its templates and buttons
    // untouched.
    if (!ClaimInstance(Instance, *this)) return;
    // The templates stay inactive. The member cards cloned from this one are activated one by one
    // as they are filled.
    if (buttonPrefabPlayerGrope) buttonPrefabPlayerGrope->Owner().SetActive(false);
    if (buttonPrefabMassageGroop) buttonPrefabMassageGroop->SetActive(false);
    if (buttonDinamickPrefabMassageGroop) buttonDinamickPrefabMassageGroop->SetActive(false);
    RefreshRewardShareButton();
    ShowRewardShareWhileGrouped();
}

void GroupsUi::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

Color GroupsUi::LeaderModeColor() {
    return JournalPalette::Success();
}

Color GroupsUi::MemberModeColor() {
    return JournalPalette::Button();
}

Color GroupsUi::StateOnTextColor() {
    return JournalPalette::SuccessText();
}

Color GroupsUi::StateOffTextColor() {
    return JournalPalette::DangerText();
}

Color GroupsUi::ThemeOriginalColor() {
    return JournalPalette::Button();
}

Color GroupsUi::ThemeSelectedTabColor() {
    return JournalPalette::Selected();
}

void GroupsUi::ShowGroupInfo(const NoticeText& text) {
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->PanelYvedJournalEn(text);
}

// The state

void GroupsUi::buttonGroupToogle() {
    // Without a connection nothing is sent. The answer arrives in OnGroupState and redraws the
    // whole tab.
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendPacket(MessageId::GroupToggleRequest);
}

void GroupsUi::OnGroupState(const GroupToggleResponse& reply) {
    // The modes go on as raw bytes, and ApplyExpModeState brings them back to one of the two known
    // values.
    buttonGroupToogle_1(reply.info, reply.equipmentList, static_cast<uint8_t>(reply.expMode),
                        static_cast<uint8_t>(reply.lootMode));
}

GroupExpMode GroupsUi::ToExpMode(uint8_t value) {
    // Any value other than Off counts as Equal, so an unknown number from the network cannot leave
    // a third state.
    return value == static_cast<uint8_t>(GroupExpMode::Off) ? GroupExpMode::Off : GroupExpMode::Equal;
}

GroupLootMode GroupsUi::ToLootMode(uint8_t value) {
    return value == static_cast<uint8_t>(GroupLootMode::Off) ? GroupLootMode::Off : GroupLootMode::Equal;
}

bool GroupsUi::IsRewardShareEnabled() const {
    // One of the two modes is enough for the button to show sharing as on.
    return CurrentExpMode() == GroupExpMode::Equal || CurrentLootMode() == GroupLootMode::Equal;
}

void GroupsUi::ApplyExpModeState(std::span<const std::optional<PlayerEquipmentData>> equipmentList, uint8_t expMode,
                                 uint8_t lootMode) {
    _expMode = ToExpMode(expMode);
    _lootMode = ToLootMode(lootMode);
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const std::string nick = registry ? Trim(registry->nickName) : std::string();
    // Leadership is worked out anew from each list. An empty nickname is ruled out first, so that
    // it cannot match an entry with a blank name and make the player a leader.
    _isLocalLeader = !nick.empty() && std::ranges::any_of(equipmentList, [&](const auto& entry) {
        return entry && entry->isLeader && EqualsIgnoreCase(Trim(entry->playerName), nick);
    });
    RefreshRewardShareButton();
}

void GroupsUi::buttonGroupToogle_1(const std::string& /*info*/,
                                   std::span<const std::optional<PlayerEquipmentData>> equipmentList, uint8_t expMode,
                                   uint8_t lootMode) {
    // The leader flag has to be current before the profile receives it further down.
    ApplyExpModeState(equipmentList, expMode, lootMode);

    // The first entry of each name, in the order of their first appearance, leaders first.
    std::vector<const PlayerEquipmentData*> members;
    std::vector<std::string> seen;
    for (const auto& entry : equipmentList) {
        if (!entry || IsBlank(entry->playerName)) continue;
        // Names are compared trimmed and in one case, so "Ann", "Bob" and " ann " give two
        // members, and the first entry of Ann is the one kept.
        std::string key = NameKey(entry->playerName);
        if (std::ranges::find(seen, key) != seen.end()) continue;
        seen.push_back(std::move(key));
        // These pointers lead into the caller's list and hold only during this call. Whatever
        // outlives it, such as the click handlers below, needs a copy of the name.
        members.push_back(&*entry);
    }
    // The count decides whether the sharing button is visible and whether there is a group to
    // disband.
    _memberCount = static_cast<int32_t>(members.size());
    ShowRewardShareWhileGrouped();
    // The names are saved before the leader is moved to the front, so they keep the order of the
    // server's list.
    _memberNames.clear();
    for (const PlayerEquipmentData* member : members) _memberNames.push_back(member->playerName);

    // The profile gets the names without repeats, while the HUD and the voice controller take the
    // list as it came.
    if (ProfileUi* profile = ProfileUi::Instance.Get()) profile->FollowGroup(_memberNames, _isLocalLeader);
    if (GroupHudUI* hud = GroupHudUI::Instance.Get()) hud->RefreshMembers(equipmentList);
    if (VoiceGroupController* voice = VoiceGroupController::Instance.Get()) voice->ApplyGroupState(equipmentList);

    // The partition is stable: Bob, Ann as leader and Kim become Ann, Bob, Kim.
    std::ranges::stable_partition(members, [](const PlayerEquipmentData* member) { return member->isLeader; });
    if (Object* parent = buttonParentGropePlayer.Get()) {
        // Going from the last child to the first keeps the remaining indexes valid while children
        // are destroyed.
        for (int i = parent->ChildCount() - 1; i >= 0; --i) {
            Object& child = parent->Child(i);
            // The template may sit among the cards under the same parent. Destroying it would
            // leave nothing to clone.
            if (buttonPrefabPlayerGrope && &child == &buttonPrefabPlayerGrope->Owner()) continue;
            child.Destroy();
        }
        if (buttonPrefabPlayerGrope) {
            int made = 0;
            for (const PlayerEquipmentData* member : members) {
                Object& copy = buttonPrefabPlayerGrope->Owner().Clone(parent);
                copy.SetName("Member_" + Trim(member->playerName));
                auto& card = copy.Require<GroopContener>();
                if (member->isLeader && card.panelGroop) UiTheme::Select(*card.panelGroop, JournalPalette::Selected());
                if (card.namePlayer) card.namePlayer->SetText(member->playerName);
                SetShown(card.playerEn, true);
                SetShown(card.playerNull, false);
                copy.SetActive(true);
                // Ammunition skips an empty name and leaves that slot alone, so the doll has to be
                // bare before the five items are put on.
                card.ClearAmmounition();
                for (const std::string* item :
                     {&member->head, &member->body, &member->legs, &member->boots, &member->weapon})
                    card.Ammunition(*item);
                if (Button* info = card.buttonInformationPLayer.Get()) {
                    // The handler owns a copy of the name, because the list behind the pointer is
                    // gone by the time of a click.
                    info->OnClick.Subscribe(*this, [this, name = member->playerName] { info_player_groop(name); });
                }
                ++made;
            }
            // Three members leave two empty cards and no members leave five. A group larger than
            // the slot count gets a card for each member and no empty one.
            for (int i = made; i < kGroupSlots; ++i) {
                Object& copy = buttonPrefabPlayerGrope->Owner().Clone(parent);
                copy.SetName("EmptySlot");
                auto& card = copy.Require<GroopContener>();
                SetShown(card.playerEn, false);
                SetShown(card.playerNull, true);
                if (Button* add = card.ButtonAddPlayer.Get())
                    add->OnClick.Subscribe(*this, [this] { ButtonAddPlayer(); });
                copy.SetActive(true);
            }
        }
    }

    JournalUI* journal = JournalUI::Instance.Get();
    // The state can arrive while the journal is closed or on another tab. The cards are redrawn
    // anyway, but the panel shows only if the group tab is the open one.
    const bool visible = journal && journal->IsOpen() && journal->IsGroupTabActive();
    SetBadge();
    SetShown(panel_groop, visible);
    if (journal) {
        Object& panelGroope = journal->Sheet().Page(JournalTab::Group);
        panelGroope.SetActive(visible);
        // Ends the loading sign that a removal from the profile may have put up.
        journal->HideLoading();
    }
}

void GroupsUi::SetBadge() {
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->SetGroupNotificationCount(pendingGroupInviteCount);
}

void GroupsUi::ButtonAddPlayer() {
    ShowGroupInfo(NoticeText::Of("groups.how_to_invite"));
}

// The member popup

void GroupsUi::info_player_groop(const std::string& name) {
    SetShown(info_groop_player, true);
    // The label is also the popup's memory: TargetName reads the text back for every request sent
    // from here.
    if (name_player) name_player->SetText(name);
    // The flag keeps repeated openings from adding a handler each time. One handler serves all
    // members, since it reads the target's name at the click.
    if (!_profileButtonBound && buttonPlayerProfil) {
        _profileButtonBound = true;
        buttonPlayerProfil->OnClick.Subscribe(*this, [this] { profil_groop_player(); });
    }
    RefreshMuteButton(name);
    // A player leaves the group from his own card; from another's he hands the lead over or removes him, where a
    // leave would have taken himself out.
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const std::string nick = registry ? Trim(registry->nickName) : std::string();
    // An unknown nickname counts as someone else's card, which shows the lead and removal buttons
    // and hides the leave button.
    const bool own = !nick.empty() && EqualsIgnoreCase(Trim(name), nick);
    if (popupLeaderButton) popupLeaderButton->Owner().SetActive(!own);
    if (popupKickButton) popupKickButton->Owner().SetActive(!own);
    if (popupLeaveButton) popupLeaveButton->Owner().SetActive(own);
}

void GroupsUi::ClosePopup() {
    SetShown(info_groop_player, false);
}

std::string GroupsUi::TargetName() const {
    return name_player ? name_player->Text() : std::string();
}

void GroupsUi::profil_groop_player() {
    Service<ProgressionOutlet>().ShowPlayerProfile(TargetName());
}

void GroupsUi::RefreshMuteButton(const std::string& memberName) {
    VoiceGroupController* voice = VoiceGroupController::Instance.Get();
    const bool self =
        voice && !voice->PlayerName().empty() && EqualsIgnoreCase(Trim(voice->PlayerName()), Trim(memberName));
    // There is nothing to mute on one's own card or without a voice controller. A button made
    // earlier is hidden, not destroyed, and serves again for the next member.
    if (self || !voice || !buttonPlayerProfil) {
        if (_muteButton) _muteButton->Owner().SetActive(false);
        return;
    }
    if (!_muteButton) {
        // The button is made the first time it is needed and kept from then on.
        if (Object* control = UiPrefabLibrary::Control("GroupMute", Owner())) _muteButton = control->Get<Button>();
        if (!_muteButton) return;
    }
    Button& mute = *_muteButton;
    mute.Owner().SetActive(true);
    // The handler is bound to one member's name. Without the clearing, a click would also toggle
    // the members whose cards were opened before.
    mute.OnClick.Clear();
    mute.OnClick.Subscribe(*this, [this, memberName] {
        if (VoiceGroupController* voice = VoiceGroupController::Instance.Get()) voice->ToggleMute(memberName);
        // Running the refresh again renews the caption to match the new mute state.
        RefreshMuteButton(memberName);
    });
    const bool muted = voice->IsMuted(memberName);
    // The state is captured by value, because the function is handed on to the caption and must
    // not refer to this call's locals.
    SetCaption(mute.Owner().FindInChildren<Label>(Include::Inactive),
               [muted] { return L::T(muted ? "groups.unmute_voice" : "groups.mute_voice"); });
}

// Membership

void GroupsUi::KickGroupPlayer() {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->Send(KickGroupPlayerRequest{.name = TargetName()});
}

void GroupsUi::LeaveGroup() {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->Send(LeaveGroupRequest{.name = TargetName()});
}

void GroupsUi::ChangeGroupLeader() {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->Send(ChangeLeaderRequest{.name = TargetName()});
}

void GroupsUi::LeaveGroup_En() {
    // The question puts the current target's name in its text. The removal is sent only on a yes,
    // and a no just closes the box.
    ConfirmationBox::Ask(
        *this, {.text = [name = TargetName()] { return L::T("groups.confirm_remove", name); }, .isDangerous = true},
        [this] {
            KickGroupPlayer();
            ClosePopup();
        },
        [this] { LeaveGroopEx(); });
}

void GroupsUi::LeaveGroopEx() {
    ConfirmationBox::CloseFor(*this);
}

void GroupsUi::RasformirovanieEn() {
    // Logged before the checks, so refused attempts appear in the log too.
    Log::Info("Игрок Хочет расформировать группу");
    // One who is in no group is told so, as the server tells him when he leaves one: that only its leader disbands a
    // group spoke of a group that he does not have.
    if (_memberCount == 0) return ShowGroupInfo(NoticeText::Of("srv.group_none"));
    // The group's existence is tested before this because LeaveGroup_1 clears the count but not
    // the leader flag, which stays until the next state arrives.
    if (!IsLocalLeader()) return ShowGroupInfo(NoticeText::Of("groups.disband_leader_only"));
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    // The leader removes every other member; a group that is left with him alone is none.
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const std::string self = registry ? NameKey(registry->nickName) : std::string();
    for (const std::string& name : _memberNames) {
        // In a group of Ann, Bob and Kim led by Ann, two requests go out, for Bob and for Kim.
        // Both sides pass through NameKey, so spaces or case cannot make the leader remove
        // himself.
        if (NameKey(name) != self) client->Send(KickGroupPlayerRequest{.name = name});
    }
}

void GroupsUi::ButtonOnInviteGroope() {
    const ProfileUi* profile = ProfileUi::Instance.Get();
    // The invitation goes to the player whose profile is on screen; with no profile shown the
    // click does nothing.
    if (!profile || !profile->IsInformationShown()) return;
    const std::string name = profile->ShownName();
    if (name.empty()) return ShowGroupInfo(NoticeText::Of("groups.player_not_found"));
    if (TcpGameClient* client = TcpGameClient::Connected()) client->Send(InviteToGroupRequest{.inviteeName = name});
}

void GroupsUi::KickPlayerFromGroupFromProfile() {
    const ProfileUi* profile = ProfileUi::Instance.Get();
    const std::string name = profile ? profile->ShownName() : std::string();
    TcpGameClient* client = TcpGameClient::Connected();
    // Everything that could stop the request is tested before the loading sign goes up, since
    // without a request no reply would come to take it down.
    if (IsBlank(name) || !client) return;
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->ShowLoading();
    client->Send(KickGroupPlayerRequest{.name = name});
}

// Replies

void GroupsUi::ButtonOnInviteGroope_1(const std::string& info) {
    ShowGroupInfo(NoticeText::FromServer(info));
}

void GroupsUi::KickGroupPlayer_1(const std::string& info) {
    // Takes down the loading sign put up by KickPlayerFromGroupFromProfile. For a removal from the
    // popup, which shows none, the call is made all the same.
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->HideLoading();
    // The reply holds only a text, so the new member list has to be asked for.
    buttonGroupToogle();
    ShowGroupInfo(NoticeText::FromServer(info));
}

void GroupsUi::LeaveGroup_1(const std::string& info) {
    // The count is cleared without waiting for the server's state, so the sharing button and the
    // HUD panel vanish at once. The state requested below then sets the count again.
    _memberCount = 0;
    ShowRewardShareWhileGrouped();
    if (GroupHudUI* hud = GroupHudUI::Instance.Get()) hud->ClearHud();
    buttonGroupToogle();
    ShowGroupInfo(NoticeText::FromServer(info));
}

void GroupsUi::ChangeGroupLeader_1(const std::string& info) {
    // Success is recognised by this exact text, so it has to stay identical to what the server
    // sends. Any other text is shown as a notice, and the group is not asked for again.
    if (info == "Назначен_новый_лидер_группы") {
        buttonGroupToogle();
        ShowGroupInfo(NoticeText::Of("groups.new_leader"));
        return;
    }
    ShowGroupInfo(NoticeText::FromServer(info));
}

void GroupsUi::OnSetGroupExpModeResponse(const SetGroupExpModeResponse& msg) {
    if (!msg.ok) ShowGroupInfo(NoticeText::FromServer(msg.info));
    // The mode in the reply is applied after a refusal as well, so the button shows the mode that
    // the server reports.
    _expMode = ToExpMode(static_cast<uint8_t>(msg.mode));
    RefreshRewardShareButton();
}

void GroupsUi::OnSetGroupLootModeResponse(const SetGroupLootModeResponse& msg) {
    // No notice is shown here. One click sends both mode requests, and the text of a refusal comes
    // from the reply about experience.
    _lootMode = ToLootMode(static_cast<uint8_t>(msg.mode));
    RefreshRewardShareButton();
}

// Sharing

void GroupsUi::OnRewardShareButtonClick() {
    if (!IsLocalLeader()) return ShowGroupInfo(NoticeText::Of("groups.reward_share_leader_only"));
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    // The number is worked out once, before either request goes out, so both modes receive the
    // same value.
    const uint8_t mode = IsRewardShareEnabled() ? 1 : 0;
    // Nothing changes locally at this point. The modes and the button follow when the two replies
    // arrive.
    client->Send(SetGroupExpModeRequest{.mode = static_cast<GroupExpMode>(mode)});
    client->Send(SetGroupLootModeRequest{.mode = static_cast<GroupLootMode>(mode)});
}

void GroupsUi::EnsureRewardShareButton() {
    // The flag is set on the first call whether or not a button is present, so the setup runs once
    // and later refreshes pass straight through.
    if (std::exchange(_rewardShareUiReady, true) || !rewardShareButton) return;
    _rewardShareAuthored = true;
    // A label that is not assigned is looked up under the button, inactive ones included.
    if (!rewardShareLabel) rewardShareLabel = rewardShareButton->Owner().FindInChildren<Label>(Include::Inactive);
    if (Label* label = rewardShareLabel.Get()) {
        if (auto* localized = label->Owner().Get<LocalizedText>()) localized->SetEnabled(false);
        if (!label->IsBestFit()) {
            label->SetBestFit(true);
            // The upper limit may not fall below the lower one of 10: a font size of 8 gives a
            // range of 10 to 10, and a size of 14 gives 10 to 14.
            label->SetMaxFontSize(label->FontSize() < 11 ? 10 : label->FontSize());
            label->SetMinFontSize(10);
        }
    }
    // Subscribing only when the button has no handler prevents a double call, which would send
    // each mode request twice.
    if (!rewardShareButton->OnClick.HasSubscribers())
        rewardShareButton->OnClick.Subscribe(*this, [this] { OnRewardShareButtonClick(); });
}

void GroupsUi::RefreshRewardShareButton() {
    EnsureRewardShareButton();
    const bool enabled = IsRewardShareEnabled();
    Label* label = rewardShareLabel.Get();
    // Without a button only the caption is set, and the method returns before the button is
    // dereferenced below.
    if (!_rewardShareAuthored) {
        SetCaption(label, [enabled] { return L::T(enabled ? "groups.reward_share_on" : "groups.reward_share_off"); });
        return;
    }
    if (label) {
        SetCaption(label, [enabled] {
            return L::T(enabled ? "groups.reward_share_state_on" : "groups.reward_share_state_off");
        });
        label->SetColor(enabled ? StateOnTextColor() : StateOffTextColor());
    }
    // The text colour tells the state and the button colour tells who may change it. The button is
    // only tinted for other members and can still be clicked, which brings the notice that this is
    // for the leader.
    if (Graphic* target = rewardShareButton->TargetGraphic())
        UIThemeCatalog::SetColor(*target, IsLocalLeader() ? UIThemeColor::Button : UIThemeColor::Disabled, 1);
}

void GroupsUi::ShowRewardShareWhileGrouped() {
    // Follows _memberCount, so it has to be called after every change of the count.
    if (rewardShareButton) rewardShareButton->Owner().SetActive(_memberCount > 0);
}

// Sub-tabs

void GroupsUi::PanelExAll() {
    for (const Ref<Button>& button : {buttonPanelPriglochenie, buttonPanelRasformirovanie, buttonPanelVihod}) {
        // A button that is not assigned or has no image is passed over, and the remaining ones are
        // still reset.
        if (Image* image = button ? button->Owner().Get<Image>() : nullptr)
            UiTheme::ClearSelection(*image, ThemeOriginalColor());
    }
    SetShown(PanelPriglochenie, false);
    SetShown(PanelRasformirovanie, false);
    SetShown(PanelVihod, false);
}

namespace {

void OpenSubTab(GroupsUi& window, const Ref<Button>& button, const Ref<Object>& panel) {
    // All tabs are reset and all panels hidden first, so that exactly the requested one ends up
    // marked and open.
    window.PanelExAll();
    if (Image* image = button ? button->Owner().Get<Image>() : nullptr)
        UiTheme::Select(*image, GroupsUi::ThemeSelectedTabColor());
    SetShown(panel, true);
}

}  // namespace

void GroupsUi::PanelPriglochenieEn() {
    OpenSubTab(*this, buttonPanelPriglochenie, PanelPriglochenie);
}

void GroupsUi::PanelRasformirovanieEn() {
    OpenSubTab(*this, buttonPanelRasformirovanie, PanelRasformirovanie);
}

void GroupsUi::PanelVihodEn() {
    OpenSubTab(*this, buttonPanelVihod, PanelVihod);
}

}  // namespace cinder
