/*
 * Asks for a player's profile by name, then spreads the one reply over the header, the action
 * buttons, the showcase and the doll. The name label in the header doubles as the window's state:
 * the buttons, the block replies and the test for the own profile read the shown player back from
 * it. A reply therefore writes the header before it works out the relation to the viewer. Clicks
 * only send requests or pass the work to other windows, and the buttons change when an answer or a
 * group update arrives. Questions that need a yes keep one waiting action, which runs after the
 * question has closed.
 */
#include "client/progression/profile/profile_ui.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "client/net/item_lookup.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/social_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/doll/doll.h"
#include "client/progression/battle_pass/battle_pass_ui.h"
#include "client/progression/profile/profile_entry_view.h"
#include "client/progression/profile/ui_information.h"
#include "client/progression/reputation/reputation_ui.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/kit/widgets/confirmation_box.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/player/profile.h"
#include "shared/protocol/messages/social/chat.h"

namespace cinder {
namespace {

/// The server's answer to a description that it took, word for word.
constexpr std::string_view kDescriptionUpdated = "Описание игрока успешно обновлено.";

JournalUI* Journal() {
    return JournalUI::Instance.Get();
}

// Without a journal the notice is dropped, as there is nowhere to show it.
void ShowJournalInformation(const NoticeText& text) {
    if (JournalUI* journal = Journal()) journal->PanelYvedJournalEn(text);
}

void HideJournalLoading() {
    if (JournalUI* journal = Journal()) journal->HideLoading();
}

/// The first text inside a button, its caption.
Label* CaptionOf(Object& button) {
    // Inactive children count too, because a button may already be hidden when its caption is
    // changed, as in `ConfigureProfileGroupButton`.
    return button.FindInChildren<Label>(Include::Inactive);
}

}  // namespace

// The string is the registered name and the pointer is the member behind it. A member can be
// renamed freely as long as its string stays the same.
void ProfileUi::Describe(TypeBuilder<ProfileUi>& type) {
    type.Field("panelProfile", &ProfileUi::panelProfile);
    type.Field("panelProfileInformation", &ProfileUi::panelProfileInformation);
    type.Field("panel_statistic_glav", &ProfileUi::panel_statistic_glav);
    type.Field("panel_statistic_1", &ProfileUi::panel_statistic_1);
    type.Field("panel_statistic_2", &ProfileUi::panel_statistic_2);
    type.Field("combatTabMark", &ProfileUi::combatTabMark);
    type.Field("activityTabMark", &ProfileUi::activityTabMark);
    type.Field("combatTemplate", &ProfileUi::combatTemplate);
    type.Field("activityTemplate", &ProfileUi::activityTemplate);
    type.Field("panel_description_new", &ProfileUi::panel_description_new);
    type.Field("text_description_new", &ProfileUi::text_description_new);
    type.Field("nameText", &ProfileUi::nameText);
    type.Field("levelText", &ProfileUi::levelText);
    type.Field("registrationText", &ProfileUi::registrationText);
    type.Field("playTimeText", &ProfileUi::playTimeText);
    type.Field("clanText", &ProfileUi::clanText);
    type.Field("descriptionText", &ProfileUi::descriptionText);
    type.Field("powerText", &ProfileUi::powerText);
    type.Field("button_statistic", &ProfileUi::button_statistic);
    type.Field("button_en_friend", &ProfileUi::button_en_friend);
    type.Field("button_ex_friend", &ProfileUi::button_ex_friend);
    type.Field("button_block", &ProfileUi::button_block);
    type.Field("button_unblock", &ProfileUi::button_unblock);
    type.Field("button_message", &ProfileUi::button_message);
    type.Field("button_report", &ProfileUi::button_report);
    type.Field("button_ex_clan", &ProfileUi::button_ex_clan);
    type.Field("button_up_privelegi", &ProfileUi::button_up_privelegi);
    type.Field("button_information", &ProfileUi::button_information);
    type.Field("button_description", &ProfileUi::button_description);
    type.Field("button_priglos_groop", &ProfileUi::button_priglos_groop);
    type.Field("button_priglos_clan", &ProfileUi::button_priglos_clan);
    // This field and the next are registered without the underscore that their members carry.
    type.Field("buttonLook", &ProfileUi::_buttonLook);
    type.Field("buttonReputation", &ProfileUi::_buttonReputation);
    type.Field("achievementBadges", &ProfileUi::achievementBadges);
    type.Field("recordBadges", &ProfileUi::recordBadges);
    type.Field("achievementColumn", &ProfileUi::achievementColumn);
    type.Field("recordColumn", &ProfileUi::recordColumn);
    type.Field("emptyShowcaseHint", &ProfileUi::emptyShowcaseHint);
    type.Field("doll", &ProfileUi::doll);
    type.Field("appearancePanel", &ProfileUi::appearancePanel);

    type.Method("ButtonPanelProfilInformationEn", &ProfileUi::ButtonPanelProfilInformationEn);
    type.Method("description_en", &ProfileUi::description_en);
    type.Method("description_ex", &ProfileUi::description_ex);
    type.Method("description_new", &ProfileUi::description_new);
    type.Method("Statistica", &ProfileUi::Statistica);
    type.Method("panel_bou_statistica", &ProfileUi::panel_bou_statistica);
    type.Method("panel_issledovanie_statistica", &ProfileUi::panel_issledovanie_statistica);
    type.Method("OnReportClick", &ProfileUi::OnReportClick);
    type.Method("OnBlockClick", &ProfileUi::OnBlockClick);
    type.Method("OnUnblockClick", &ProfileUi::OnUnblockClick);
    type.Method("OnMessageClick", &ProfileUi::OnMessageClick);
    type.Method("OnAddFriendClick", &ProfileUi::OnAddFriendClick);
    type.Method("OnRemoveFriendClick", &ProfileUi::OnRemoveFriendClick);
    type.Method("OnChangeClanRankClick", &ProfileUi::OnChangeClanRankClick);
    type.Method("InviteToClanFromProfile", &ProfileUi::InviteToClanFromProfile);
    type.Method("KickPlayerFromClanFromProfile", &ProfileUi::KickPlayerFromClanFromProfile);
    type.Method("HandleProfileGroupAction", &ProfileUi::HandleProfileGroupAction);
    type.Method("OpenReputation", &ProfileUi::OpenReputation);
    type.Method("OpenLookEditor", &ProfileUi::OpenLookEditor);
}

// Paired with the release in `OnDestroy`; other code reaches the window through `Instance` between
// the two.
void ProfileUi::OnCreate() {
    ClaimInstance(Instance, *this);
}

void ProfileUi::OnStart() {
    // The HUD holds the header's texts, by which other windows learn whose profile is shown.
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) {
        // Fills a slot only when the HUD has no label there, so a label that it already holds
        // stays in use and the window's own one is passed over.
        const auto lend = [](Ref<Label>& held, const Ref<Label>& own) {
            if (!held) held = own;
        };
        lend(hud->name_text_profil, nameText);
        lend(hud->lvl_text_profil, levelText);
        lend(hud->data_registratino_text_profil, registrationText);
        lend(hud->time_game_text_profil, playTimeText);
        lend(hud->clan_text_profil, clanText);
        lend(hud->opisanie_text_profil, descriptionText);
    }
    // Stands outside the HUD's branch: the doll is registered whether or not there is a HUD.
    RegisterProfileDoll();
}

void ProfileUi::OnEnable() {
    Listen(LocalizationManager::OnLanguageChanged(), [this] { RefreshTexts(); });
}

// Statistics are built again from the copy of the last document, and left alone when none has been
// shown yet.
void ProfileUi::RefreshTexts() {
    ApplyPinnedList(IsOwnProfileOpen());
    if (_shownStatistics) BindStatistics(*_shownStatistics);
}

void ProfileUi::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

// The HUD's label wins over the window's own. `SetHeader` writes the name through this method and
// `ShownName` reads it through the same one, so both meet the same label. Null when neither
// exists.
Label* ProfileUi::NameText() const {
    if (const MenuGameOnline* hud = MenuGameOnline::Instance.Get(); hud && hud->name_text_profil)
        return hud->name_text_profil.Get();
    return nameText.Get();
}

// No separate field keeps the name. Emptying the label is thus enough to leave the window without
// a player, and the actions that test for a blank name then do nothing.
std::string ProfileUi::ShownName() const {
    const Label* name = NameText();
    return name ? name->Text() : std::string();
}

bool ProfileUi::IsOwnProfileOpen() const {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const std::string name = ShownName();
    // The test for an empty name matters: with no profile loaded and no nickname set, two empty
    // strings would otherwise count as the own profile. The comparison is exact, so "anna" is not
    // "Anna".
    return registry && !name.empty() && name == registry->NickName();
}

// Requests

void ProfileUi::FetchPlayerInfo(std::string_view name) {
    if (!UIInformation::RequestPlayerInfo(name)) {
        // No reply will come to take the journal's loading overlay away.
        HideJournalLoading();
        return;
    }
    // Shown only once the request has gone out. `FetchPlayerInfo_1` takes the overlay away on both
    // of its paths, for a good reply and for a bad one.
    if (JournalUI* journal = Journal()) journal->ShowLoading();
}

void ProfileUi::description_new() {
    // The editor keeps its text after sending, because `description_new_1` reads it from there
    // when the answer comes.
    UIInformation::UpdateProfileDescription(TextOf(text_description_new));
}

// The profile's reply

void ProfileUi::FetchPlayerInfo_1(const std::string& info, bool canInviteToGroup, bool canKickFromGroup) {
    const std::optional<PlayerInfo> record = ProfileRules::ParseProfileInfo(info);
    // Three cases count as a failed load: text that does not parse, a record without a user, and a
    // user without a login. The last would leave the header without an identity.
    if (!record || !record->user || record->user->login.empty()) {
        // Clearing the name keeps the buttons from acting on the player shown before the failed
        // load.
        if (Label* name = NameText()) name->SetText("");
        HideJournalLoading();
        ShowJournalInformation(NoticeText::Of("profile.load_failed"));
        return;
    }
    JournalUI* journal = Journal();
    if (journal) {
        journal->ExPanelAll();
        journal->MarkProfileSelected();
    }
    const UserInfo& user = *record->user;
    // Has to come before `ShowRelation`, which calls `IsOwnProfileOpen` and so reads the name
    // written here. In the other order the buttons would be chosen for the previous player.
    SetHeader(user);
    HideStatisticRows();
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    ApplyPinned(*record, registry && user.login == registry->NickName());

    const int32_t power = ProfileRules::CalculateProfilePower(record, [](std::string_view itemName) {
        return PlayerClientRegistry::GetEquipmentPower(FindItem(itemName).get());
    });
    if (Label* power_ = powerText.Get()) {
        // With a label of its own, the power leaves the level's text alone.
        LocalizedText::Bind(*power_, "profile.power").SetArgs(power);
    } else if (Label* level = MenuGameOnline::Instance ? MenuGameOnline::Instance->lvl_text_profil.Get() : nullptr) {
        // Without a power label, the level's label takes both lines and this text replaces the one
        // that `SetHeader` bound. Level 12 with power 340 gives the level's line and the power's
        // line below it. The figures are captured by value, since the parsed record ends with this
        // call.
        LocalizedText::Show(*level, [levelText = user.level, power] {
            return L::T("common.level_label", levelText) + "\n" + L::T("profile.power", power);
        });
    }

    FillShownEquipment(ProfileRules::ReadAmmunition(info, *record));
    DrawProfileEquipment();
    ApplyProfileLook();

    // The journal opens here and not at the request, so the header and equipment are already
    // filled in when it appears. One that is open is left as it is.
    if (journal && !journal->IsOpen()) journal->ButtonJournalEn();
    SetShown(panelProfile, true);
    // Each loaded profile starts on the information panel, even if the statistics of the previous
    // player were open.
    SetShown(panel_statistic_glav, false);
    ShowRelation(*record, canInviteToGroup, canKickFromGroup);
    // Also empties the editor, so a draft does not carry over into the next profile.
    description_ex();
    HideJournalLoading();
    SetShown(panelProfileInformation, true);
}

void ProfileUi::SetHeader(const UserInfo& user) {
    MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    // Picks the HUD's label when it holds one and the window's own otherwise. The result may be
    // null, which is why each use below tests it and skips just that line of the header.
    const auto text = [&](Ref<Label> MenuGameOnline::* held, const Ref<Label>& own) -> Label* {
        if (hud && (hud->*held)) return (hud->*held).Get();
        return own.Get();
    };
    // The name is the player's own, never a text of ours to translate.
    if (Label* name = NameText()) name->SetText(user.login);
    if (Label* level = text(&MenuGameOnline::lvl_text_profil, levelText))
        LocalizedText::Bind(*level, "common.level_label").SetArgs(user.level);
    if (Label* registered = text(&MenuGameOnline::data_registratino_text_profil, registrationText))
        LocalizedText::Bind(*registered, "profile.registered_label").SetArgs(user.registration_date);
    if (Label* played = text(&MenuGameOnline::time_game_text_profil, playTimeText)) {
        const ProfileRules::PlayTime time = ProfileRules::SplitPlayTime(user.time_game);
        LocalizedText::Bind(*played, "profile.playtime_label").SetArgs(time.hours, time.minutes);
    }
    if (Label* clan = text(&MenuGameOnline::clan_text_profil, clanText)) {
        // A blank clan gets a text of its own, as the usual label would end in an empty name.
        if (IsBlank(user.clan)) {
            LocalizedText::Bind(*clan, "clan.profile_none");
        } else {
            LocalizedText::Bind(*clan, "profile.clan_label").SetArgs(user.clan);
        }
        // Called for a player without a clan as well: the label is reused from one profile to the
        // next, so the clan passed on must be the current one.
        Service<SocialOutlet>().MakeClanNameClickable(*clan, user.clan);
    }
    if (Label* description = text(&MenuGameOnline::opisanie_text_profil, descriptionText))
        LocalizedText::Bind(*description, "profile.description").SetArgs(user.description);
}

void ProfileUi::ShowRelation(const PlayerInfo& info, bool canInviteToGroup, bool canKickFromGroup) {
    const bool own = IsOwnProfileOpen();
    // A record without a user counts as clanless, which hides both buttons for clan membership
    // below.
    const bool clanless = !info.user || IsBlank(info.user->clan);
    // Used here for the caption and the stored action. The visibility that it sets is undone by
    // the next line and decided again below, so on the own profile the group button stays hidden.
    ConfigureProfileGroupButton(canInviteToGroup, canKickFromGroup);
    // Everything is hidden first and the fitting buttons are then switched on. A button that no
    // branch names stays hidden instead of lingering from the last profile.
    ex_button_profil();
    SetShown(panelProfileInformation, true);
    SetShown(button_statistic, true);
    if (own) {
        SetShown(button_description, true);
        SetShown(_buttonLook, true);
        SetShown(_buttonReputation, true);
    } else {
        SetShown(button_ex_friend, info.friends);
        SetShown(button_en_friend, !info.friends);
        SetShown(button_priglos_groop, canInviteToGroup || canKickFromGroup);
        // Needs both the viewer's right to invite and a target without a clan.
        SetShown(button_priglos_clan, info.can_invite_to_clan && clanless);
        ConfigureBlockButtons(info.blocked_by_me, info.blocked_me);
    }
    // The answers to blocking and unblocking are applied with this stored value, so it has to be
    // kept from the profile's reply.
    _blockedMe = info.blocked_me;
    _viewerClanRank = info.my_clan_rank;
    _targetClanRank = info.target_clan_rank;
    // The two clan rights are independent. For another player in a clan, a viewer who may change
    // ranks but not expel sees this button without the next one. On the own profile both are
    // hidden.
    SetShown(button_up_privelegi, !own && !clanless && info.can_change_clan_rank);
    SetShown(button_ex_clan, !own && !clanless && info.can_kick_from_clan);
}

// Views

void ProfileUi::ButtonPanelProfilInformationEn() {
    Service<SocialOutlet>().CloseAchievements();
    if (BattlePassUI* battlePass = BattlePassUI::Instance.Get()) battlePass->Close();
    SetShown(panel_statistic_glav, false);
    // Leaving for the information panel closes the description editor and discards its draft.
    description_ex();
    SetShown(panelProfileInformation, true);
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get())
        hud->ApplyProfilePreviewCombatPoseReliable(currentProfileHasMainWeapon);
}

void ProfileUi::ex_button_profil() {
    // Pointers are listed so that the references are not copied. A new action button that depends
    // on the shown player belongs in this list too, or it would stay visible from one profile to
    // the next.
    for (Ref<Object>* button :
         {&button_statistic, &button_en_friend, &button_ex_friend, &button_block, &button_unblock, &button_message,
          &button_report, &button_ex_clan, &button_up_privelegi, &button_description, &button_priglos_groop,
          &button_priglos_clan, &_buttonLook, &_buttonReputation}) {
        SetShown(*button, false);
    }
}

void ProfileUi::description_en() {
    Service<SocialOutlet>().CloseAchievements();
    if (BattlePassUI* battlePass = BattlePassUI::Instance.Get()) battlePass->Close();
    SetShown(panel_description_new, true);
}

void ProfileUi::description_ex() {
    SetShown(panel_description_new, false);
    // Every close throws the draft away, so whoever still needs the typed text must read it first.
    if (text_description_new) text_description_new->SetTextSilently("");
}

void ProfileUi::description_new_1(const std::string& info) {
    // Taken before `description_ex` empties the field. The reply holds only a message, so this is
    // the one source of the new description.
    const std::string typed = TextOf(text_description_new);
    description_ex();
    ShowJournalInformation(NoticeText::FromServer(info));
    // Any other answer is shown as a notice and leaves the header as it was. The comparison is
    // exact: a changed letter in the server's sentence would stop the header from being updated.
    if (info != kDescriptionUpdated || typed.empty()) return;
    MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    Label* description = hud && hud->opisanie_text_profil ? hud->opisanie_text_profil.Get() : descriptionText.Get();
    if (description) LocalizedText::Bind(*description, "profile.description").SetArgs(typed);
}

// Buttons

void ProfileUi::ConfigureProfileGroupButton(bool canInviteToGroup, bool canKickFromGroup) {
    // Stored before the test for the button, so `HandleProfileGroupAction` follows the latest
    // state even without one. If both flags are set, removal wins in the caption and in the action
    // alike.
    profileGroupActionKick = canKickFromGroup;
    if (!button_priglos_groop) return;
    button_priglos_groop->SetActive(canInviteToGroup || canKickFromGroup);
    if (Label* caption = CaptionOf(*button_priglos_groop))
        LocalizedText::Bind(*caption, canKickFromGroup ? "profile.kick_group" : "profile.invite_group");
}

void ProfileUi::FollowGroup(std::span<const std::string> members, bool viewerLeads) {
    const std::string shown = ShownName();
    if (IsBlank(shown) || IsOwnProfileOpen()) return;
    // Names are compared without regard to case or outer spaces, more loosely than in
    // `IsOwnProfileOpen`.
    const bool together = std::ranges::any_of(
        members, [&](const std::string& member) { return EqualsIgnoreCase(Trim(member), Trim(shown)); });
    // With members Anna and Boris and Boris shown, the leader gets the removal and anyone else
    // gets no button. With Vera shown, the leader may invite her. An empty list means no group
    // yet, so the viewer may invite without leading.
    ConfigureProfileGroupButton(!together && (members.empty() || viewerLeads), together && viewerLeads);
}

void ProfileUi::ConfigureBlockButtons(bool blockedByMe, bool blockedMe) {
    // With no block on either side, the block and message buttons show. If the viewer blocks him,
    // unblock replaces both. If only he blocks the viewer, none of the three shows. Reporting
    // stays available in all these cases.
    const bool free = !blockedByMe && !blockedMe;
    SetShown(button_block, free);
    SetShown(button_unblock, blockedByMe);
    SetShown(button_message, free);
    EnsureReportButton();
    // Tested after the call above, since the button may still be missing if it could not be made.
    if (button_report) {
        if (Label* caption = CaptionOf(*button_report)) LocalizedText::Bind(*caption, "report.button");
        button_report->SetActive(true);
    }
}

void ProfileUi::EnsureReportButton() {
    // Builds the button at most once, and not at all in a layout that has no block button.
    if (button_report || !button_block) return;
    Object* control = UiPrefabLibrary::Control("ProfileReport", Owner());
    if (!control) return;
    if (Button* button = control->Get<Button>()) {
        // Handlers that came with the control are dropped first, so one click opens one report.
        button->OnClick.Reset();
        button->OnClick.Subscribe(*this, [this] { OnReportClick(); });
    }
    if (Label* caption = CaptionOf(*control)) LocalizedText::Bind(*caption, "report.button");
    control->SetActive(true);
    // Keeping the reference is what stops the next call from building a second button, and it lets
    // `ex_button_profil` hide this one.
    button_report = control;
}

void ProfileUi::HideClanButtons() {
    for (const Ref<Object>& button : {button_ex_clan, button_up_privelegi}) {
        if (button) button->SetActive(false);
    }
}

void ProfileUi::OnReportClick() {
    if (const std::string name = ShownName(); !IsBlank(name)) Service<SocialOutlet>().OpenReport(name);
}

// Only sends the request. The buttons change in `OnBlockPlayerResponse`, so a refusal leaves them
// as they are.
void ProfileUi::OnBlockClick() {
    const std::string name = ShownName();
    if (IsBlank(name)) return;
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendBlockPlayer(name);
}

void ProfileUi::OnUnblockClick() {
    const std::string name = ShownName();
    if (IsBlank(name)) return;
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendUnblockPlayer(name);
}

void ProfileUi::OnMessageClick() {
    const std::string name = ShownName();
    if (IsBlank(name)) return;
    // The chat lies under the journal: it closes, so that he sees the conversation open and writes in it.
    if (JournalUI* journal = JournalUI::Instance.Get(); journal && journal->IsOpen()) journal->ButtonJournalEx();
    Service<SocialOutlet>().OpenConversationWith(name);
}

void ProfileUi::OnAddFriendClick() {
    Service<SocialOutlet>().AddFriendFromProfile();
}

void ProfileUi::OnRemoveFriendClick() {
    Service<SocialOutlet>().RemoveFriendFromProfile();
}

void ProfileUi::OnChangeClanRankClick() {
    Service<SocialOutlet>().ChangeClanRankFromProfile();
}

void ProfileUi::InviteToClanFromProfile() {
    Service<SocialOutlet>().InvitePlayerToClanFromProfile();
}

void ProfileUi::KickPlayerFromClanFromProfile() {
    const std::string name = ShownName();
    // Without a name there is nothing to put in the question, so the outlet gets the request
    // directly and no confirmation is asked.
    if (IsBlank(name)) {
        Service<SocialOutlet>().KickPlayerFromClanFromProfile();
        return;
    }
    // The kick goes to the player shown when the question was asked.
    ShowConfirm(NoticeText::Of("profile.kick_clan_confirm", name), [name] {
        // The journal is looked up again at the yes, because it may have gone while the question
        // was open.
        if (JournalUI* journal = Journal()) journal->ShowLoading();
        Service<SocialOutlet>().KickPlayerFromClan(name);
    });
}

void ProfileUi::HandleProfileGroupAction() {
    // The flag was set together with the caption, so the click does what the button says.
    if (profileGroupActionKick) {
        Service<SocialOutlet>().KickPlayerFromGroupFromProfile();
    } else {
        Service<SocialOutlet>().InvitePlayerToGroupFromProfile();
    }
}

void ProfileUi::OpenReputation() {
    ReputationUI::Open();
}

void ProfileUi::OnBlockPlayerResponse(const BlockPlayerResponseMsg& resp) {
    // The answer may come after another profile was opened: if Anna was blocked and Boris is now
    // shown, his buttons must not change. A code other than success is ignored too.
    if (resp.Code != "blocked_success" || !MenuGameOnline::Instance || ShownName() != resp.PlayerName) return;
    ConfigureBlockButtons(true, _blockedMe);
}

void ProfileUi::OnUnblockPlayerResponse(const UnblockPlayerResponseMsg& resp) {
    if (resp.Code != "unblocked_success" || !MenuGameOnline::Instance || ShownName() != resp.PlayerName) return;
    // Lifting the viewer's block does not lift the other's. If he still blocks the viewer, the
    // block and message buttons stay hidden.
    ConfigureBlockButtons(false, _blockedMe);
}

// The confirmation

void ProfileUi::ShowConfirm(const NoticeText& message, std::function<void()> onYes) {
    // The message is captured by value because its text is made when the box asks for it, not
    // here.
    ConfirmationBox::Ask(
        *this,
        {.titleKey = "profile.confirm_title",
         .text = [message] { return message.Make(); },
         .confirmKey = "profile.yes",
         .cancelKey = "profile.no"},
        [this] { OnConfirmYes(); }, [this] { HideConfirm(); });
    // Stored after the box has been asked for: should opening it dismiss an earlier question
    // through `HideConfirm`, an action stored sooner would be cleared with it. A new question
    // replaces the action of the one before.
    _confirmOnYes = std::move(onYes);
}

void ProfileUi::HideConfirm() {
    ConfirmationBox::CloseFor(*this);
    // Dropping the action also frees what it captured, and a late yes then finds nothing to run.
    _confirmOnYes = {};
}

void ProfileUi::OnConfirmYes() {
    // Moved out first, because `HideConfirm` clears the field.
    std::function<void()> action = std::move(_confirmOnYes);
    HideConfirm();
    // Runs last, so an action may ask a question of its own without having it closed here. The
    // test is needed because calling an empty `std::function` throws.
    if (action) action();
}

bool ProfileUi::IsConfirmShown() const {
    // The box itself is asked, not `_confirmOnYes`, which may be empty while a question is open.
    return ConfirmationBox::IsOpenFor(*this);
}

}  // namespace cinder
