/*
 * Shows a clan's members, join requests and rank help on three pages, and lets a viewer with the
 * rights decide requests and assign ranks. Open resets the state and asks for the lists; each
 * answer goes through Receive, which drops outdated ones, then Apply, which stores it, and Render,
 * which rebuilds the rows from the stored state. A generation number, raised on opening, disabling
 * and disconnecting, ties answers to the state they were asked for. What the viewer may do is
 * derived from his rank in the member list, so that list has to arrive before requests can be
 * read.
 */
#include "client/social/clans/clan_roster_view.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/progression/profile/profile_ui.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/social/clans/clan_rules.h"
#include "client/social/clans/clans_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/progression/clan_ranks.h"
#include "shared/protocol/messages/social/clan.h"

namespace cinder {
namespace {

constexpr std::string_view kNoMember = "—";

std::string T(std::string_view key) {
    return L::T("clan.roster." + std::string(key));
}

std::string LocalizedRank(std::string_view code) {
    return L::T(ClanRules::RankLocKey(code));
}

void SetText(const Ref<Label>& label, std::string text) {
    if (!label) return;
    // The localized binding is removed before plain text is written. A null label is skipped, so a
    // layout may leave parts out.
    LocalizedText::Clear(*label);
    label->SetText(text);
}

void Shown(const Ref<Object>& object, bool shown) {
    if (object && object->IsActiveSelf() != shown) object->SetActive(shown);
}

Button* ButtonOf(const Ref<Object>& object) {
    return object ? object->Get<Button>() : nullptr;
}

/// Moves a control into its slot, unless it is there already.
void Place(const Ref<Object>& control, const Ref<Object>& slot) {
    if (control && slot && control->Parent() != slot.Get()) control->SetParent(slot.Get(), Keep::LocalPlacement);
}

}  // namespace

void ClanRosterView::Describe(TypeBuilder<ClanRosterView>& type) {
// The macro registers each field under its own C++ name, so renaming a member also changes the
// name it is registered by.
#define ROSTER_FIELD(name) type.Field(#name, &ClanRosterView::name)
    ROSTER_FIELD(clans);
    ROSTER_FIELD(membersTab);
    ROSTER_FIELD(requestsTab);
    ROSTER_FIELD(ranksTab);
    ROSTER_FIELD(sortButton);
    ROSTER_FIELD(sortMenu);
    ROSTER_FIELD(byRank);
    ROSTER_FIELD(byDonation);
    ROSTER_FIELD(byCaptures);
    ROSTER_FIELD(profileButton);
    ROSTER_FIELD(rankButton);
    ROSTER_FIELD(membersLabel);
    ROSTER_FIELD(requestsLabel);
    ROSTER_FIELD(sortLabel);
    ROSTER_FIELD(heading);
    ROSTER_FIELD(columnName);
    ROSTER_FIELD(columnRank);
    ROSTER_FIELD(columnValue);
    ROSTER_FIELD(notice);
    ROSTER_FIELD(viewerLabel);
    ROSTER_FIELD(detailName);
    ROSTER_FIELD(detailRank);
    ROSTER_FIELD(detailStats);
    ROSTER_FIELD(dialogTitle);
    ROSTER_FIELD(list);
    ROSTER_FIELD(detail);
    ROSTER_FIELD(scroll);
    ROSTER_FIELD(listArea);
    ROSTER_FIELD(listFooterSpace);
    ROSTER_FIELD(memberRow);
    ROSTER_FIELD(requestRow);
    ROSTER_FIELD(helpRow);
    ROSTER_FIELD(rankDialog);
    ROSTER_FIELD(rankOptions);
    ROSTER_FIELD(cancel);
    ROSTER_FIELD(confirm);
    ROSTER_FIELD(withRequests);
    ROSTER_FIELD(withoutRequests);
#undef ROSTER_FIELD
}

void ClanRosterView::OnCreate() {
    const auto wire = [this](const Ref<Object>& object, std::function<void()> action) {
        // An object that is missing or has no button is passed over, and the rest are still wired.
        if (Button* button = ButtonOf(object)) button->OnClick.Subscribe(*this, std::move(action));
    };
    wire(membersTab, [this] { Show(Page::Members); });
    wire(requestsTab, [this] { Show(Page::Requests); });
    wire(ranksTab, [this] { Show(Page::Ranks); });
    wire(sortButton, [this] {
        if (sortMenu) sortMenu->SetActive(!sortMenu->IsActiveSelf());
    });
    wire(byRank, [this] { ChangeSort(Sort::Rank); });
    wire(byDonation, [this] { ChangeSort(Sort::Donation); });
    wire(byCaptures, [this] { ChangeSort(Sort::Captures); });
    wire(profileButton, [this] {
        if (selected) ProfileUi::FetchPlayerInfo(*selected);
    });
    wire(rankButton, [this] { OpenRanks(); });
    // Option i stands for rank i of ClanRanks::All, the same pairing that OpenRanks uses for
    // captions and visibility. Options beyond the number of ranks stay unwired.
    for (size_t index = 0; index < rankOptions.size() && index < ClanRanks::All.size(); ++index) {
        wire(rankOptions[index], [this, rank = ClanRanks::All[index]] { ChooseRank(rank); });
    }
    wire(cancel, [this] { CloseRanks(); });
    wire(confirm, [this] { ConfirmRank(); });
    // Render does nothing until this is set, and OnDisable leaves the dialog alone.
    initialized = true;
}

void ClanRosterView::OnEnable() {
    Listen(LocalizationManager::OnLanguageChanged(), [this] {
        if (!Current()) return;
        // The dialog's texts are written once as plain text, so it is closed instead of
        // translated; Render writes the rest anew.
        CloseDialog();
        Render(false);
    });
}

void ClanRosterView::OnDisable() {
    // Raising the generation makes Receive discard answers still on their way. The in-flight
    // entries stay, because those answers must still be matched when they come.
    ++generation;
    queued.clear();
    clan.reset();
    decisionTarget.reset();
    awaitingRank = false;
    if (initialized) CloseDialog();
}

void ClanRosterView::OnDestroy() {
    if (TcpGameClient* old = connection.Get()) {
        old->OnConnected.Unsubscribe(*this);
        old->OnDisconnected.Unsubscribe(*this);
    }
}

// Derived values ---------------------------------------------------------------------------------------------------

bool ClanRosterView::Connected() const {
    return connection && connection->IsConnected();
}

bool ClanRosterView::Current() const {
    // State counts as current only while the window still shows the clan it was opened for. Most
    // actions test this first, so a late answer or click can't act on another clan.
    return IsActiveAndEnabled() && clan && clans && *clan == clans->ShownClanName();
}

std::optional<std::string> ClanRosterView::ViewerRank() const {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // The viewer has a rank only in his own clan, compared ignoring case, and only once the member
    // list holds his name. Before that the result is empty and gives him no rights through this
    // view.
    if (!registry || !clan || !EqualsIgnoreCase(registry->clan_name, *clan) || registry->nickName.empty())
        return std::nullopt;
    return RankOf(registry->nickName);
}

std::optional<std::string> ClanRosterView::RankOf(std::string_view name) const {
    const auto found = ranks.find(name);
    if (found == ranks.end()) return std::nullopt;
    return found->second;
}

bool ClanRosterView::CanReview() const {
    const std::optional<std::string> viewer = ViewerRank();
    // An unknown rank is passed on as an empty code. A refusal from the server overrides the rank
    // until the view is reopened or a rank change is reported.
    return !denied && ClanRanks::CanInvite(viewer.value_or(""));
}

bool ClanRosterView::CanAssign(std::string_view rank) const {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // Nobody can change his own rank here. A stored code that can't be normalized, or one equal to
    // the wanted rank, is refused too before the shared rank rules are asked.
    if (!registry || !selected || EqualsIgnoreCase(*selected, registry->nickName)) return false;
    const std::optional<std::string> stored = RankOf(*selected);
    if (!stored || !ClanRanks::Normalize(*stored) || *stored == rank) return false;
    return ClanRanks::CanAssign(ViewerRank().value_or(""), *stored, rank);
}

bool ClanRosterView::AnyAssignable() const {
    return std::ranges::any_of(ClanRanks::All, [this](std::string_view rank) { return CanAssign(rank); });
}

bool ClanRosterView::SelectionValid() const {
    return selected && ranks.contains(*selected);
}

std::string ClanRosterView::Visit(const std::string& name) const {
    const auto found = visits.find(name);
    // A missing, empty or "-" visit is shown as the same dash.
    if (found == visits.end() || found->second.empty() || found->second == "-") return std::string(kNoMember);
    return L::Srv(found->second);
}

std::string ClanRosterView::Number(const Amounts& amounts, const std::string& name) {
    const auto found = amounts.find(name);
    return found == amounts.end() ? std::string(kNoMember) : FormatAmount(found->second);
}

// Asking and receiving ---------------------------------------------------------------------------------------------

void ClanRosterView::Read(Feed feed) {
    if (!Current() || !Connected()) return;
    if (feed == Feed::Requests && !CanReview()) return;
    // One request per feed is under way at a time. Further reads are remembered in a set, so three
    // more calls during the wait lead to a single repeat.
    if (inFlight.contains(feed)) {
        queued.insert(feed);
        return;
    }
    // The generation is stored with the request so that Receive can tell whether the answer still
    // belongs to the present state.
    inFlight[feed] = generation;
    const std::string name = *clan;
    switch (feed) {
        case Feed::Members: connection->Send(ClanMembersMsg{.Name = name}); break;
        case Feed::Donations: connection->Send(ClanDonationsListMsg{.Name = name}); break;
        case Feed::Captures: connection->Send(ClanExpListMsg{.Name = name}); break;
        case Feed::Requests: connection->Send(ClanRequestsMsg{}); break;
    }
}

void ClanRosterView::Receive(Feed feed, std::optional<std::string_view> value) {
    const auto asked = inFlight.find(feed);
    // An answer that no request is waiting for is ignored, for instance one arriving after a
    // disconnect cleared the entries.
    if (asked == inFlight.end()) return;
    const int32_t askedIn = asked->second;
    // The entry is erased before the queue is looked at; otherwise the repeated Read would find
    // the feed busy and only queue itself again.
    inFlight.erase(asked);
    // A queued read makes this answer outdated. If Open raises the generation from 3 to 4 while a
    // member request is out, its own read is queued; the answer to 3 is dropped here and the list
    // is asked for again under 4.
    if (queued.erase(feed) > 0) return Read(feed);
    if (askedIn != generation || !Current()) return;
    Apply(feed, value.value_or(""));
}

void ClanRosterView::Apply(Feed feed, std::string_view value) {
    switch (feed) {
        case Feed::Members: ApplyMembers(value); break;
        case Feed::Requests:
            ApplyRequests(value);
            // Without the right to review, and without a refusal, nothing visible has changed. A
            // refusal does need a redraw, because it hides the tab and leaves the page.
            if (!CanReview() && !denied) return;
            break;
        case Feed::Donations:
        case Feed::Captures: {
            Amounts& amounts = feed == Feed::Donations ? donations : captures;
            amounts.clear();
            for (const ClanRules::ListRecord& record : ClanRules::ParseRecords(value)) {
                // A record whose value isn't a number is left out, so that member shows a dash and
                // not 0.
                if (const std::optional<int64_t> amount = ParseInt64(record.value)) amounts[record.name] = *amount;
            }
            break;
        }
    }
    Render(false);
}

void ClanRosterView::ApplyRequests(std::string_view value) {
    applicants.clear();
    // The pending decision ends with the next request list, whatever it says, and the buttons can
    // be enabled again.
    decisionTarget.reset();
    // An absent answer arrives here as empty text and counts as not received, so the page says
    // unavailable and not that there are no requests.
    haveRequests = !value.empty();
    if (!CanReview()) return;
    if (ClanRules::IsApplicationsRefusal(value)) {
        denied = true;
        page = Page::Members;
        return;
    }
    if (ClanRules::IsApplicationsError(value)) {
        haveRequests = false;
        return;
    }
    applicants = ClanRules::ParseApplicants(value);
}

void ClanRosterView::ApplyMembers(std::string_view value) {
    ranks.clear();
    visits.clear();
    std::vector<std::string> order;
    for (const ClanRules::ListRecord& record : ClanRules::ParseRecords(value)) {
        const std::optional<std::string_view> code = ClanRanks::Normalize(record.value);
        // An unknown code is kept as it came, so the member stays listed but can't be given a
        // rank. For a repeated name the last rank wins and the name enters the order once.
        const auto [at, added] = ranks.insert_or_assign(record.name, std::string(code.value_or(record.value)));
        if (added) order.push_back(record.name);
        if (record.extra) visits[record.name] = Trim(*record.extra);
    }
    // An empty result counts as received only if the server said outright that there are no
    // members; other text without records leaves the list unavailable.
    haveMembers = !ranks.empty() || value == ClanRules::kNoMembers;
    if (!haveMembers) return;
    std::optional<std::string> leader;
    // The search follows the server's order and not the map's, so the first leader listed is the
    // one reported.
    for (const std::string& name : order) {
        if (ClanRanks::IsLeader(ranks.at(name))) {
            leader = ranks.find(name)->first;
            break;
        }
    }
    // The viewer's rank can be worked out here because the new ranks are already stored.
    if (clans) clans->ApplyRosterSummary(static_cast<int64_t>(ranks.size()), leader, ViewerRank());
    // The fresh list may have given or taken the viewer's rights. Losing them clears the requests
    // and leaves their page; having them starts the first read of the requests, which Open can't
    // do because no rank is known then.
    if (!CanReview()) {
        applicants.clear();
        haveRequests = false;
        if (page == Page::Requests) page = Page::Members;
    } else if (!haveRequests && !inFlight.contains(Feed::Requests)) {
        Read(Feed::Requests);
    }
}

// Opening and the connection --------------------------------------------------------------------------------------

void ClanRosterView::Follow(TcpGameClient* client) {
    // Keeping the same client keeps its in-flight entries, so answers to earlier requests are
    // still recognized after a reopening.
    if (client == connection.Get()) return;
    if (TcpGameClient* old = connection.Get()) {
        old->OnConnected.Unsubscribe(*this);
        old->OnDisconnected.Unsubscribe(*this);
    }
    // Requests made to the former client must not hold up reads on the new one.
    inFlight.clear();
    connection = client;
    if (!client) return;
    client->OnConnected.Subscribe(*this, [this] { OnConnected(); });
    client->OnDisconnected.Subscribe(*this, [this] { OnDisconnected(); });
}

void ClanRosterView::Open(std::string_view name, int32_t maxMembers) {
    Follow(TcpGameClient::Instatnce.Get());
    // Raised before the reads below, so that they carry the new number and earlier answers no
    // longer match.
    ++generation;
    queued.clear();
    clan = std::string(name);
    capacity = maxMembers;
    selected.reset();
    nextRank.reset();
    decisionTarget.reset();
    page = Page::Members;
    sort = Sort::Rank;
    denied = haveMembers = haveRequests = false;
    ranks.clear();
    visits.clear();
    donations.clear();
    captures.clear();
    applicants.clear();
    if (scroll) scroll->Owner().SetActive(true);
    Shown(sortMenu, false);
    CloseDialog();
    // Asking comes before drawing, because the notice looks at the in-flight entries and would
    // otherwise say unavailable instead of loading.
    Read(Feed::Members);
    Read(Feed::Donations);
    Read(Feed::Captures);
    Render(true);
}

void ClanRosterView::OnConnected() {
    // A new connection starts the view afresh, which also resets the selection, the page and the
    // sorting.
    if (Current() && clan) Open(std::string(*clan), capacity);
}

void ClanRosterView::OnDisconnected() {
    ++generation;
    // Entries left here would make every later read of these feeds wait for an answer that was
    // lost with the connection.
    inFlight.clear();
    queued.clear();
    // Dropping the ranks also takes away the viewer's rights, so the requests page is left below.
    ranks.clear();
    applicants.clear();
    decisionTarget.reset();
    awaitingRank = false;
    haveMembers = haveRequests = false;
    if (!Current()) return;
    if (page == Page::Requests) page = Page::Members;
    CloseDialog();
    Render(false);
}

void ClanRosterView::SetCapacity(int32_t value) {
    capacity = value;
    if (Current()) Render(false);
}

void ClanRosterView::AfterRankChange() {
    // Released before the check, so the rank button doesn't stay locked if the window has moved on
    // to another clan.
    awaitingRank = false;
    if (!Current()) return;
    // The change may concern the viewer's rights, so an earlier refusal no longer counts. The new
    // rank itself shows only when the member list has been read again.
    denied = false;
    CloseDialog();
    Read(Feed::Members);
}

// Pages, sorting and the rank dialog -----------------------------------------------------------------------------

void ClanRosterView::Show(Page shown) {
    if (shown == Page::Requests && !CanReview()) return;
    page = shown;
    Shown(sortMenu, false);
    CloseDialog();
    Render(true);
    // Each visit to the page asks for a fresh list, unless one is already on its way.
    if (page == Page::Requests && !inFlight.contains(Feed::Requests)) Read(Feed::Requests);
}

void ClanRosterView::ChangeSort(Sort chosen) {
    sort = chosen;
    Shown(sortMenu, false);
    Render(true);
}

void ClanRosterView::CloseDialog() {
    // The chosen rank goes with the dialog, so a later confirmation can't use a choice from an
    // earlier opening.
    nextRank.reset();
    Shown(rankDialog, false);
}

void ClanRosterView::OpenRanks() {
    if (!Current() || !Connected() || awaitingRank || !AnyAssignable()) return;
    nextRank.reset();
    Shown(rankDialog, true);
    SetText(dialogTitle, T("change") + " · " + selected.value_or(""));
    // Confirmation is hidden until ChooseRank has taken a rank; at first only the ranks the viewer
    // may give are offered.
    Shown(confirm, false);
    for (size_t index = 0; index < rankOptions.size() && index < ClanRanks::All.size(); ++index) {
        const Ref<Object>& option = rankOptions[index];
        if (!option) continue;
        if (Label* label = option->FindInChildren<Label>(Include::Inactive)) {
            LocalizedText::Clear(*label);
            label->SetText(LocalizedRank(ClanRanks::All[index]));
        }
        Shown(option, CanAssign(ClanRanks::All[index]));
    }
}

void ClanRosterView::ChooseRank(std::string_view rank) {
    if (!CanAssign(rank)) return;
    nextRank = std::string(rank);
    const std::string name = selected.value_or("");
    // Handing over leadership has a question of its own; other ranks share one that names the
    // member and the rank.
    SetText(dialogTitle, rank == "Leader" ? L::T("clan.assign_leader_confirm", name)
                                          : L::T("clan.assign_rank_confirm", name, LocalizedRank(rank)));
    for (const Ref<Object>& option : rankOptions) Shown(option, false);
    Shown(confirm, true);
}

void ClanRosterView::ConfirmRank() {
    // The right is tested again, since a new member list may have arrived while the dialog was
    // open.
    if (Current() && Connected() && nextRank && CanAssign(*nextRank) && clans && selected) {
        // Blocks a second change until AfterRankChange, a disconnect or disabling clears it.
        awaitingRank = true;
        if (Button* button = ButtonOf(rankButton)) button->SetInteractable(false);
        // Copied first, because CloseDialog resets nextRank.
        const std::string rank = *nextRank;
        CloseDialog();
        clans->SendAssignPrivilege(*selected, rank);
        return;
    }
    CloseDialog();
}

void ClanRosterView::CloseRanks() {
    CloseDialog();
}

void ClanRosterView::Decide(const std::string& name, bool accept) {
    // One decision at a time: a second click is ignored while a target is set.
    if (!Current() || !Connected() || !CanReview() || decisionTarget) return;
    if (std::ranges::find(applicants, name) == applicants.end()) return;
    const int32_t asked = generation;
    // Set before the redraw, so the new rows come up with both buttons disabled. The next request
    // list releases them through ApplyRequests.
    decisionTarget = name;
    Render(false);
    connection->Send(ClanRequestDecisionMsg{.PlayerName = name, .Accept = accept, .ClanName = *clan});
    // The connection hands the request on at once, so the decision is sent by now.
    if (asked != generation || !Current()) return;
    Read(Feed::Requests);
    Read(Feed::Members);
    // Accepting can add a member, so his donations and captures are wanted as well; a rejection
    // leaves those lists as they are.
    if (accept) {
        Read(Feed::Donations);
        Read(Feed::Captures);
    }
}

void ClanRosterView::Select(const std::string& name) {
    selected = name;
    Shown(sortMenu, false);
    CloseDialog();
    // The rows are kept and only their marks change. A row is recognized by its shown name, so
    // AddMember has to write the name unaltered.
    for (const Ref<Object>& row : _rows) {
        if (!row || row->Name() != "Member") continue;
        const Label* rowName = row->Find("Name") ? row->Find("Name")->Get<Label>() : nullptr;
        if (Object* mark = row->Find("Selected")) mark->SetActive(rowName && rowName->Text() == name);
    }
    DisplayMember();
}

// Drawing ----------------------------------------------------------------------------------------------------------

std::vector<std::string> ClanRosterView::OrderedMembers() const {
    std::vector<std::string> names;
    for (const auto& [name, rank] : ranks) names.push_back(name);
    // The map keeps them by name ignoring case already; a stable sort by score keeps that order among equals.
    const auto score = [this](const std::string& name) -> int64_t {
        // The highest score comes first. Under donations, members with 500, 0 and no entry score
        // 500, 0 and -1, so the one without a figure comes after the one with zero.
        if (sort == Sort::Rank) return ClanRanks::Level(ranks.at(name));
        const Amounts& amounts = sort == Sort::Donation ? donations : captures;
        const auto found = amounts.find(name);
        return found == amounts.end() ? -1 : found->second;
    };
    std::ranges::stable_sort(names, std::greater{}, score);
    return names;
}

void ClanRosterView::ClearRows() {
    for (const Ref<Object>& row : _rows) {
        if (!row) continue;
        // Hidden and detached before being destroyed, so old rows don't take up room in the list
        // beside the new ones.
        row->SetActive(false);
        row->SetParent(nullptr, Keep::LocalPlacement);
        row->Destroy();
    }
    _rows.clear();
}

void ClanRosterView::Render(bool resetScroll) {
    if (!initialized) return;
    const bool review = CanReview();
    // The count is a dash until the list has arrived. With 3 members and a capacity of 20 the
    // label ends in "3 / 20"; a capacity below 1 leaves out the second number.
    std::string members = T("members") + "  " + (haveMembers ? std::to_string(ranks.size()) : std::string(kNoMember));
    if (capacity >= 1) members += " / " + std::to_string(capacity);
    SetText(membersLabel, members);
    SetText(requestsLabel, T("requests") + (haveRequests ? "  " + std::to_string(applicants.size()) : ""));

    Shown(requestsTab, review);
    // The requests tab exists only for reviewers, so the other tabs and the list move to the slots
    // of the matching layout. The list's slot also depends on the page.
    const LayoutSlots& slots = review ? withRequests : withoutRequests;
    Place(membersTab, slots.membersTab);
    Place(ranksTab, slots.ranksTab);
    Place(listArea, page == Page::Members    ? slots.membersList
                    : page == Page::Requests ? slots.requestsList
                                             : slots.ranksList);
    const std::pair<const Ref<Object>*, Page> tabs[] = {
        {&membersTab, Page::Members}, {&requestsTab, Page::Requests}, {&ranksTab, Page::Ranks}};
    for (const auto& [tab, shownPage] : tabs) {
        if (*tab) {
            if (Object* mark = (*tab)->Find("Selected")) mark->SetActive(page == shownPage);
        }
    }
    SetText(heading, page == Page::Members    ? T("members")
                     : page == Page::Requests ? L::T("clan.requests_title")
                                              : L::T("clan.ranks_help_button"));
    const bool membersPage = page == Page::Members;
    Shown(sortButton, membersPage);
    SetText(sortLabel, (sort == Sort::Rank       ? T("sortRank")
                        : sort == Sort::Donation ? T("sortGold")
                                                 : T("sortCaptures")) +
                           "  +");
    SetText(columnName, membersPage ? T("player") : "");
    SetText(columnRank, membersPage ? T("rank") : "");
    SetText(columnValue, !membersPage             ? ""
                         : sort == Sort::Rank     ? T("visit")
                         : sort == Sort::Donation ? T("gold")
                                                  : T("captures"));
    Shown(detail, membersPage);
    const std::optional<std::string> viewer = ViewerRank();
    Shown(viewerLabel ? Ref<Object>(viewerLabel->Owner()) : Ref<Object>(), viewer.has_value());
    Shown(listFooterSpace, viewer.has_value());
    if (viewer) SetText(viewerLabel, T("viewer") + " · " + LocalizedRank(*viewer));

    ClearRows();
    bool empty = false;
    if (membersPage) {
        const std::vector<std::string> names = OrderedMembers();
        // A selection that has left the clan, or none at all, falls to the first member in the
        // present order; an empty list clears it.
        if (!selected || !ranks.contains(*selected)) {
            selected = names.empty() ? std::nullopt : std::optional(names.front());
        }
        for (const std::string& name : names) AddMember(name);
        DisplayMember();
        empty = names.empty();
    } else if (page == Page::Requests) {
        for (const std::string& name : applicants) AddRequest(name);
        empty = applicants.empty();
    } else {
        for (const std::string_view rank : ClanRanks::All) AddHelp(rank);
    }

    std::string noticeText;
    // A lost connection takes precedence over the other notices. After that, an empty page tells
    // apart a list that really is empty, one on its way and one that couldn't be had.
    if (!Connected()) {
        noticeText = L::T("common.no_connection");
    } else if (empty && page != Page::Ranks) {
        const Feed feed = membersPage ? Feed::Members : Feed::Requests;
        const bool applied = membersPage ? haveMembers : haveRequests;
        if (applied) {
            noticeText = L::T(membersPage ? "clan.roster.empty" : "clan.roster.noRequests");
        } else {
            noticeText = L::T(inFlight.contains(feed) ? "common.loading" : "clan.roster.unavailable");
        }
    }
    SetText(notice, noticeText);
    if (notice) Shown(Ref<Object>(notice->Owner()), !noticeText.empty());
    // Opening, changing page and sorting reset the position; a redraw after an answer leaves it
    // alone, so the reader keeps his place.
    if (resetScroll && scroll) {
        scroll->StopMovement();
        scroll->SetVerticalPosition(1);
    }
}

void ClanRosterView::AddMember(const std::string& name) {
    if (!memberRow || !list) return;
    Object& row = memberRow->Clone(list.Get());
    row.SetName("Member");
    row.SetActive(true);
    _rows.push_back(row);
    const auto set = [&](std::string_view part, const std::string& text) {
        if (Object* child = row.Find(part)) {
            if (Label* label = child->Get<Label>()) label->SetText(text);
        }
    };
    set("Name", name);
    set("Rank", LocalizedRank(ranks.at(name)));
    set("Value", sort == Sort::Rank ? Visit(name) : Number(sort == Sort::Donation ? donations : captures, name));
    if (Object* mark = row.Find("Selected")) mark->SetActive(selected && *selected == name);
    // The name is captured by value, because the list it comes from is local to Render and gone by
    // the time of a click.
    if (Button* button = row.Get<Button>()) button->OnClick.Subscribe(row, [this, name] { Select(name); });
}

void ClanRosterView::AddRequest(const std::string& name) {
    if (!requestRow || !list) return;
    Object& row = requestRow->Clone(list.Get());
    row.SetName("Request");
    row.SetActive(true);
    _rows.push_back(row);
    if (Object* child = row.Find("Name")) {
        if (Label* label = child->Get<Label>()) label->SetText(name);
    }
    // Both buttons are off while a decision is pending or the connection is down, matching the
    // checks in Decide.
    const bool open = !decisionTarget && Connected();
    for (const auto& [part, accept] : {std::pair{"Accept", true}, std::pair{"Reject", false}}) {
        Object* child = row.Find(part);
        Button* button = child ? child->Get<Button>() : nullptr;
        if (!button) continue;
        button->SetInteractable(open);
        button->OnClick.Subscribe(row, [this, name, accept] { Decide(name, accept); });
    }
}

void ClanRosterView::AddHelp(std::string_view rank) {
    if (!helpRow || !list) return;
    Object& row = helpRow->Clone(list.Get());
    row.SetName("Help");
    row.SetActive(true);
    _rows.push_back(row);
    // An owned copy, since the caption's function is kept beyond this call.
    const std::string code(rank);
    if (Object* child = row.Find("Rank")) {
        if (Label* label = child->Get<Label>()) LocalizedText::Show(*label, [code] { return LocalizedRank(code); });
    }
    if (Object* child = row.Find("Rights")) {
        if (Label* label = child->Get<Label>()) LocalizedText::Bind(*label, "clan.roster.rights." + code);
    }
}

void ClanRosterView::DisplayMember() {
    const bool valid = SelectionValid();
    SetText(detailName, valid ? *selected : std::string(kNoMember));
    SetText(detailRank, valid ? LocalizedRank(ranks.at(*selected)) : "");
    SetText(detailStats, valid ? T("visit") + "   " + Visit(*selected) + "\n\n" + T("gold") + "   " +
                                     Number(donations, *selected) + "\n\n" + T("captures") + "   " +
                                     Number(captures, *selected)
                               : "");
    Shown(profileButton, valid);
    // The rank button appears only if at least one rank can be given to this member. It is also
    // disabled while offline or while a change is awaited.
    const bool assignable = valid && AnyAssignable();
    Shown(rankButton, assignable);
    if (Button* button = ButtonOf(rankButton)) button->SetInteractable(Connected() && !awaitingRank);
    if (rankDialog && rankDialog->IsActiveSelf()) {
        // A new list may remove the member or the right to give the chosen rank; an open dialog
        // would then offer something ConfirmRank refuses.
        if (!valid || !assignable || (nextRank && !CanAssign(*nextRank))) CloseDialog();
    }
}

}  // namespace cinder
