/*
 * Runs the clan section's window: it registers the authored parts and handlers by name, switches
 * the page's sub-panels, asks the server for a clan's card and writes the reply into the labels.
 * ClanInfo notes the requested name before it sends, and ClanInfo_1 drops a card that belongs to
 * another clan. The viewer's role, taken from the card or later from the roster's summary, goes
 * through ApplyClanButtonsByRole, which sets the buttons for either window layout. Panel flags are
 * the section's state, so RefreshSection has to run after they change.
 */
#include "client/social/clans/clans_ui.h"

#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/kit/widgets/confirmation_box.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "client/social/clans/clan_buffs_ui.h"
#include "client/social/clans/clan_roster_view.h"
#include "client/social/clans/clan_rules.h"
#include "client/social/clans/clan_teleport_ui.h"
#include "client/social/clans/clan_territory_ui.h"
#include "client/social/clans/clans_ui_parts.h"
#include "client/social/groups/groups_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout_group.h"
#include "shared/catalogs/progression/clan_ranks.h"
#include "shared/protocol/messages/social/clan.h"

namespace cinder {
namespace {

constexpr float kCopiedButtonGap = 8;
constexpr std::string_view kInviteStack = "ClanInviteStack";
constexpr std::string_view kInviteItem = "ClanInviteItem";

}  // namespace

void ClansUI::Describe(TypeBuilder<ClansUI>& type) {
// The member's identifier becomes its registered name, so renaming a member also changes the name
// that authored data has to use.
#define CLAN_FIELD(name) type.Field(#name, &ClansUI::name)
    CLAN_FIELD(panel_clans);
    CLAN_FIELD(panel_reiting);
    CLAN_FIELD(panel_my_clan);
    CLAN_FIELD(panel_create_clan);
    CLAN_FIELD(panel_spisok_clan);
    CLAN_FIELD(noClanHint);
    CLAN_FIELD(clanListButton);
    CLAN_FIELD(clanCreateButton);
    CLAN_FIELD(panel_info_clan);
    CLAN_FIELD(panel_clan_player);
    CLAN_FIELD(panel_clan_delet);
    CLAN_FIELD(panel_clan_mission);
    CLAN_FIELD(panel_clan_research);
    CLAN_FIELD(panel_clan_donations);
    CLAN_FIELD(panel_clan_settings);
    CLAN_FIELD(panel_privilege);
    CLAN_FIELD(clanTerritorySummary);
    CLAN_FIELD(clanParticipation);
    CLAN_FIELD(btnClanInfo);
    CLAN_FIELD(btnClanMembers);
    CLAN_FIELD(btnClanDonate);
    CLAN_FIELD(btnClanResearch);
    CLAN_FIELD(btnClanBuffs);
    CLAN_FIELD(btnClanTerritory);
    CLAN_FIELD(btnClanSettings);
    CLAN_FIELD(btnClanJoin);
    CLAN_FIELD(btnClanLeave);
    CLAN_FIELD(clanParticipationButton);
    CLAN_FIELD(clanTerritoryTab);
    CLAN_FIELD(button_clan_lider);
    CLAN_FIELD(button_clan_player);
    CLAN_FIELD(button_clan_posetitel);
    CLAN_FIELD(name_text_clan);
    CLAN_FIELD(lider_text_clan);
    CLAN_FIELD(data_registratino_text_clan);
    CLAN_FIELD(lvl_text_clan);
    CLAN_FIELD(col_player_text_clan);
    CLAN_FIELD(col_gold_text_clan);
    CLAN_FIELD(ochkiTextClan);
    CLAN_FIELD(missionsTextClan);
    CLAN_FIELD(clanLevelBadge);
    CLAN_FIELD(clanExperienceFill);
    CLAN_FIELD(clanTransferWarningPanel);
    CLAN_FIELD(clanTransferWarningText);
    CLAN_FIELD(panelInformationClanAll);
    CLAN_FIELD(panelInformationClan);
    CLAN_FIELD(text_information_clan);
    CLAN_FIELD(button_info_clan);
    CLAN_FIELD(roster);
    CLAN_FIELD(clanNameInputField);
    CLAN_FIELD(information_create_clan);
    CLAN_FIELD(buttonParent2);
    CLAN_FIELD(buttonPrefabClanList);
    CLAN_FIELD(name_clan_delet);
    CLAN_FIELD(panel_clan_application_player);
    CLAN_FIELD(panel_delete_clan);
    CLAN_FIELD(buttonDinamickPrefabMassageClan);
    CLAN_FIELD(buttonDinamickParentMassageClan);
    CLAN_FIELD(buttonPrefabMassageClan);
    CLAN_FIELD(buttonParentMassageClan);
    CLAN_FIELD(donations_clan);
    CLAN_FIELD(ButtonNavokHealch);
    CLAN_FIELD(ButtonNavokDamag);
    CLAN_FIELD(ButtonNavokRegen);
    CLAN_FIELD(ButtonNavokPlayer);
    CLAN_FIELD(name_navok_clan);
    CLAN_FIELD(opisanie_navok_clan);
    CLAN_FIELD(button_navok_clan_up);
    CLAN_FIELD(mission_clan_panel);
    CLAN_FIELD(mission_prefab_clan);
    CLAN_FIELD(profileRankButtons);
    CLAN_FIELD(name_player_sptsok);
    CLAN_FIELD(buttonParent4);
    CLAN_FIELD(buttonPrefab4);
    CLAN_FIELD(buttonPrefab5);
    CLAN_FIELD(buttonPrefab6);
#undef CLAN_FIELD
#define CLAN_METHOD(name) type.Method(#name, &ClansUI::name)
    CLAN_METHOD(panel_infor_clan);
    CLAN_METHOD(ShowClanTerritory);
    CLAN_METHOD(ShowClanParticipation);
    CLAN_METHOD(PanelDonationsEn);
    CLAN_METHOD(panel_settings_clan);
    CLAN_METHOD(clans_create);
    CLAN_METHOD(ClanCreat);
    CLAN_METHOD(panel_delet_clan);
    CLAN_METHOD(DeleteClan);
    CLAN_METHOD(JoinClan);
    CLAN_METHOD(leave_the_clan_podtver);
    CLAN_METHOD(panel_info_clan_ex);
    CLAN_METHOD(leave_the_clan);
    CLAN_METHOD(clans_spisok);
    CLAN_METHOD(clan_donations);
    CLAN_METHOD(clan_donations_1);
    CLAN_METHOD(clan_donations_ex);
    CLAN_METHOD(panel_information_ex);
    CLAN_METHOD(panel_research_clan_en);
    CLAN_METHOD(vibor_navok_healch_clan);
    CLAN_METHOD(vibor_navok_damag_clan);
    CLAN_METHOD(vibor_navok_regen_clan);
    CLAN_METHOD(vibor_navok_player_max_clan);
    CLAN_METHOD(Panel_yved_navok_up);
    CLAN_METHOD(up_navok_clan_en);
    CLAN_METHOD(up_navok_clan_ex);
    CLAN_METHOD(panel_mission_clan);
    CLAN_METHOD(panel_privilege_en);
    CLAN_METHOD(panel_privilege_ex);
    CLAN_METHOD(ShowRanksHelp);
    CLAN_METHOD(ClanReitingMembers);
    // The first letter is the Cyrillic one; typed with a Latin C, this would name a member that
    // doesn't exist.
    CLAN_METHOD(СlansReitingDonations);
    CLAN_METHOD(ClanReitingEx);
    CLAN_METHOD(GetRequestsPlayersClan);
#undef CLAN_METHOD
    type.Method("assign_privilege", &ClansUI::assign_privilege);
}

std::string_view ClansUI::RankLocKey(std::string_view code) {
    return ClanRules::RankLocKey(code);
}

void ClansUI::SetActiveSafe(Object* object, bool shown) {
    if (object && object->IsActiveSelf() != shown) object->SetActive(shown);
}

Button* ClansUI::FindChildButton(const Object* root, std::string_view name) {
    if (!root) return nullptr;
    Button* found = nullptr;
    // An object with the right name but no button doesn't end the search, so a caption or frame
    // that shares the name can't hide the real button.
    root->VisitTree(Include::Inactive, [&](const Object& object) {
        if (object.Name() != name) return false;
        found = object.Get<Button>();
        return found != nullptr;
    });
    return found;
}

void ClansUI::OnCreate() {
    // A section that fails to claim the instance stops here and hooks nothing.
    if (!ClaimInstance(Instance, *this)) return;
    HookBuffsButton();
    if (!roster) EnsureRanksHelp();
}

// Looked up on demand and kept: once the parent is set, later calls return at once. A missing
// control is an accepted case, which leaves the parent unset so that the next call searches again.
void ClansUI::FindHudInviteStack() {
    if (buttonDinamickParentMassageClan) return;
    // The HUD's stack of invitations lies in another piece of the location's interface.
    try {
        if (Object* stack = UiPrefabLibrary::Control(kInviteStack, Owner())) {
            buttonDinamickParentMassageClan = *stack;
            if (Object* item = stack->Find(kInviteItem)) buttonDinamickPrefabMassageClan = *item;
        }
    } catch (const MissingPart&) {
    }
}

// Either pointer may be null even when the group window exists, and the result still counts as
// true if one of them is set, so a caller has to check the one it uses.
ClansUI::InviteTemplate ClansUI::GroupInviteTemplate() {
    const GroupsUi* groups = GroupsUi::Instance.Get();
    if (!groups) return {};
    return {.prefab = groups->buttonDinamickPrefabMassageGroop.Get(),
            .parent = groups->buttonDinamickParentMassage.Get()};
}

void ClansUI::OnDestroy() {
    // Invitations can hang under objects outside this section, such as the HUD's stack, so they
    // are destroyed here by hand. An entry may already be gone, hence the check on each reference.
    for (auto* invites : {&_activeDynamicClanInvites, &_activePanelClanInvites}) {
        for (auto& [clan, item] : *invites) {
            if (item) item->Destroy();
        }
        invites->clear();
    }
}

// Tabs -----------------------------------------------------------------------------------------------------------

void ClansUI::SelectClanTab(const Object* selected) {
    // Passing null clears each mark, since missing tabs are skipped and no existing tab equals
    // null.
    for (const Ref<Object>& tab : {btnClanInfo, btnClanMembers, btnClanResearch, clanTerritoryTab}) {
        if (!tab) continue;
        if (Object* mark = tab->Find("Selected")) mark->SetActive(tab.Get() == selected);
    }
}

// The tab handlers below call this first and then show their own panel, which keeps one sub-panel
// open at a time. In the reverse order the panel just shown would be hidden again.
void ClansUI::panel_ex_clan() {
    SelectClanTab(nullptr);
    for (const Ref<Object>& panel :
         {panel_info_clan, panel_clan_player, panel_clan_delet, panel_clan_mission, panel_clan_research,
          panel_clan_donations, panel_clan_settings, panel_privilege, clanTerritorySummary, clanParticipation}) {
        SetActiveSafe(panel, false);
    }
}

void ClansUI::panel_infor_clan() {
    panel_ex_clan();
    SelectClanTab(btnClanInfo.Get());
    SetActiveSafe(panel_info_clan, true);
}

void ClansUI::ShowClanTerritory() {
    panel_ex_clan();
    SetActiveSafe(clanTerritorySummary, true);
    SelectClanTab(clanTerritoryTab.Get());
}

// No tab stays marked here, because participation has no entry among the tabs that SelectClanTab
// handles; donations and settings behave the same way.
void ClansUI::ShowClanParticipation() {
    panel_ex_clan();
    SetActiveSafe(clanParticipation, true);
}

void ClansUI::PanelDonationsEn() {
    panel_ex_clan();
    SetActiveSafe(panel_clan_donations, true);
}

void ClansUI::panel_settings_clan() {
    panel_ex_clan();
    SetActiveSafe(panel_clan_settings, true);
}

// The page -------------------------------------------------------------------------------------------------------

std::string ClansUI::ShownClanName() const {
    return name_text_clan ? name_text_clan->Text() : std::string();
}

// With a blank name all pages are hidden but the section itself is still shown, so RefreshSection
// brings up the hint for a player without a clan.
void ClansUI::ShowOwnClan(std::string_view ownClan) {
    const std::string name = Trim(ownClan);
    if (name.empty()) {
        SetActiveSafe(panel_my_clan, false);
        SetActiveSafe(panel_info_clan, false);
        SetActiveSafe(panel_spisok_clan, false);
        SetActiveSafe(panel_create_clan, false);
        ClanParts::HideLoading();
    } else {
        // Raised before the request goes out, because ClanInfo_1 takes it down when the reply
        // arrives, whether or not the card is accepted.
        ClanParts::ShowLoading();
        SetActiveSafe(panel_my_clan, true);
        ClanInfo(name);
        SetActiveSafe(panel_info_clan, true);
    }
    SetActiveSafe(panel_clans, true);
    RefreshSection();
}

void ClansUI::RefreshSection() {
    // Reads each panel's own flag and not its visibility on screen, so the result is right even
    // while a parent is hidden.
    const auto shown = [](const Ref<Object>& panel) { return panel && panel->IsActiveSelf(); };
    SetActiveSafe(noClanHint, !shown(panel_spisok_clan) && !shown(panel_create_clan) && !shown(panel_my_clan));
    // The two buttons read as the section's tabs: a clan's page chooses neither.
    const std::pair<const Ref<Image>*, bool> tabs[] = {{&clanListButton, shown(panel_spisok_clan)},
                                                       {&clanCreateButton, shown(panel_create_clan)}};
    for (const auto& [tab, chosen] : tabs) {
        if (Image* image = tab->Get()) {
            UiTheme::SetSelected(*image, chosen, JournalPalette::Selected(), JournalPalette::Button());
        }
    }
}

void ClansUI::CloseSection() {
    SetActiveSafe(panel_reiting, false);
    SetActiveSafe(panel_clans, false);
    SetActiveSafe(panelInformationClanAll, false);
}

// Goes through the journal when there is one, so that the journal's own tab state follows;
// otherwise the section opens directly on the clan name from the registry.
void ClansUI::OpenJournalClanTab() {
    if (JournalUI* journal = JournalUI::Instance.Get()) {
        journal->OpenTab(JournalTab::Clans);
    } else {
        ShowOwnClan(ClanParts::RegistryClanName());
    }
}

void ClansUI::ClanInfo(std::string_view name) {
    SetActiveSafe(panel_spisok_clan, false);
    SetActiveSafe(panel_create_clan, false);
    ClanParts::HideJournalNeighbours();
    SetActiveSafe(panel_reiting, false);
    SetActiveSafe(panel_clans, true);
    SetActiveSafe(panel_my_clan, true);
    panel_infor_clan();
    const std::string trimmed = Trim(name);
    // Set before sending, as the reply is checked against it. For a blank name it holds an empty
    // text and not "no request", so a late card with a name is dropped instead of filling a closed
    // page.
    requestedClan = trimmed;
    RefreshSection();
    if (trimmed.empty()) {
        SetActiveSafe(panel_my_clan, false);
        SetActiveSafe(panel_info_clan, false);
        ClanParts::HideLoading();
        // The refresh above still saw the page as shown, so the hint has to be worked out again
        // now that it is hidden.
        RefreshSection();
        return;
    }
    if (TcpGameClient* client = TcpGameClient::Connected()) client->Send(ClanInfoMsg{.Name = trimmed});
}

void ClansUI::OnClanInfoResponse(const ClanInfoResponse& reply) {
    ClanInfo_1(reply.Info);
}

void ClansUI::ClanInfo_1(std::string_view text) {
    const std::optional<ClanRules::ClanCard> card = ClanRules::ParseClanCard(text);
    // Without any request so far, a card of any clan is accepted. Letter case is ignored, so a
    // request for "wolves" takes the card of "Wolves".
    if (!card || (requestedClan && !EqualsIgnoreCase(*requestedClan, card->name))) {
        Log::Info("Клан не найден");
        ClanParts::HideLoading();
        return;
    }
    // Has to run before the name label is rewritten below, because ShownClanName reads that label
    // to tell which clan was on the page. With a roster, a fresh card of the same clan leaves the
    // members panel open; without one the panel closes on every card.
    if (!roster || ShownClanName() != card->name) SetActiveSafe(panel_clan_player, false);
    SetActiveSafe(panel_clan_delet, false);
    SetActiveSafe(panel_clan_mission, false);
    SetActiveSafe(panel_clan_research, false);

    ClanParts::SetPlain(name_text_clan, card->name);
    ClanParts::Say(lider_text_clan, "clan.leader_label", card->leader);
    ClanParts::Say(data_registratino_text_clan, "clan.created_label", card->created);
    // With both a badge and a bar, the level goes to the badge and the experience to its own
    // label. If either is missing, one label carries the level and both experience numbers.
    if (clanLevelBadge && clanExperienceFill) {
        ClanParts::Say(clanLevelBadge, "clan.card.level", card->level);
        ClanParts::Say(lvl_text_clan, "clan.card.xp", card->experience, card->experienceNeeded);
        // The bar is filled by moving its right anchor: a fraction of 0.25 puts the right edge at
        // a quarter of the parent's width.
        if (auto* fill = clanExperienceFill->Get<UiRect>()) {
            Vec2 max = fill->AnchorMax();
            max.x = card->ExperienceFraction();
            max.y = 1;
            fill->SetAnchorMax(max);
        }
    } else {
        ClanParts::Say(lvl_text_clan, "clan.level_label", card->level, card->experience, card->experienceNeeded);
    }
    ClanParts::Say(col_player_text_clan, "clan.members_count_label", card->members, card->capacity);
    WriteTreasuryText(card->gold);
    ClanParts::Say(ochkiTextClan, "clan.capture_points_label", card->capturePoints);
    ClanParts::Say(missionsTextClan, "clan.missions_done_label", card->missionsDone);

    // The twelfth field is read by index 11 only when the card counted at least twelve fields, so
    // a shorter reply logs a placeholder.
    Log::Info("[ClanInfo] полей={0} 12-е='{1}' raw='{2}'", card->fieldCount,
              card->fieldCount >= 12 ? Split(text, ';')[11] : std::string("<нет>"), text);
    ApplyClanTransferWarning(card->transferSeconds);

    // Anyone whose registry names another clan, or who has no registry yet, is a visitor. In the
    // same clan, a nickname equal to the card's leader gives 2 and any other gives 1. Both
    // comparisons are exact, unlike the one for the requested name.
    int role = 0;
    if (const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
        registry && registry->clan_name == card->name) {
        role = registry->nickName == card->leader ? 2 : 1;
    }
    // Kept because ApplyRosterSummary is told the number of members but not the limit. A capacity
    // that isn't a number becomes 0.
    rosterCapacity = ParseInt(card->capacity).value_or(0);
    if (roster) roster->SetCapacity(rosterCapacity);
    ApplyClanButtonsByRole(role);
    ClanParts::HideLoading();
}

// The section reads the treasury back from this label, so a change to the form of the text affects
// that reading too. The function holds its own copy of the amount and doesn't depend on the
// caller's string.
void ClansUI::WriteTreasuryText(const std::string& amount) {
    if (!col_gold_text_clan) return;
    LocalizedText::Show(*col_gold_text_clan, [amount] { return L::T("clan.gold_label") + " " + amount; });
}

void ClansUI::ApplyClanTransferWarning(int32_t seconds) {
    SetActiveSafe(clanTransferWarningPanel, seconds > 0);
    if (!clanTransferWarningText) return;
    // Switched on in both cases, as the label also has something to say when no transfer is due.
    // With 0 seconds the warning panel is hidden, and a label outside it reports that the leader
    // is active.
    SetActiveSafe(&clanTransferWarningText->Owner(), true);
    if (seconds < 1) {
        ClanParts::Say(clanTransferWarningText, "clan.leader_active");
        return;
    }
    LocalizedText::Show(*clanTransferWarningText,
                        [seconds] { return L::T("clan.leader_transfer_warning", FormatTransferRemaining(seconds)); });
}

std::string ClansUI::FormatTransferRemaining(int64_t seconds) {
    const ClanRules::Duration left = ClanRules::TransferRemaining(seconds);
    if (left.key.empty()) return {};
    // A filled key must come with at least one argument, and any count other than one reads the
    // first two.
    return left.arguments.size() == 1 ? L::T(left.key, left.arguments[0])
                                      : L::T(left.key, left.arguments[0], left.arguments[1]);
}

// Role buttons ---------------------------------------------------------------------------------------------------

void ClansUI::HookBuffsButton() {
    // This runs at creation and again on role changes, so the flag keeps one press from opening
    // the panel several times. It is set only after a button was found, which lets a later call
    // succeed where an earlier one returned.
    if (_buffsButtonHooked || !btnClanBuffs) return;
    Button* button = btnClanBuffs->Get<Button>();
    if (!button) return;
    _buffsButtonHooked = true;
    button->OnClick.Subscribe(*this, [] { ClanBuffsUI::OpenPanel(); });
}

// Makes the territory button from a copy of the buffs button when the window has none, then hooks
// whichever button there is. The stored reference prevents a second copy, and the flag a second
// subscription.
void ClansUI::EnsureTerritoryButton() {
    if (!btnClanTerritory && btnClanBuffs) {
        Object* parent = btnClanBuffs->Parent();
        Object& copy = btnClanBuffs->Clone(parent);
        copy.SetName("btnClanTerritory");
        copy.SetSiblingIndex(btnClanBuffs->SiblingIndex() + 1);
        // A layout group places the copy by its sibling index. Without one it is set below the
        // source by hand: a source at y -100 with a height of 40 puts the copy at -100 - (40 + 8)
        // = -148.
        if (parent && !parent->Get<LayoutGroup>()) {
            const UiRect* source = btnClanBuffs->Get<UiRect>();
            if (UiRect* rect = copy.Get<UiRect>(); rect && source) {
                rect->SetAnchoredPosition(source->AnchoredPosition() - Vec2{0, source->Size().y + kCopiedButtonGap});
            }
        }
        // The copy brings the buffs button's localization along, which could write the old caption
        // back over the new one, so it is removed before the labels are set.
        for (LocalizedText* localized : copy.FindAllInChildren<LocalizedText>(Include::Inactive)) {
            localized->Destroy();
        }
        for (Label* label : copy.FindAllInChildren<Label>(Include::Inactive)) label->SetText(L::T("clan.terr_button"));
        // Drops the handlers that came with the copy, so that a press doesn't also do what the
        // buffs button does. This has to happen before the subscription below.
        if (Button* button = copy.Get<Button>()) button->OnClick.Reset();
        btnClanTerritory = copy;
    }
    if (_territoryButtonHooked || !btnClanTerritory) return;
    Button* button = btnClanTerritory->Get<Button>();
    if (!button) return;
    _territoryButtonHooked = true;
    button->OnClick.Subscribe(*this, [] { ClanTerritoryUI::OpenPanel(); });
}

Button* ClansUI::GetApplicationsButton() {
    // The search is made once, and a failure is remembered too, so the warning appears a single
    // time however often the role changes. The object is stored and its button fetched on each
    // call, which gives null once the object is gone.
    if (!_applicationsButtonSearched) {
        _applicationsButtonSearched = true;
        if (Button* found = FindChildButton(panel_clan_player.Get(), ApplicationsButtonName)) {
            _applicationsButton = found->Owner();
        } else {
            Log::Warning(
                "[ClansUI] Не найдена «Кнопка заявки в кладн» в панели участников — заявки посетителю не скрыты.");
        }
    }
    return _applicationsButton ? _applicationsButton->Get<Button>() : nullptr;
}

void ClansUI::ApplyClanButtonsByRole(int role) {
    // Recorded before the older layout's early return, so it is right in both layouts.
    _viewingAsVisitor = role == 0;
    const bool member = role == 1 || role == 2;
    // Any one of these buttons marks the newer layout, where they are switched one by one; the
    // older layout only has a group for each role. The territory button isn't part of the test, as
    // it may be a copy made further down.
    const bool newer = btnClanInfo || btnClanMembers || btnClanDonate || btnClanResearch || btnClanBuffs ||
                       btnClanSettings || btnClanJoin || btnClanLeave;
    if (!newer) {
        SetActiveSafe(button_clan_lider, role == 2);
        SetActiveSafe(button_clan_player, role == 1);
        SetActiveSafe(button_clan_posetitel, role == 0);
        return;
    }
    SetActiveSafe(btnClanInfo, true);
    SetActiveSafe(btnClanMembers, true);
    // This button belongs to the members tab without a roster; a visitor doesn't get to see it.
    if (!roster) {
        if (Button* applications = GetApplicationsButton()) SetActiveSafe(&applications->Owner(), member);
    }
    SetActiveSafe(btnClanDonate, member);
    SetActiveSafe(btnClanResearch, member);
    SetActiveSafe(btnClanBuffs, member);
    HookBuffsButton();
    // Comes before the next line, so that a button copied just now gets its visibility from the
    // role as well.
    EnsureTerritoryButton();
    SetActiveSafe(btnClanTerritory, member);
    SetActiveSafe(clanParticipationButton, role == 1);
    SetActiveSafe(clanTerritoryTab, member);
    SetActiveSafe(btnClanSettings, role == 2);
    SetActiveSafe(btnClanJoin, role == 0);
    // Leaving is offered to plain members only: the leader has the settings button instead, and a
    // visitor the one for joining.
    SetActiveSafe(btnClanLeave, role == 1);
    // In this layout the groups no longer express the role. They are all switched on so that a
    // hidden group can't hide a button that lies inside it.
    SetActiveSafe(button_clan_lider, true);
    SetActiveSafe(button_clan_player, true);
    SetActiveSafe(button_clan_posetitel, true);
}

// Updates the card from the roster without a new card request. The limit comes from the last card,
// so 7 members with a capacity of 20 pass 7 and 20 to the label, and before any card the limit is
// 0. Without a leader the old leader text stays.
void ClansUI::ApplyRosterSummary(int64_t count, const std::optional<std::string>& leader,
                                 const std::optional<std::string>& viewerRank) {
    ClanParts::Say(col_player_text_clan, "clan.members_count_label", count, rosterCapacity);
    if (leader) ClanParts::Say(lider_text_clan, "clan.leader_label", *leader);
    // Here the role follows the viewer's rank and not a comparison of names; no rank means a
    // visitor. It replaces the role that the card set.
    int role = 0;
    if (viewerRank) role = ClanRanks::IsLeader(*viewerRank) ? 2 : 1;
    ApplyClanButtonsByRole(role);
}

// The notice and the services' replies ----------------------------------------------------------------------------

void ClansUI::ShowClanNotice(const NoticeText& text) {
    // Both the overlay and the notice inside it are switched on, because each carries its own flag
    // and the inner one can't show under a hidden parent.
    SetActiveSafe(panelInformationClanAll, true);
    SetActiveSafe(panelInformationClan, true);
    CloseDonationQuestion();
    SetActiveSafe(button_info_clan, true);
    // The function owns a copy of the notice and builds the text when it is run, so the caller's
    // object needn't outlive this call.
    if (text_information_clan) LocalizedText::Show(*text_information_clan, [text] { return text.Make(); });
}

void ClansUI::OnClanSkillUpResponse(std::string_view info) {
    // The first matching prefix wins, so no prefix may be the beginning of a later one. Each
    // handler gets the whole reply, its prefix included.
    if (info.starts_with(ClanBuffsUI::ResponsePrefix)) return ClanBuffsUI::HandleServerResponse(info);
    if (info.starts_with(ClanTerritoryUI::ResponsePrefix)) return ClanTerritoryUI::HandleServerResponse(info);
    if (info.starts_with(ClanTeleportUI::ResponsePrefix)) return ClanTeleportUI::HandleServerResponse(info);
    up_navok_clan_en_1(info);
}

}  // namespace cinder
