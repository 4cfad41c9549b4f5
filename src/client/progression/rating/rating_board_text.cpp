/*
 * Turns the text of a leaderboard reply into numbered rows, and composes the summary of the
 * player's own rank. ParseRatingBoard splits the text into lines and tries each first as the
 * player's own line, then as an ordinary row whose layout depends on the board. The own line is
 * held back until the end, when the number of rows tells whether it is needed. The summary does
 * not use the reply: it is built from RankClient's state and the rank catalogs. Wording comes from
 * localization keys, so the result is in the language current at the call.
 */
#include "client/progression/rating/rating_board_text.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "base/parse.h"
#include "base/text.h"
#include "client/progression/ranks/rank_client.h"
#include "client/shell/localization/l.h"
#include "shared/catalogs/progression/rank_catalog.h"
#include "shared/catalogs/rewards/reward_calendars.h"

namespace cinder {
namespace {

constexpr std::string_view kOwnPrefix = "#SELF ";
/// What a rank's points lose each day, in percent.
constexpr double kDailyDecayPercent = 2.0;

std::vector<std::string> Tokens(std::string_view line) {
    // Empty parts are dropped, so several spaces in a row count as one separator.
    return Split(line, ' ', {.dropEmpty = true});
}

/// The text before the first space, and the rest trimmed; none for a line without a space.
std::optional<std::pair<std::string, std::string>> NameAndRest(std::string_view line) {
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    // "Wolf 12 300" gives "Wolf" and "12 300": a name cannot hold a space, while the value may.
    return std::pair{std::string(line.substr(0, space)), Trim(line.substr(space + 1))};
}

int32_t IntOr0(std::string_view token) {
    // Text that is not a number counts as 0, so the own line survives a bad figure.
    return ParseInt(token).value_or(0);
}

/// The player's own line, when it parses for the board.
struct Own {
    int32_t place = 0;
    std::string name;
    std::string text;
    int32_t rankId = -1;
};

std::string RankRowText(int32_t place, std::string_view name, int32_t rankId, int32_t points) {
    return L::T("rating.rank_row", place, name, RankClient::Name(rankId), points);
}

std::optional<Own> ReadOwn(RatingBoard board, std::string_view line, std::string_view metricTitle) {
    if (!line.starts_with(kOwnPrefix)) return std::nullopt;
    const auto tokens = Tokens(line);
    // The marker counts as a token. The rank board needs marker, place, name, points and rank id;
    // the others end with the figure.
    const size_t needed = board == RatingBoard::Rank ? 5 : 4;
    if (tokens.size() < needed) return std::nullopt;
    const auto place = ParseInt(tokens[1]);
    if (!place) return std::nullopt;
    // "#SELF 57 Wolf 1200" on the power board gives place 57, name Wolf and the text "57. Wolf -
    // ", then the metric title and 1200.
    Own own{.place = *place, .name = tokens[2]};
    switch (board) {
        case RatingBoard::Level:
            own.text = L::T("rating.level_self", tokens[3], tokens.size() > 4 ? tokens[4] : "0");
            break;
        case RatingBoard::Defense: own.text = L::T("rating.damage_dealt", tokens[3]); break;
        case RatingBoard::Rank:
            own.rankId = IntOr0(tokens[4]);
            own.text = RankRowText(own.place, own.name, own.rankId, IntOr0(tokens[3]));
            // Leaves early because the rank text already holds the place and name that are put in
            // front of the others below.
            return own;
        default: own.text = fmt::format("{} {}", metricTitle, tokens[3]); break;
    }
    own.text = fmt::format("{}. {} - {}", own.place, own.name, own.text);
    return own;
}

/// An ordinary line; none for one that makes no row.
std::optional<RatingRow> ReadRow(RatingBoard board, std::string_view line, int32_t place,
                                 std::string_view metricTitle) {
    switch (board) {
        case RatingBoard::Level: {
            const auto tokens = Tokens(line);
            if (tokens.size() < 2) return std::nullopt;
            // Experience may be missing and is then shown as 0, but a line without a level makes
            // no row.
            const std::string experience = tokens.size() > 2 ? tokens[2] : "0";
            return RatingRow{.place = place,
                             .name = tokens[0],
                             .text = L::T("rating.level_row", place, tokens[0], tokens[1], experience)};
        }
        case RatingBoard::Rank: {
            const auto tokens = Tokens(line);
            if (tokens.size() < 3) return std::nullopt;
            const auto points = ParseInt(tokens[1]);
            const auto rankId = ParseInt(tokens[2]);
            // Stricter than the own line: a row with a bad number is dropped, and its place goes
            // to the next good line.
            if (!points || !rankId) return std::nullopt;
            return RatingRow{.place = place,
                             .name = tokens[0],
                             .text = RankRowText(place, tokens[0], *rankId, *points),
                             .rankId = *rankId};
        }
        // The clan, capture, defence, power and PvP boards share one layout, a name and then a
        // value kept as text.
        default: {
            const auto split = NameAndRest(line);
            if (!split) return std::nullopt;
            const auto& [name, value] = *split;
            const std::string text = board == RatingBoard::Defense
                                         ? L::T("rating.damage_row", place, name, value)
                                         : fmt::format("{}. {} - {} {}", place, name, metricTitle, value);
            return RatingRow{.place = place, .name = name, .text = text};
        }
    }
}

// Clan boards rank clans, so a line that starts with the own marker gets no special treatment
// there.
bool HasOwnLine(RatingBoard board) {
    return board != RatingBoard::Clan && board != RatingBoard::ClanCapture;
}

std::string RankName(int32_t rankId) {
    return RankClient::Name(rankId);
}

}  // namespace

std::vector<RatingRow> ParseRatingBoard(RatingBoard board, std::string_view text, std::string_view metricTitle) {
    std::vector<RatingRow> rows;
    std::optional<Own> own;
    for (const std::string& line : Split(text, '\n', {.dropEmpty = true})) {
        if (HasOwnLine(board)) {
            if (auto read = ReadOwn(board, line, metricTitle)) {
                // A later own line replaces an earlier one, and neither takes up a place in the
                // numbering.
                own = std::move(read);
                continue;
            }
        }
        // The place is counted from the rows made so far, so a line that was dropped leaves no
        // gap.
        if (auto row = ReadRow(board, line, static_cast<int32_t>(rows.size()) + 1, metricTitle)) {
            rows.push_back(std::move(*row));
        }
    }
    // With 10 rows, an own place of 57 is added below them, while a place of 4 is not, since the
    // list already reaches it. A place of 0 or less adds nothing.
    if (own && own->place > 0 && std::ssize(rows) < own->place) {
        rows.push_back(
            {.place = own->place, .name = own->name, .text = own->text, .rankId = own->rankId, .isOwn = true});
    }
    return rows;
}

std::string RankSummaryText() {
    const int32_t rankId = RankClient::RankId();
    const int32_t points = RankClient::Points();
    const int32_t place = RankClient::Place();
    const int32_t earned = RankClient::EarnedRankId();
    std::vector<std::string> lines;
    lines.push_back(L::T("rank.my_title", RankName(rankId), points));
    lines.push_back(place < 1 ? L::T("rank.not_ranked")
                              : L::T("rank.place", place, std::max(RankClient::TotalPlayers(), place)));
    // Capped at the highest rank, where next equals the present rank and the line for the maximum
    // is chosen below.
    const int32_t next = std::min(rankId + 1, RankCatalog::MaxRankId());
    const int32_t toNext = RankClient::PointsToNextRank(rankId, points);
    lines.push_back(toNext < 1 || next == rankId ? L::T("rank.max") : L::T("rank.next", RankName(next), toNext));
    // The player has the points for a higher rank but does not hold it; the line names that rank
    // and its number of places.
    if (rankId < earned) {
        lines.push_back(L::T("rank.limit_blocked", RankName(earned), RankCatalog::Get(earned).limit));
    }
    lines.push_back(L::T("rank.decay", RankClient::DecayPerDay(), kDailyDecayPercent));
    lines.push_back(L::T("rank.daily_earned", RankClient::EarnedToday()));

    std::string summary = Join(lines, "\n");
    // The weekly part begins with its own line feed, so the joined lines must not end with one.
    AppendWeeklyRewardLines(summary, rankId);
    return summary;
}

void AppendWeeklyRewardLines(std::string& summary, int32_t rankId) {
    // The weekly reward, and the next rank that pays more.
    const int32_t reward = WeeklyRankRewardCatalog::ModogenFor(rankId);
    std::optional<int32_t> better;
    // Looks past ranks that pay the same: if ranks 3, 4 and 5 pay 10, 10 and 20, rank 3 is told
    // about rank 5.
    for (int32_t each = rankId + 1; each <= RankCatalog::MaxRankId(); ++each) {
        if (WeeklyRankRewardCatalog::ModogenFor(each) > reward) {
            better = each;
            break;
        }
    }
    summary += '\n';
    if (reward >= 1) {
        summary += L::T("rank.weekly_reward", reward);
        if (better) {
            summary += '\n';
            summary += L::T("rank.weekly_reward_next", RankName(*better), WeeklyRankRewardCatalog::ModogenFor(*better));
        }
    } else if (better) {
        summary += L::T("rank.weekly_reward_none", RankName(*better), WeeklyRankRewardCatalog::ModogenFor(*better));
    }
}

}  // namespace cinder
