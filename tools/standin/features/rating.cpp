// The leaderboards and the military rank: every character of the stand-in by level, and by the rank points that his
// level and experience stand for, with the asker's own line; its own people go by the names of the asker's language.
// It holds no defense, so that board comes empty, power is the level's, and the PvP rating what each won and lost in
// ranked matches; the clans' boards are the clans' own (clans.cpp).

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "shared/catalogs/progression/rank_catalog.h"
#include "shared/protocol/messages/progression/rank_reputation.h"
#include "shared/protocol/messages/social/leaderboard_friend.h"
#include "tools/standin/features/made_up_names.h"
#include "tools/standin/features/progress.h"
#include "tools/standin/features/pvp_rating.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// Answers leaderboard requests with lines of text and the rank request with a message of separate
// fields. The characters are gathered and sorted afresh by ByLevel for each of these, and nothing
// is cached. PlaceOf finds the asker in that order for the level, power and rank boards and for
// SendRank, while the PvP handler sorts the list once more by rating.
constexpr int32_t kRankPointsPerLevel = 100;
constexpr int32_t kPowerPerLevel = 10;

// Level 1 adds nothing, so level 1 without experience gives 0, and level 3 with 50 experience
// gives 200 + 25 = 225.
int32_t RankPointsOf(Character& character) {
    return kRankPointsPerLevel * (character.level - 1) + character.State<Progress>().experience / 2;
}

/// Every character, the highest level first.
std::vector<Character*> ByLevel(StandIn& server) {
    // The pointers lead to characters that belong to the accounts, so the list serves one request
    // and is not kept.
    std::vector<Character*> all;
    for (Account& account : server.accounts.AllAccounts()) {
        for (Character* character : server.accounts.CharactersOf(account)) all.push_back(character);
    }
    // Levels are compared first, and experience decides when they are equal. The sort is stable,
    // so characters equal in both stay in the order in which the accounts gave them.
    std::ranges::stable_sort(all, [](Character* a, Character* b) {
        return std::pair(a->level, a->State<Progress>().experience) >
               std::pair(b->level, b->State<Progress>().experience);
    });
    return all;
}

// Counts from 1 and compares addresses, not names, so character must be the very object in the
// list and not a copy. One that is absent would get size + 1. Tied characters still get different
// places.
size_t PlaceOf(const std::vector<Character*>& all, const Character& character) {
    return static_cast<size_t>(std::ranges::find(all, &character) - all.begin()) + 1;
}

// Writes name, level and experience for each character, then a line that starts with #SELF and the
// asker's place. Fields are told apart by their order alone, so changing it changes the format.
std::string LevelBoard(StandIn& server, Peer& reader) {
    Character& asker = *reader.character;
    const auto all = ByLevel(server);
    std::string text;
    for (Character* each : all) {
        text += fmt::format("{} {} {}\n", NameAs(server, reader, each->name), each->level,
                            each->State<Progress>().experience);
    }
    text += fmt::format("#SELF {} {} {} {}\n", PlaceOf(all, asker), asker.name, asker.level,
                        asker.State<Progress>().experience);
    return text;
}

// Power is a fixed multiple of level (level 7 gives 70), so the ByLevel order already suits it;
// equal powers are placed by experience.
std::string PowerBoard(StandIn& server, Peer& reader) {
    Character& asker = *reader.character;
    const auto all = ByLevel(server);
    std::string text;
    for (Character* each : all)
        text += fmt::format("{} {}\n", NameAs(server, reader, each->name), kPowerPerLevel * each->level);
    text += fmt::format("#SELF {} {} {}\n", PlaceOf(all, asker), asker.name, kPowerPerLevel * asker.level);
    return text;
}

// Rows and place follow the ByLevel order; points are worked out for display and do not reorder
// the lines.
std::string RankBoard(StandIn& server, Peer& reader) {
    Character& asker = *reader.character;
    const auto all = ByLevel(server);
    std::string text;
    for (Character* each : all) {
        const int32_t points = RankPointsOf(*each);
        text += fmt::format("{} {} {}\n", NameAs(server, reader, each->name), points,
                            RankCatalog::GetRankIdByPoints(points));
    }
    const int32_t points = RankPointsOf(asker);
    text += fmt::format("#SELF {} {} {} {}\n", PlaceOf(all, asker), asker.name, points,
                        RankCatalog::GetRankIdByPoints(points));
    return text;
}

void SendRank(StandIn& server, Peer& player) {
    const auto all = ByLevel(server);
    const int32_t points = RankPointsOf(*player.character);
    // The same points and catalog lookup as in RankBoard, so both show one rank for a character.
    const int32_t rankId = RankCatalog::GetRankIdByPoints(points);
    // totalPlayers counts characters, not accounts: an account with three of them adds three.
    player.Send(RankSnapshotMessage{.points = points,
                                    .rankId = rankId,
                                    .earnedRankId = rankId,
                                    .place = static_cast<int32_t>(PlaceOf(all, *player.character)),
                                    .totalPlayers = static_cast<int32_t>(all.size()),
                                    .decayPerDay = RankCatalog::DecayPointsFor(points)});
}

}  // namespace

void InstallRating(StandIn& server) {
    server.On(MessageId::GetLeaderReatingPlayerMsg, [&server](Peer& player) {
        player.Send(GetLeaderReatingPlayerResponse{.Information = LevelBoard(server, player)});
    });
    server.On(MessageId::GetLeaderReatingPlayerPowerMsg, [&server](Peer& player) {
        player.Send(GetLeaderReatingPlayerPowerResponse{.Information = PowerBoard(server, player)});
    });
    server.On(MessageId::GetLeaderReatingPlayerRankMsg, [&server](Peer& player) {
        player.Send(GetLeaderReatingPlayerRankResponse{.Information = RankBoard(server, player)});
    });
    server.On(MessageId::GetLeaderReatingPlayerPvpMsg, [&server](Peer& player) {
        std::vector<Character*> all = ByLevel(server);
        // A stable sort over the ByLevel list settles equal ratings by level and then experience.
        // Of two characters still at the starting 1000, one of level 9 comes before one of level
        // 5.
        std::ranges::stable_sort(all, [](Character* a, Character* b) {
            return a->State<PvpRecord>().rating > b->State<PvpRecord>().rating;
        });
        std::string text;
        for (Character* each : all) {
            text += fmt::format("{} {}\n", NameAs(server, player, each->name), each->State<PvpRecord>().rating);
        }
        player.Send(GetLeaderReatingPlayerPvpResponse{.Information = text});
    });
    server.On(MessageId::GetLeaderReatingPlayerOboronaMsg,
              [](Peer& player) { player.Send(GetLeaderReatingPlayerOboronaResponse{}); });
    server.On(MessageId::RankSnapshotRequest, [&server](Peer& player) { SendRank(server, player); });
}

}  // namespace cinder::standin
