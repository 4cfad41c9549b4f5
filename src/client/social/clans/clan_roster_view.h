#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "base/text.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;
class ClansUI;
class Label;
class ScrollView;
class TcpGameClient;

/// The members tab of a clan's page: the members with a detail card and a dialog that changes a rank, the
/// applications to join, and what each rank may do. It keeps its own model of the shown clan from four replies (members
/// with ranks, donations, captures, applications), asks each at most once at a time, drops the replies of an earlier
/// opening, and opens again after a reconnection. The viewer's own rank decides what it offers.
class ClanRosterView final : public Component {
public:
    enum class Page : int32_t { Members, Requests, Ranks };
    enum class Sort : int32_t { Rank, Donation, Captures };
    enum class Feed : int32_t { Members, Donations, Captures, Requests };

    /// Where the tabs and the list stand, with the applications' tab and without it.
    struct LayoutSlots {
        Ref<Object> membersTab;
        Ref<Object> ranksTab;
        Ref<Object> membersList;
        Ref<Object> requestsList;
        Ref<Object> ranksList;

        static void Fields(auto& field, auto& self) {
            field("membersTab", self.membersTab);
            field("ranksTab", self.ranksTab);
            field("membersList", self.membersList);
            field("requestsList", self.requestsList);
            field("ranksList", self.ranksList);
        }
    };

    static void Describe(TypeBuilder<ClanRosterView>& type);

    void Open(std::string_view name, int32_t maxMembers);
    void Receive(Feed feed, std::optional<std::string_view> value);
    void SetCapacity(int32_t value);
    void AfterRankChange();
    void Show(Page page);
    void ChangeSort(Sort sort);
    void OpenRanks();
    void ChooseRank(std::string_view rank);
    void ConfirmRank();
    void CloseRanks();
    void Decide(const std::string& name, bool accept);
    void Select(const std::string& name);

    bool Current() const;
    bool CanReview() const;
    bool CanAssign(std::string_view rank) const;
    std::optional<std::string> ViewerRank() const;
    Page CurrentPage() const { return page; }
    const std::vector<std::string>& Applicants() const { return applicants; }
    /// The shown members, in the order of the list.
    std::vector<std::string> OrderedMembers() const;
    std::optional<std::string> RankOf(std::string_view name) const;

    // Authored.
    Ref<ClansUI> clans;
    Ref<Object> membersTab, requestsTab, ranksTab;
    Ref<Object> sortButton, sortMenu, byRank, byDonation, byCaptures;
    Ref<Object> profileButton, rankButton;
    Ref<Label> membersLabel, requestsLabel, sortLabel, heading, columnName, columnRank, columnValue, notice,
        viewerLabel, detailName, detailRank, detailStats, dialogTitle;
    Ref<Object> list, detail, listArea, listFooterSpace;
    Ref<ScrollView> scroll;
    Ref<Object> memberRow, requestRow, helpRow;
    Ref<Object> rankDialog, cancel, confirm;
    std::vector<Ref<Object>> rankOptions;
    LayoutSlots withRequests, withoutRequests;

private:
    using Names = std::map<std::string, std::string, IgnoreCaseLess>;
    using Amounts = std::map<std::string, int64_t, IgnoreCaseLess>;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool Connected() const;
    void Read(Feed feed);
    void Apply(Feed feed, std::string_view value);
    void ApplyMembers(std::string_view value);
    void ApplyRequests(std::string_view value);
    void Render(bool resetScroll);
    void ClearRows();
    void AddMember(const std::string& name);
    void AddRequest(const std::string& name);
    void AddHelp(std::string_view rank);
    void DisplayMember();
    bool SelectionValid() const;
    bool AnyAssignable() const;
    void CloseDialog();
    void Follow(TcpGameClient* client);
    void OnConnected();
    void OnDisconnected();
    std::string Visit(const std::string& name) const;
    static std::string Number(const Amounts& amounts, const std::string& name);

    Names ranks;
    Names visits;
    Amounts donations;
    Amounts captures;
    std::vector<std::string> applicants;
    std::map<Feed, int32_t> inFlight;
    std::set<Feed> queued;
    int32_t generation = 0;
    int32_t capacity = 0;
    bool haveMembers = false;
    bool haveRequests = false;
    bool denied = false;
    bool initialized = false;
    bool awaitingRank = false;
    std::optional<std::string> clan;
    std::optional<std::string> selected;
    std::optional<std::string> nextRank;
    std::optional<std::string> decisionTarget;
    Page page = Page::Members;
    Sort sort = Sort::Rank;
    Ref<TcpGameClient> connection;
    std::vector<Ref<Object>> _rows;
};

}  // namespace cinder
