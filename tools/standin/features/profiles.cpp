// Players' profiles: what the profile window asks of a player, his statistics from what he killed, his description, his
// showcase pins, his block list and his look, and the duel and trade invitations of the menu on a tapped player.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <utility>

#include <fmt/format.h>

#include "base/json_value.h"
#include "base/text.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/progression/profile_pins.h"
#include "shared/protocol/messages/economy/trade.h"
#include "shared/protocol/messages/modes/duel.h"
#include "shared/protocol/messages/player/profile.h"
#include "shared/protocol/messages/social/chat.h"
#include "shared/protocol/messages/social/mail.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/clans.h"
#include "tools/standin/features/friends.h"
#include "tools/standin/features/groups.h"
#include "tools/standin/features/made_up_names.h"
#include "tools/standin/features/played_time.h"
#include "tools/standin/features/records.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// Answers the profile window from the CharacterRecords state of each character. NoteKill and
// NoteDeath count into that state, and ProfileOf and StatisticsOf later turn it into JSON, which
// travels inside a reply as one string. The description, pin and block handlers write to the same
// state, while the look is kept on the character itself. A requested name passes through
// CharacterNameOf before the account lookup, and what follows compares stored names.
// InstallProfiles ties the messages to these functions, so it has to run before any of them is
// answered.
constexpr std::string_view kDescriptionUpdated = "Описание игрока успешно обновлено.";
// Counted in bytes, not letters: a Cyrillic letter takes two bytes in UTF-8, so a purely Cyrillic
// description has room for 200 letters.
constexpr size_t kMostDescriptionBytes = 400;

/// The older statistics columns of the kinds that have one.
constexpr std::pair<int32_t, std::string_view> kKillColumns[] = {
    {1, "wolf"},       {2, "bear"},    {3, "infected_wolf"}, {4, "infected_bear"},   {5, "tureater"},
    {6, "hand_crank"}, {7, "zombie"},  {8, "patient"},       {9, "infectedSoldier"}, {10, "heavy_raft"},
    {11, "ychoni"},    {12, "sirena"}, {13, "necrossenta"},  {14, "rotcolossus"},    {15, "topot"},
    {16, "theRipper"},
};

// Gives the character's records and stamps the registration day the first time they are reached
// this way. NoteKill and NoteDeath go to the state directly, so a character can have kills counted
// and still no day; readers of the day should come through here.
CharacterRecords& RecordsOf(Character& character, const StandIn& server) {
    auto& records = character.State<CharacterRecords>();
    if (records.registered.empty()) {
        // The time is cut down to whole days first, as a calendar date can only be made from a day
        // count. The day is therefore the UTC one, whatever the player's own time zone.
        const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(server.UtcNow())};
        records.registered = fmt::format("{:02}.{:02}.{}", static_cast<unsigned>(day.day()),
                                         static_cast<unsigned>(day.month()), static_cast<int>(day.year()));
    }
    return records;
}

// Ignores case, as Block does when it removes a name, so both agree on who is in the list.
bool Blocks(const CharacterRecords& records, std::string_view name) {
    return std::ranges::any_of(records.blocked, [&](const std::string& each) { return EqualsIgnoreCase(each, name); });
}

/// The counted figure behind a pin.
int64_t PinValue(const CharacterRecords& records, std::string_view pin) {
    // A pin is tried as a statistic first. One that is no statistic has no count to show: an
    // achievement gives 1 and anything else 0.
    const auto key = ProfilePins::TryParseStat(pin);
    if (!key) return ProfilePins::TryParseAchievement(pin) ? 1 : 0;
    // The older columns are searched backwards here, from name to kind: "wolf" leads to kind 1,
    // and the figure is what killsByKind holds for 1, or 0 if he never killed one.
    for (const auto& [kind, column] : kKillColumns) {
        if (column == *key) {
            const auto found = records.killsByKind.find(kind);
            return found == records.killsByKind.end() ? 0 : found->second;
        }
    }
    if (*key == "Deatch") return records.deaths;
    if (key->starts_with("kill_kind_")) {
        // The prefix is ten characters long, so the number starts at offset 10: "kill_kind_17"
        // looks up kind 17. A change of the prefix must change the offset, and the format in
        // StatisticsOf with it.
        const auto found = records.killsByKind.find(std::atoi(key->c_str() + 10));
        return found == records.killsByKind.end() ? 0 : found->second;
    }
    return 0;
}

// Builds the profile of `shown` as `reader` may see it. The reader matters for the form of the
// name, the friendship, the clan rights and the blocks; the rest is the same for everyone.
// `records` is used to the last line, so it must stay valid while other states of the same
// character are fetched.
Json ProfileOf(StandIn& server, Character& shown, Peer& reader) {
    Character& viewer = *reader.character;
    CharacterRecords& records = RecordsOf(shown, server);
    Json user = Json(Json::Object{});
    // Only the displayed name is adapted to the reader; the friendship and block checks below use
    // the stored shown.name.
    user.Set("login", Json(NameAs(server, reader, shown.name)));
    // The level goes out as a JSON string, so level 12 is "12" and not 12.
    user.Set("level", Json(std::to_string(shown.level)));
    user.Set("registration_date", Json(records.registered));
    user.Set("time_game", Json(shown.State<PlayedTime>().seconds));
    user.Set("clan", Json(shown.State<ClanMembership>().clan));
    user.Set("description", Json(records.description));
    Json ammunition = Json(Json::Array{});
    for (const WornItem& worn : WornBy(shown)) {
        Json item = Json(Json::Object{});
        item.Set("slotId", Json(worn.slotId));
        item.Set("itemname", Json(worn.itemname));
        item.Set("upgradeLevel", Json(worn.upgradeLevel));
        ammunition.Append(std::move(item));
    }
    Json pins = Json(Json::Array{});
    for (const std::string& pin : records.pins) {
        Json entry = Json(Json::Object{});
        entry.Set("id", Json(pin));
        // Worked out at each reading and not stored with the pin, so a pinned count follows later
        // kills.
        entry.Set("value", Json(PinValue(records, pin)));
        pins.Append(std::move(entry));
    }
    Json profile = Json(Json::Object{});
    profile.Set("user", std::move(user));
    profile.Set("pins", std::move(pins));
    profile.Set("ammunition", std::move(ammunition));
    profile.Set("friends", Json(AreFriends(server, viewer.name, shown.name)));
    const ClanStanding standing = StandingBetween(server, viewer, shown);
    profile.Set("can_invite_to_clan", Json(standing.canInvite));
    profile.Set("can_kick_from_clan", Json(standing.canKick));
    profile.Set("can_change_clan_rank", Json(standing.canChangeRank));
    profile.Set("my_clan_rank", Json(standing.viewerRank));
    profile.Set("target_clan_rank", Json(standing.shownRank));
    // The two flags look in opposite lists: this one for the shown player's name in the viewer's
    // list, the next for the viewer's name in the shown player's.
    profile.Set("blocked_by_me", Json(Blocks(RecordsOf(viewer, server), shown.name)));
    profile.Set("blocked_me", Json(Blocks(records, viewer.name)));
    return profile;
}

// Splits the kills into two shapes: kinds listed in kKillColumns become named columns, the others
// key and value counters. With 5 kills of kind 1 and 2 of kind 40, PlayerStatistics gets "wolf": 5
// and statCounters gets {"k": "kill_kind_40", "v": 2}. A kind he never killed appears in neither.
Json StatisticsOf(StandIn& server, Character& shown) {
    const CharacterRecords& records = RecordsOf(shown, server);
    Json columns = Json(Json::Object{});
    columns.Set("name", Json(shown.name));
    Json counters = Json(Json::Array{});
    for (const auto& [kind, count] : records.killsByKind) {
        const auto column = std::ranges::find(kKillColumns, kind, &std::pair<int32_t, std::string_view>::first);
        if (column != std::end(kKillColumns)) {
            columns.Set(column->second, Json(count));
        } else {
            Json counter = Json(Json::Object{});
            counter.Set("k", Json(fmt::format("kill_kind_{}", kind)));
            counter.Set("v", Json(count));
            counters.Append(std::move(counter));
        }
    }
    // The bosses that he killed, the world's apart from the locations'.
    int64_t bosses = 0, worldBosses = 0;
    // A separate pass over the same kills, so a boss counts here as well as under its own kind.
    // The world flag is tested first, which keeps an entry with both flags out of the ordinary
    // total; kinds without a catalog entry add to neither.
    for (const auto& [kind, count] : records.killsByKind) {
        const NpcCatalogEntry* entry = NpcCatalog::Get(kind);
        if (entry && entry->worldBoss) {
            worldBosses += count;
        } else if (entry && entry->isBoss) {
            bosses += count;
        }
    }
    // Both totals are sent even at 0, unlike the counters of single kinds.
    for (const auto& [key, count] : {std::pair{"boss_kills", bosses}, std::pair{"world_boss_kills", worldBosses}}) {
        Json counter = Json(Json::Object{});
        counter.Set("k", Json(key));
        counter.Set("v", Json(count));
        counters.Append(std::move(counter));
    }
    // The key has the same spelling as the one PinValue compares with.
    columns.Set("Deatch", Json(records.deaths));
    Json document = Json(Json::Object{});
    document.Set("PlayerStatistics", std::move(columns));
    document.Set("statCounters", std::move(counters));
    return document;
}

// Removes the pin if it is there and adds it otherwise, with one reply at the end for every
// outcome. Removal comes before the checks, so a pin can be taken off even when the showcase is
// full or the pin is no longer valid.
void TogglePin(StandIn& server, Peer& player, const std::string& pin) {
    CharacterRecords& records = RecordsOf(*player.character, server);
    ProfilePinResponse reply{.pin = pin};
    const auto current = std::ranges::find(records.pins, pin);
    if (current != records.pins.end()) {
        records.pins.erase(current);
        reply.success = true;
    } else if (!ProfilePins::IsValid(pin)) {
        reply.code = "invalid";
    } else if (std::ranges::count_if(records.pins, [&](const std::string& each) {
                   return ProfilePins::IsAchievementPin(each) == ProfilePins::IsAchievementPin(pin);
               }) >= ProfilePins::kMostPinsOfAKind) {
        reply.code = "limit";
    } else {
        records.pins.push_back(pin);
        reply.success = true;
        reply.value = PinValue(records, pin);
    }
    // Joined after the change, so the reply carries the list as it now stands, and on a refusal
    // the unchanged one.
    reply.pins = Join(records.pins, ",");
    player.Send(reply);
}

// Serves both directions, as blocking and unblocking share the lookup and the clean-up. An unknown
// name and the player's own get the same failure, which repeats the name as he sent it; a success
// carries the stored name instead.
void Block(StandIn& server, Peer& player, const std::string& name, bool block) {
    CharacterRecords& records = RecordsOf(*player.character, server);
    Character* other = server.accounts.FindCharacter(CharacterNameOf(server, name));
    if (!other || EqualsIgnoreCase(other->name, player.character->name)) {
        const std::string_view code = block ? "blocked_failed" : "unblocked_failed";
        if (block) {
            player.Send(
                BlockPlayerResponseMsg{.PlayerName = name, .Code = std::string(code), .Info = "Игрок не найден"});
        } else {
            player.Send(
                UnblockPlayerResponseMsg{.PlayerName = name, .Code = std::string(code), .Info = "Игрок не найден"});
        }
        return;
    }
    // Removing first serves both cases: blocking somebody twice leaves one entry, now the last,
    // and unblocking somebody who was not blocked still succeeds.
    std::erase_if(records.blocked, [&](const std::string& each) { return EqualsIgnoreCase(each, other->name); });
    if (block) {
        records.blocked.push_back(other->name);
        player.Send(BlockPlayerResponseMsg{
            .PlayerName = other->name, .Code = "blocked_success", .Info = "Игрок " + other->name + " заблокирован"});
    } else {
        player.Send(UnblockPlayerResponseMsg{
            .PlayerName = other->name, .Code = "unblocked_success", .Info = "Игрок " + other->name + " разблокирован"});
    }
}

}  // namespace

// The first kill of a kind creates its entry at 0 and raises it to 1, so an entry made here never
// stands at 0.
void NoteKill(Character& character, int32_t kind) {
    ++character.State<CharacterRecords>().killsByKind[kind];
}

void NoteDeath(Character& character) {
    ++character.State<CharacterRecords>().deaths;
}

void InstallProfiles(StandIn& server) {
    server.On<PlayerInfoRequest>([&server](Peer& player, const PlayerInfoRequest& request) {
        // A leaderboard or a clan's page may name one of the stand-in's own people in English.
        Character* shown = server.accounts.FindCharacter(CharacterNameOf(server, request.playerName));
        // An unknown player's profile has no name, which the window reads as none.
        const std::string information = shown ? ProfileOf(server, *shown, player).ToString() : "{\"user\":{}}";
        const GroupStanding group =
            shown ? GroupStandingBetween(server, player.character->name, shown->name) : GroupStanding{};
        player.Send(PlayerInfoResponse{
            .information = information, .canInviteToGroup = group.canInvite, .canKickFromGroup = group.canKick});
    });
    server.On<PlayerStatsRequest>([&server](Peer& player, const PlayerStatsRequest& request) {
        Character* shown = server.accounts.FindCharacter(CharacterNameOf(server, request.playerName));
        // An unknown player gets an empty JSON object, so the client still receives an answer that
        // parses.
        player.Send(PlayerStatsResponse{.information = shown ? StatisticsOf(server, *shown).ToString() : "{}"});
    });
    server.On<PlayerDescriptionUpdate>([&server](Peer& player, const PlayerDescriptionUpdate& request) {
        // Checked before anything is written, so a refused text leaves the old description in
        // place. Exactly 400 bytes still pass, and an empty text clears the description.
        if (request.description.size() > kMostDescriptionBytes) {
            player.Send(PlayerDescriptionResponse{.info = "Описание слишком длинное."});
            return;
        }
        RecordsOf(*player.character, server).description = request.description;
        player.Send(PlayerDescriptionResponse{.info = std::string(kDescriptionUpdated)});
    });
    server.On<ProfilePinUpdate>(
        [&server](Peer& player, const ProfilePinUpdate& request) { TogglePin(server, player, request.pin); });
    server.On<BlockPlayerMsg>(
        [&server](Peer& player, const BlockPlayerMsg& request) { Block(server, player, request.PlayerName, true); });
    server.On<UnblockPlayerMsg>(
        [&server](Peer& player, const UnblockPlayerMsg& request) { Block(server, player, request.PlayerName, false); });
    server.On<PlayerAppearanceSelectRequestMsg>(
        [&server](Peer& player, const PlayerAppearanceSelectRequestMsg& request) {
            if (IsBlank(request.look)) {
                player.Send(PlayerAppearanceSelectResponseMsg{.info = "Внешность не выбрана."});
                return;
            }
            // Stored before SendAppearance, which is given only the player and no look.
            player.character->look = request.look;
            player.Send(PlayerAppearanceSelectResponseMsg{.ok = true, .look = request.look});
            SendAppearance(server, player);
        });
    // The challenger hears that his invitation went out; the duel itself is the duels' feature.
    server.On<DuelInviteRequest>([](Peer& player, const DuelInviteRequest& request) {
        player.Tell("Вызов на дуэль отправлен игроку " + request.targetName);
    });
}

}  // namespace cinder::standin
