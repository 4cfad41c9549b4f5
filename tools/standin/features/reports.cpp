// Reports of players: kept over a restart, refused for oneself, for a name nobody has, for a reason out of the ten,
// without a comment for the tenth and a second time while the first is open; the administrator lists and decides
// them.

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/text.h"
#include "shared/protocol/messages/social/chat.h"
#include "tools/standin/features/administrators.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// Reasons run from 1 to 10, and the last of them doubles as the one that needs a comment.
constexpr uint8_t kReasons = 10;
// Counted after trimming, so four letters between spaces are still too short.
constexpr int kShortestOtherComment = 5;

// Status 0 means open; otherwise it holds the number of the ReportStatus that an administrator
// chose, and moderator, empty until then, holds his name.
struct Report {
    int64_t id = 0;
    std::string reporter;
    std::string target;
    int32_t reason = 0;
    std::string comment;
    std::string createdAt;
    int32_t status = 0;
    std::string moderator;

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("reporter", self.reporter);
        field("target", self.target);
        field("reason", self.reason);
        field("comment", self.comment);
        field("createdAt", self.createdAt);
        field("status", self.status);
        field("moderator", self.moderator);
    }
};

// One book serves the whole server. Reports are appended and never removed here, so their order is
// the order of arrival.
struct ReportBook {
    static constexpr std::string_view kSavedAs = "reports";
    int64_t lastId = 0;
    std::vector<Report> reports;

    static void Fields(auto& field, auto& self) {
        field("lastId", self.lastId);
        field("reports", self.reports);
    }
};

// Counts open reports by whoever made them; decided ones no longer weigh on the target.
int32_t OpenAgainst(const ReportBook& book, std::string_view target) {
    return static_cast<int32_t>(std::ranges::count_if(book.reports, [&](const Report& report) {
        return report.status == 0 && EqualsIgnoreCase(report.target, target);
    }));
}

// Returns the code that the player is sent, or an empty view when the report may be taken. The
// order matters: the first check that fails names the code, so a report of oneself with reason 0
// answers "self_report" and not "bad_reason".
std::string_view Refusal(StandIn& server, Peer& player, const PlayerReportMsg& request, const ReportBook& book) {
    if (EqualsIgnoreCase(request.PlayerName, player.character->name)) return "self_report";
    if (!server.accounts.FindCharacter(request.PlayerName)) return "not_found";
    if (request.Reason < 1 || request.Reason > kReasons) return "bad_reason";
    if (request.Reason == kReasons && Utf16Length(Trim(request.Comment)) < kShortestOtherComment)
        return "comment_required";
    // Only an open report blocks another by the same reporter on the same target. Once it is
    // accepted or rejected, he may report that player again.
    const bool again = std::ranges::any_of(book.reports, [&](const Report& report) {
        return report.status == 0 && EqualsIgnoreCase(report.reporter, player.character->name) &&
               EqualsIgnoreCase(report.target, request.PlayerName);
    });
    return again ? "duplicate" : "";
}

// Answers the player either way, and touches the book only when Refusal has nothing against the
// request.
void Take(StandIn& server, Peer& player, const PlayerReportMsg& request) {
    ReportBook& book = server.State<ReportBook>();
    // This check also guards the lookup of the target further down, whose result is dereferenced
    // without a test.
    const std::string_view refusal = Refusal(server, player, request, book);
    if (!refusal.empty()) {
        player.Send(PlayerReportResponseMsg{.PlayerName = request.PlayerName, .Code = std::string(refusal)});
        return;
    }
    // The clock is read once for both the date and the time, so midnight cannot fall between them
    // and pair the old day with the new hour.
    const auto now = server.UtcNow();
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(now)};
    const std::chrono::hh_mm_ss time{
        std::chrono::floor<std::chrono::minutes>(now - std::chrono::floor<std::chrono::days>(now))};
    // The counter is raised before use, so the first report gets id 1. The target is stored under
    // the name that his character bears, not as the reporter typed it. The time is kept as text in
    // UTC, such as 05.03.2030 09:07.
    book.reports.push_back({.id = ++book.lastId,
                            .reporter = player.character->name,
                            .target = server.accounts.FindCharacter(request.PlayerName)->name,
                            .reason = request.Reason,
                            .comment = request.Comment,
                            .createdAt = fmt::format("{:02}.{:02}.{} {:02}:{:02}", static_cast<unsigned>(day.day()),
                                                     static_cast<unsigned>(day.month()), static_cast<int>(day.year()),
                                                     time.hours().count(), time.minutes().count())});
    player.Send(PlayerReportResponseMsg{.PlayerName = request.PlayerName, .Code = "sent"});
}

// Filter 0 asks for the open reports, and any other value for the decided ones. Someone who is not
// an administrator gets no answer at all.
void List(StandIn& server, Peer& player, uint8_t filter) {
    if (!IsAdministrator(*player.character)) return;
    const ReportBook& book = server.State<ReportBook>();
    ReportListResponseMsg reply{.Filter = filter};
    for (const Report& report : book.reports) {
        // Counted before the filter is applied, so the total of open reports is right in the list
        // of decided ones too.
        reply.OpenTotal += report.status == 0 ? 1 : 0;
        // With filter 1 an open report gives true against false and is skipped, while a decided
        // one gives false against false and is listed.
        if ((report.status == 0) != (filter == 0)) continue;
        reply.Entries.push_back({.Id = report.id,
                                 .ReporterName = report.reporter,
                                 .TargetName = report.target,
                                 .Reason = static_cast<uint8_t>(report.reason),
                                 .Comment = report.comment,
                                 .CreatedAt = report.createdAt,
                                 .Status = static_cast<ReportStatus>(report.status),
                                 .ModeratorName = report.moderator,
                                 .TargetOpenReports = OpenAgainst(book, report.target)});
    }
    player.Send(reply);
}

// A report is decided once: a second decision is answered with "already_resolved" and leaves the
// first status and moderator in place.
void Resolve(StandIn& server, Peer& player, const ReportResolveMsg& request) {
    if (!IsAdministrator(*player.character)) return;
    ReportBook& book = server.State<ReportBook>();
    const auto found = std::ranges::find(book.reports, request.Id, &Report::id);
    ReportResolveResponseMsg reply{.Id = request.Id};
    if (found == book.reports.end()) {
        reply.Code = "not_found";
        reply.Info = "Жалоба не найдена";
    } else if (found->status != 0) {
        reply.Code = "already_resolved";
    } else if (request.Status == ReportStatus::Accepted || request.Status == ReportStatus::Rejected) {
        // Leaving status 0 closes the report, so it drops out of OpenAgainst and of the duplicate
        // check.
        found->status = static_cast<int32_t>(request.Status);
        found->moderator = player.character->name;
        reply.Code = request.Status == ReportStatus::Accepted ? "accepted" : "rejected";
    } else {
        reply.Code = "bad_status";
        reply.Info = "Неизвестное решение";
    }
    player.Send(reply);
}

}  // namespace

void InstallReports(StandIn& server) {
    server.On<PlayerReportMsg>([&server](Peer& player, const auto& request) { Take(server, player, request); });
    server.On<ReportListRequestMsg>(
        [&server](Peer& player, const ReportListRequestMsg& request) { List(server, player, request.Filter); });
    server.On<ReportResolveMsg>([&server](Peer& player, const auto& request) { Resolve(server, player, request); });
}

}  // namespace cinder::standin
