// Ranks given from the profile, the ranks' help, and the member lists of a window without a roster.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "base/log.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/progression_outlet.h"
#include "client/progression/profile/profile_ui.h"
#include "client/shell/localization/l.h"
#include "client/social/clans/clan_roster_view.h"
#include "client/social/clans/clan_rules.h"
#include "client/social/clans/clans_ui.h"
#include "client/social/clans/clans_ui_parts.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/progression/clan_ranks.h"
#include "shared/protocol/messages/social/clan.h"

namespace cinder {
namespace {

constexpr std::string_view kRanksHelpName = "Справка должности клана";
constexpr std::string_view kRanksButtonName = "Кнопка должности";
// A whole reply that the server sends in place of a list of applicants. OnClanRequestsResponse
// compares it exactly, so it must stay letter for letter.
constexpr std::string_view kNotLeader = "Лидер клана не найден или у него нет привилегий Leader";
// The three rank buttons of the older rank panel.
constexpr std::string_view kLeaderButton = "Кнопка Лидер";
constexpr std::string_view kViceButton = "Кнопка заместитель";
constexpr std::string_view kRecruitButton = "Кнопка новобранец";
// Used both ways: each column keeps this distance from the middle, and rows keep it between them
// when their step cannot be read from the panel.
constexpr float kRankButtonGap = 8;
// The width of a column when the buttons' parent is missing or has no rectangle to measure.
constexpr float kFallbackColumnWidth = 280;
constexpr float kColumnMargin = 20;

void OpenProfile(const std::string& name) {
    Service<ProgressionOutlet>().ShowPlayerProfile(name);
}

std::string LocalizedRank(std::string_view code) {
    return L::T(ClanRules::RankLocKey(code));
}

}  // namespace

// Ranks ----------------------------------------------------------------------------------------------------------

void ClansUI::panel_privilege_en() {
    // Buttons are created before they are refreshed, because RefreshRankButtons only walks the map
    // that EnsureRankButtons fills. Creation happens once, but the refresh is needed at every
    // opening, as the shown profile may be a different one.
    panel_ex_clan();
    SetActiveSafe(panel_privilege, true);
    EnsureRankButtons();
    RefreshRankButtons();
}

void ClansUI::ChangeRankFromProfile() {
    // The journal's pages are hidden first and the clan page switched on before the rank panel,
    // which is opened last so that it comes up on a page already shown.
    ClanParts::HideJournalNeighbours();
    SetActiveSafe(panel_clans, true);
    SetActiveSafe(panel_my_clan, true);
    RefreshSection();
    panel_privilege_en();
}

void ClansUI::panel_privilege_ex() {
    SetActiveSafe(panel_privilege, false);
}

// Fills _rankButtons, from rank code to button, once; a filled map ends the call. A complete set
// in profileRankButtons is used as it is. Otherwise the older panel's three buttons are taken, the
// remaining ranks are cloned from the recruit's, and all are laid out in two columns.
void ClansUI::EnsureRankButtons() {
    if (!panel_privilege || !_rankButtons.empty()) return;
    // The set counts only if it has one button for each rank and none is unset. Pairing goes by
    // position, so the buttons must stand in the order of ClanRanks::All; a partial set is ignored
    // as a whole.
    const bool complete =
        profileRankButtons.size() == ClanRanks::All.size() &&
        std::ranges::all_of(profileRankButtons, [](const Ref<Object>& button) { return bool(button); });
    if (complete) {
        for (size_t index = 0; index < ClanRanks::All.size(); ++index) {
            _rankButtons.emplace(std::string(ClanRanks::All[index]), profileRankButtons[index]);
        }
        return;
    }
    Button* leader = FindChildButton(panel_privilege.Get(), kLeaderButton);
    Button* vice = FindChildButton(panel_privilege.Get(), kViceButton);
    Button* recruit = FindChildButton(panel_privilege.Get(), kRecruitButton);
    if (!leader || !vice || !recruit) {
        Log::Warning(
            "[ClansUI] В панели должностей не найдены кнопки Лидер/заместитель/новобранец — новые должности не "
            "добавлены.");
        // The map stays empty here, so the next opening of the panel searches again.
        return;
    }
    const UiRect* leaderRect = leader->Owner().Get<UiRect>();
    const UiRect* viceRect = vice->Owner().Get<UiRect>();
    // The leader's button gives the starting row and the size for the others. These values are
    // read before the loop, which moves and resizes the very buttons they come from.
    const float y0 = leaderRect ? leaderRect->AnchoredPosition().y : 0;
    const float height = leaderRect ? leaderRect->Size().y : 0;
    // The distance from one row to the next, negative when rows go down. With the leader at 100
    // and the vice at 40 it is -60.
    float step = (viceRect ? viceRect->AnchoredPosition().y : 0) - y0;
    // The two buttons may share a row or lack a rectangle, which gives a step near zero and would
    // stack all rows on each other. The height plus the gap is used then: a height of 50 gives
    // -58.
    if (std::abs(step) < 1) step = -(height + kRankButtonGap);
    Object* parent = recruit->Owner().Parent();
    const UiRect* parentRect = parent ? parent->Get<UiRect>() : nullptr;
    // Half of the parent less the margin: a parent 600 wide leaves 280 for a column. The buttons
    // keep the leader's width unless it is greater than this.
    const float column = parentRect ? parentRect->Size().x / 2 - kColumnMargin : kFallbackColumnWidth;
    const float width = std::min(leaderRect ? leaderRect->Size().x : column, column);
    for (size_t index = 0; index < ClanRanks::All.size(); ++index) {
        const std::string code(ClanRanks::All[index]);
        Object* button = nullptr;
        // The codes are compared exactly, "Vice_leade" included. A code spelled otherwise would
        // miss the panel's own button and receive a clone instead.
        if (code == "Leader") {
            button = &leader->Owner();
        } else if (code == "Vice_leade") {
            button = &vice->Owner();
        } else if (code == "Player") {
            button = &recruit->Owner();
        } else {
            button = &recruit->Owner().Clone(parent);
            button->SetName("Кнопка " + code);
            if (Button* copy = button->Get<Button>()) {
                // The clone brings along the recruit button's authored call to assign_privilege.
                // Left in place, one press would make that call as well as the one for the new
                // rank.
                std::erase_if(copy->OnClick.authored.list,
                              [](const AuthoredHandler& handler) { return handler.method == "assign_privilege"; });
                copy->OnClick.Subscribe(*button, [this, code] { assign_privilege(code); });
            }
        }
        _rankButtons.emplace(code, *button);
        SetClonedLabel(*button, ClanRules::RankLocKey(code));
        if (UiRect* rect = button->Get<UiRect>()) {
            // Even indexes go left and odd ones right, two to a row. With a width of 280 the
            // centres lie at -148 and 148. In the example above, index 3 falls in the right column
            // of row 1, at y = 100 - 60 = 40.
            const float side = index % 2 == 1 ? width / 2 + kRankButtonGap : -(width / 2 + kRankButtonGap);
            rect->SetSize({width, height});
            rect->SetAnchoredPosition({side, y0 + step * static_cast<float>(index / 2)});
        }
    }
}

// Puts a rank's name on a button that may still show the name of the button it was cloned from.
void ClansUI::SetClonedLabel(Object& root, std::string_view key) {
    // Both of the toolkit's text kinds are one here.
    Label* text = root.Get<Label>() ? root.Get<Label>() : root.FindInChildren<Label>(Include::Inactive);
    // Emptying comes first: it removes the inherited name and lets the last branch below recognise
    // a label that nothing has filled yet.
    if (text) text->SetText("");
    // A LocalizedText, where there is one, is given the key and left to show it. Only without one
    // is the text translated here, once, at the time of this call.
    if (LocalizedText* localized = root.FindInChildren<LocalizedText>(Include::Inactive)) {
        localized->SetKey(key);
    } else if (text && text->Text().empty()) {
        text->SetText(L::T(key));
    }
}

// Enables the ranks that the viewer may give to the shown player, according to
// ClanRanks::CanAssign. The rank the target already holds is disabled.
void ClansUI::RefreshRankButtons() {
    const ProfileUi* profile = ProfileUi::Instance.Get();
    const std::string viewer = profile ? profile->ViewerClanRank() : std::string();
    const std::string target = profile ? profile->TargetClanRank() : std::string();
    for (const auto& [rank, object] : _rankButtons) {
        Button* button = object ? object->Get<Button>() : nullptr;
        if (!button) continue;
        // With the viewer's or the target's rank unknown there is nothing to judge by, so all
        // buttons stay enabled and the decision is left to the server's reply.
        const bool open =
            viewer.empty() || target.empty() || (rank != target && ClanRanks::CanAssign(viewer, target, rank));
        button->SetInteractable(open);
    }
}

// Asks for confirmation and sends only after a yes. Authored handlers refer to this method by its
// name as a string, as the filter in EnsureRankButtons shows, so the two must be renamed together.
void ClansUI::assign_privilege(std::string_view privilege) {
    if (!TcpGameClient::Connected()) return;
    const std::string name = ClanParts::ProfileShownName();
    ProfileUi* profile = ProfileUi::Instance.Get();
    if (!profile || IsBlank(name)) return SendAssignPrivilege(name, privilege);
    const std::string rank(privilege);
    // The code is normalized before the comparison, so that other forms of the leader's code also
    // get the separate question. The rank's name is passed as a function, so it is translated when
    // the question is displayed and not when it is composed.
    const NoticeText question =
        ClanRanks::Normalize(rank) == "Leader"
            ? NoticeText::Of("clan.assign_leader_confirm", name)
            : NoticeText::Of("clan.assign_rank_confirm", name, [rank] { return LocalizedRank(rank); });
    // Name and rank are copied into the handler, so the request concerns the player named in the
    // question even if another profile has been opened by the time of the answer.
    profile->ShowConfirm(question, [this, name, rank] { SendAssignPrivilege(name, rank); });
}

void ClansUI::SendAssignPrivilege(std::string_view playerName, std::string_view privilege) {
    if (TcpGameClient* client = TcpGameClient::Connected())
        client->Send(ClanPrivilegeMsg{.NamePlayer = std::string(playerName), .Privilege = std::string(privilege)});
}

// Handles acceptance and refusal alike: the reply's text goes to the log, the HUD and the clan's
// information box, and a roster is told in either case.
void ClansUI::OnClanPrivilegeResponse(const ClanPrivilegeResponse& reply) {
    if (roster) roster->AfterRankChange();
    Log::Info("[ClansUI] {}", reply.Info);
    ClanParts::HudNotification(NoticeText::FromServer(reply.Info));
    if (text_information_clan) {
        LocalizedText::ShowFromServer(*text_information_clan, reply.Info);
    }
    // The outer panel holds the information box and the ranks' help, so both levels have to be
    // switched on for the text to be seen.
    SetActiveSafe(panelInformationClanAll, true);
    SetActiveSafe(panelInformationClan, true);
    CloseDonationQuestion();
}

// Builds the ranks' help once, from clones of the information box and the applications button. A
// set _ranksHelpPanel marks it as built.
void ClansUI::EnsureRanksHelp() {
    if (_ranksHelpPanel || !panel_clan_player || !panelInformationClan) return;
    // Looked up before anything is cloned, so that a failed search leaves nothing half built and a
    // later call can try again.
    Button* applications = FindChildButton(panel_clan_player.Get(), ApplicationsButtonName);
    if (!applications) {
        Log::Warning(
            "[ClansUI] В панели «Участники» не найдена «Кнопка заявки в кладн» — кнопка «Должности» не добавлена.");
        return;
    }
    Object& help = panelInformationClan->Clone(panelInformationClan->Parent());
    help.SetName(std::string(kRanksHelpName));
    help.SetActive(false);
    _ranksHelpPanel = help;
    // The parts are found by the names they have in the information box. A part that is missing is
    // skipped, and the rest of the panel is still set up.
    if (Object* frame = help.Find("Панель")) {
        if (UiRect* rect = frame->Get<UiRect>()) rect->SetSize({760, 560});
        if (Object* text = frame->Find("Текстовое уведомление")) {
            if (UiRect* rect = text->Get<UiRect>()) {
                rect->SetAnchoredPosition({0, 25});
                rect->SetSize({710, 470});
            }
            if (Label* label = text->Get<Label>()) {
                label->SetFontSize(22);
                label->SetRichText(true);
                LocalizedText::Bind(*label, "clan.ranks_help_text");
            }
        }
        if (Object* next = frame->Find("Кнопка далее")) {
            if (UiRect* rect = next->Get<UiRect>()) rect->SetAnchoredPosition({0, -245});
            if (Button* button = next->Get<Button>()) {
                // Added to whatever the cloned button already does. The help has to hide itself,
                // or it would still be active the next time the shared information box is opened.
                button->OnClick.Subscribe(help, [this] { SetActiveSafe(_ranksHelpPanel, false); });
            }
        }
    }
    Object& copy = applications->Owner().Clone(applications->Owner().Parent());
    copy.SetName(std::string(kRanksButtonName));
    if (Button* button = copy.Get<Button>()) {
        // The copy would otherwise also ask the server for applications each time the help is
        // opened.
        std::erase_if(button->OnClick.authored.list,
                      [](const AuthoredHandler& handler) { return handler.method == "GetRequestsPlayersClan"; });
        button->OnClick.Subscribe(copy, [this] { ShowRanksHelp(); });
    }
    if (Label* label = copy.FindInChildren<Label>(Include::Inactive)) {
        LocalizedText::Bind(*label, "clan.ranks_help_button");
    }
}

void ClansUI::ShowRanksHelp() {
    EnsureRanksHelp();
    // EnsureRanksHelp may have given up for want of a panel or button; in that case the
    // information box is left untouched.
    if (!_ranksHelpPanel || !panelInformationClanAll) return;
    // Both lie in the same outer panel, so the ordinary box is hidden before the help takes its
    // place.
    SetActiveSafe(panelInformationClan, false);
    SetActiveSafe(_ranksHelpPanel, true);
    SetActiveSafe(panelInformationClanAll, true);
}

// The lists without a roster --------------------------------------------------------------------------------------

void ClansUI::ClearListRows() {
    // Removes the rows of whichever list was shown last. The three templates are spared because
    // they may lie under the same parent and later rows are cloned from them. The loop counts down
    // for the same reason as in the list of clans.
    if (!buttonParent4) return;
    for (int index = buttonParent4->ChildCount() - 1; index >= 0; --index) {
        Object& child = buttonParent4->Child(index);
        if (&child != buttonPrefab4.Get() && &child != buttonPrefab5.Get() && &child != buttonPrefab6.Get())
            child.Destroy();
    }
}

// Takes a function rather than a finished string, so that ranks and phrases are translated when
// the label asks for its text. What the function captures must be held by value, because the row
// outlives the loop that adds it.
Object& ClansUI::AddListRow(Object& prefab, std::function<std::string()> text) {
    Object& row = prefab.Clone(buttonParent4.Get());
    row.SetName("Row");
    row.SetActive(true);
    Label* label = row.Get<Label>();
    if (!label) label = row.FindInChildren<Label>(Include::Inactive);
    if (label) LocalizedText::Show(*label, std::move(text));
    return row;
}

void ClansUI::OpenListTab(std::string_view titleKey, MessageId request) {
    ClanParts::Say(name_player_sptsok, titleKey);
    // Rows of the previous list go at once, so that they do not stand under the new title until
    // the reply comes.
    ClearListRows();
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    const std::string clan = ShownClanName();
    // The three conditions exclude each other, so at most one request is sent. A new kind of list
    // needs its own line here, or its panel would open without any data being asked for.
    if (request == MessageId::ClanMembersMsg) client->Send(ClanMembersMsg{.Name = clan});
    if (request == MessageId::ClanDonationsListMsg) client->Send(ClanDonationsListMsg{.Name = clan});
    if (request == MessageId::ClanExpListMsg) client->Send(ClanExpListMsg{.Name = clan});
    panel_ex_clan();
    SetActiveSafe(panel_clan_player, true);
    SelectClanTab(btnClanMembers.Get());
}

void ClansUI::ClanReitingMembers() {
    // With a roster, that view takes over the list and its data. Without one, the plain list is
    // opened and OnClanMembersResponse fills it.
    if (roster) {
        panel_ex_clan();
        SetActiveSafe(panel_clan_player, true);
        SelectClanTab(btnClanMembers.Get());
        roster->Open(ShownClanName(), rosterCapacity);
        return;
    }
    OpenListTab("clan.members_title", MessageId::ClanMembersMsg);
}

// The first letter of this method's name is a Cyrillic С, so a search typed with the Latin letter
// does not find it.
void ClansUI::СlansReitingDonations() {
    OpenListTab("clan.members_by_donation_title", MessageId::ClanDonationsListMsg);
}

void ClansUI::ClanReitingEx() {
    OpenListTab("clan.members_by_capture_title", MessageId::ClanExpListMsg);
}

void ClansUI::GetRequestsPlayersClan() {
    // Someone looking at a clan as a visitor has no applications to handle, so the title stays
    // unchanged and nothing is asked for.
    if (_viewingAsVisitor) return;
    ClanParts::Say(name_player_sptsok, "clan.requests_title");
    if (TcpGameClient* client = TcpGameClient::Connected()) client->Send(ClanRequestsMsg{});
}

// Entries are parted by "|" and their fields by commas: name, rank code and, optionally, when last
// seen. "Fox,Player|Owl,Leader,today" yields two members, of whom only Owl's row carries the third
// field. A roster receives the reply unparsed.
void ClansUI::OnClanMembersResponse(std::string_view info) {
    if (roster) return roster->Receive(ClanRosterView::Feed::Members, info);
    ClearListRows();
    SetActiveSafe(panel_clan_player, true);
    SelectClanTab(btnClanMembers.Get());
    // An empty clan is reported by a sentence and not by an empty reply, so it has to be caught
    // before the text is split into entries.
    if (info == ClanRules::kNoMembers) {
        Log::Info("{}", ClanRules::kNoMembers);
        return;
    }
    if (!buttonPrefab4) return;
    std::vector<std::vector<std::string>> entries;
    for (const std::string& entry : Split(info, '|')) entries.push_back(Split(entry, ','));
    // Highest rank first. The sort is stable, so members of equal rank keep the server's order.
    // Entries too short to hold a rank count as 0 here and are skipped when the rows are made.
    std::ranges::stable_sort(entries, std::greater{}, [](const std::vector<std::string>& fields) {
        return fields.size() < 2 ? 0 : ClanRanks::Level(fields[1]);
    });
    for (const std::vector<std::string>& fields : entries) {
        if (fields.size() < 2) continue;
        const std::string name = fields[0];
        const std::string code = fields[1];
        // A missing or blank third field gives the shorter row without the time.
        const std::string seen = fields.size() > 2 ? Trim(fields[2]) : std::string();
        // The code is kept and translated inside the function, so that the rank's name follows the
        // language in use when the text is built.
        Object& row = AddListRow(*buttonPrefab4, [name, code, seen] {
            const std::string rank = LocalizedRank(code);
            return seen.empty() ? L::T("clan.member_row", rank, name)
                                : L::T("clan.member_row_with_last_seen", rank, name, seen);
        });
        if (Button* button = row.Get<Button>()) button->OnClick.Subscribe(row, [name] { OpenProfile(name); });
    }
}

void ClansUI::OnClanDonationsListResponse(std::string_view info) {
    if (roster) return roster->Receive(ClanRosterView::Feed::Donations, info);
    Log::Info("[ClansUI] {}", info);
    ShowRecordRows(info, "clan.donated_label");
}

void ClansUI::OnClanExpListResponse(std::string_view info) {
    if (roster) return roster->Receive(ClanRosterView::Feed::Captures, info);
    ShowRecordRows(info, "clan.captured_label");
}

// Shared by the donation and capture lists, which differ only in the label's key. Unlike the
// member list, an empty reply is what stands for no members here.
void ClansUI::ShowRecordRows(std::string_view info, std::string_view labelKey) {
    // Each reply lists everybody: two asks before the first reply would otherwise list all twice.
    ClearListRows();
    if (info.empty()) {
        Log::Info("{}", ClanRules::kNoMembers);
        return;
    }
    if (!buttonPrefab6) return;
    for (const ClanRules::ListRecord& record : ClanRules::ParseRecords(info)) {
        Object& row = AddListRow(
            *buttonPrefab6, [record, key = std::string(labelKey)] { return L::T(key, record.name, record.value); });
        if (Button* button = row.Get<Button>())
            button->OnClick.Subscribe(row, [name = record.name] { OpenProfile(name); });
    }
}

// Fills the list of applicants from names parted by commas. The same reply can be a sentence
// instead, so those cases are sorted out before the split; otherwise the sentence itself would
// become rows of supposed players.
void ClansUI::OnClanRequestsResponse(std::string_view info) {
    if (roster) return roster->Receive(ClanRosterView::Feed::Requests, info);
    // Cleared and opened before the reply is judged, so that a refusal shows an empty list and not
    // the applicants of an earlier reply.
    ClearListRows();
    SetActiveSafe(panel_clan_application_player, true);
    SetActiveSafe(panel_clan_player, true);
    SetActiveSafe(panel_clan_delet, false);
    if (info == ClanRules::kNoApplications) {
        Log::Info("{}", ClanRules::kNoApplications);
        return;
    }
    if (info == kNotLeader) {
        Log::Info("Вы не лидер клана");
        return;
    }
    // Every refusal that the roster knows lists nobody, not only the one for a member who is no leader.
    if (ClanRules::IsApplicationsRefusal(info) || ClanRules::IsApplicationsError(info)) {
        Log::Info("[ClansUI] {}", info);
        return;
    }
    if (info.empty() || !buttonPrefab5) return;
    for (const std::string& name : Split(info, ',')) {
        Object& row = AddListRow(*buttonPrefab5, [name] { return name; });
        if (Button* button = row.Get<Button>()) button->OnClick.Subscribe(row, [name] { OpenProfile(name); });
        // Looked up by the exact name the object has in the row's template. A row without it still
        // lists the player, only without this action.
        if (Object* accept = row.Find("Кнокпа принять")) {
            if (Button* button = accept->Get<Button>()) {
                // The name is copied but the row is held by reference. AcceptPlayerClan destroys
                // that row, so nothing may use it after the call.
                button->OnClick.Subscribe(row, [this, name, &row] { AcceptPlayerClan(name, row); });
            }
        }
        if (Object* reject = row.Find("Кнокпа отклонить")) {
            if (Button* button = reject->Get<Button>()) {
                button->OnClick.Subscribe(row, [this, name, &row] { RejectPlayerClan(name, row); });
            }
        }
    }
}

// The row goes at once, without waiting for the server. Sending comes first because name may refer
// to the copy inside this row's own click handler, which need not outlive the row.
void ClansUI::AcceptPlayerClan(const std::string& name, Object& row) {
    SendClanRequestResponse(name, true);
    row.Destroy();
}

void ClansUI::RejectPlayerClan(const std::string& name, Object& row) {
    SendClanRequestResponse(name, false);
    row.Destroy();
}

void ClansUI::SendClanRequestResponse(std::string_view name, bool accept) {
    // The decision names currentClanName, the player's own clan, and not the clan being shown.
    if (TcpGameClient* client = TcpGameClient::Connected()) {
        client->Send(
            ClanRequestDecisionMsg{.PlayerName = std::string(name), .Accept = accept, .ClanName = currentClanName});
    }
}

void ClansUI::OnClanRequestDecisionResponse(const ClanRequestDecisionResponse& reply) {
    Log::Info("[ClansUI] {}", reply.Name);
    // The clan page is asked for again after the decision, so that it reflects the server's state
    // and not a guess made on this side.
    ClanInfo(reply.Name);
}

}  // namespace cinder
