#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cinder {

/// The seven leaderboards, each sent by the server as one text of lines.
enum class RatingBoard { Level, Clan, ClanCapture, Defense, Power, Pvp, Rank };

/// One row of a board as the player reads it.
struct RatingRow {
    int32_t place = 0;
    std::string name;  ///< A player's or a clan's; its row opens that one.
    std::string text;
    int32_t rankId = -1;  ///< On the rank board.
    bool isOwn = false;   ///< The player's own row, below the shown ones.

    bool operator==(const RatingRow&) const = default;
};

/// The rows of a board's text: numbered from 1 in the order of the lines that make a row, and the player's own row at
/// the end when the server places him below them. `metricTitle` names the figure of the clan, PvP and power boards.
std::vector<RatingRow> ParseRatingBoard(RatingBoard board, std::string_view text, std::string_view metricTitle = {});

/// The rank board's first row: the player's rank, place, progress, decay and weekly reward, one line each.
std::string RankSummaryText();
/// A line feed, the weekly reward of the rank and what the next rank that pays more gives.
void AppendWeeklyRewardLines(std::string& summary, int32_t rankId);

}  // namespace cinder
