// Clans: founding from level 10 for 5000 gold, the page, the list, members with ranks, donations and captures,
// applications, invitations between players, expulsion, research, missions and the clans' two leaderboards. Every clan
// founded here gets two made-up applicants, so that its leader has somebody to accept, give a rank and expel;
// "Северяне" stands from the first start, for a visitor's page and an application that nobody decides.

#include "tools/standin/features/clans.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/parse.h"
#include "base/text.h"
#include "shared/catalogs/progression/clan_ranks.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/social/clan.h"
#include "shared/protocol/messages/social/leaderboard_friend.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/made_up_names.h"
#include "tools/standin/features/peaceful_npcs.h"
#include "tools/standin/features/public_info.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// Create repeats this price, the founding level and both name lengths inside its refusal texts, so
// a change to one of these constants has to be made in the text as well.
constexpr int32_t kFoundingPrice = 5000;
constexpr int32_t kFoundingLevel = 10;
constexpr int32_t kCapacity = 20;
constexpr int32_t kExperienceNeeded = 1000;
// Shared by the skills and the buffs: the step to the next level costs this much times the level
// being reached, so going from level 1 to 2 costs 200,000.
constexpr int32_t kSkillPriceStep = 100'000;
constexpr int32_t kHighestSkillLevel = 10;
// Both name lengths are inclusive and count characters, not bytes.
constexpr size_t kShortestName = 5;
constexpr size_t kLongestName = 15;
constexpr std::string_view kStandingClan = "Северяне";

// Members are built positionally as name, rank, seen and then the two counters, so the field order
// matters: the first three are all strings, and swapping them would still compile. A member added
// with only three values starts with nothing donated or captured.
struct Member {
    std::string name;
    std::string rank;
    // Ready text for the member list, such as "сегодня" or "-". It is set when the member is
    // added, and nothing in these functions refreshes it.
    std::string seen;
    int64_t donated = 0;
    int64_t captures = 0;

    // `self` is a deduced reference, so the same function serves a constant record and one that is
    // being filled. The strings are the names the visitor knows the values by, and they do not
    // follow a rename of the C++ field.
    static void Fields(auto& field, auto& self) {
        field("name", self.name);
        field("rank", self.rank);
        field("seen", self.seen);
        field("donated", self.donated);
        field("captures", self.captures);
    }
};

struct Clan {
    std::string name;
    std::string created;
    int32_t level = 1;
    int32_t experience = 0;
    // The treasury. Donate fills it and caps it at the largest int32_t; UpgradeSkill and Pay spend
    // it, and both check the balance first, so that they never take it below zero.
    int32_t gold = 0;
    int32_t capturePoints = 0;
    std::vector<Member> members;
    // Character names as stored, not as shown to a reader. Apply keeps a name from being listed
    // twice, ignoring case, and Decide takes it out whichever way the leader decides.
    std::vector<std::string> applicants;
    /// Health, damage, regeneration, replenishment.
    std::vector<int32_t> skills{1, 1, 1, 1};
    /// Experience, regeneration, damage: the learned level and when it stops being active, in Unix milliseconds.
    std::vector<int32_t> buffLevels{0, 0, 0};
    // Indexed like buffLevels and kBuffKeys, so the three have to keep the same order and length.
    // Zero lies in the past, which makes a buff that was never activated count as ended.
    std::vector<int64_t> buffEnds{0, 0, 0};
    /// The territory and its trader, conductor, mechanic and storekeeper.
    std::vector<bool> owned{false, false, false, false, false};
    // Runs from 0 to kMostExpansions; SideOf turns it into the length of the square's side.
    int32_t expansions = 0;
    /// Each teleport slot's flag: 0 at base, 1 carried, 2 placed.
    std::vector<int32_t> teleports;

    static void Fields(auto& field, auto& self) {
        field("name", self.name);
        field("created", self.created);
        field("level", self.level);
        field("experience", self.experience);
        field("gold", self.gold);
        field("capturePoints", self.capturePoints);
        field("members", self.members);
        field("applicants", self.applicants);
        field("skills", self.skills);
        field("buffLevels", self.buffLevels);
        field("buffEnds", self.buffEnds);
        field("owned", self.owned);
        field("expansions", self.expansions);
        field("teleports", self.teleports);
    }

    // Ignores case and gives null for a stranger. The pointer goes into `members`, so adding or
    // erasing a member makes it invalid; callers that need the name afterwards copy it first.
    Member* Find(std::string_view who) {
        const auto found =
            std::ranges::find_if(members, [&](const Member& member) { return EqualsIgnoreCase(member.name, who); });
        return found == members.end() ? nullptr : &*found;
    }
    const Member* Leader() const {
        const auto found = std::ranges::find_if(members, [](const Member& m) { return ClanRanks::IsLeader(m.rank); });
        return found == members.end() ? nullptr : &*found;
    }
};

struct ClanBook {
    static constexpr std::string_view kSavedAs = "clans";
    // Kept apart from whether `clans` is empty, so that the standing clan is added once and a book
    // that has lost its clans is not filled again.
    bool seeded = false;
    std::vector<Clan> clans;

    static void Fields(auto& field, auto& self) {
        field("seeded", self.seeded);
        field("clans", self.clans);
    }
};

/// Where a member entered his clan's territory from, to which he goes back when he leaves it.
struct TerritoryVisit {
    static constexpr std::string_view kSavedAs = "clanTerritory";
    // The default gives a way out to a character who is in the territory without a recorded entry:
    // he leaves to the first scene.
    int32_t cameFrom = kFirstScene;

    static void Fields(auto& field, auto& self) { field("cameFrom", self.cameFrom); }
};

// The one way to the saved book for the code here. The standing clan is added on the first call,
// whichever request makes it, so no caller can see the book without that first seeding having been
// done.
ClanBook& BookOf(StandIn& server) {
    ClanBook& book = server.State<ClanBook>();
    if (!book.seeded) {
        book.seeded = true;
        // Level 3 with 420 experience and 12 capture points gives the page and both leaderboards
        // something to show before any player founds a clan.
        book.clans.push_back({.name = std::string(kStandingClan),
                              .created = "01.09.2026",
                              .level = 3,
                              .experience = 420,
                              .gold = 25000,
                              .capturePoints = 12,
                              .members = {{std::string(kClanLeader.russian), "Leader", "сегодня", 12000, 7},
                                          {std::string(kClanOfficer.russian), "Officer", "вчера", 3000, 4},
                                          {std::string(kClanFighter.russian), "Fighter", "-", 0, 1}}});
    }
    return book;
}

// Ignores case, which also makes two names that differ only in case count as the same clan in
// Create. The pointer goes into the book's vector: founding or deleting a clan makes it invalid,
// so it must not be kept beyond the request.
Clan* FindClan(StandIn& server, std::string_view name) {
    ClanBook& book = BookOf(server);
    const auto found =
        std::ranges::find_if(book.clans, [&](const Clan& clan) { return EqualsIgnoreCase(clan.name, name); });
    return found == book.clans.end() ? nullptr : &*found;
}

// Membership is held twice: here, as the clan's name on the character, and as an entry in the
// clan's `members`. Whoever changes one has to change the other, which the functions below do by
// pairing each change of the list with a Retell.
std::string& ClanNameOf(Peer& player) {
    return player.character->State<ClanMembership>().clan;
}

// Null both for a player without a clan and for one whose clan is no longer in the book, so
// callers need a single check.
Clan* OwnClan(StandIn& server, Peer& player) {
    const std::string& name = ClanNameOf(player);
    return name.empty() ? nullptr : FindClan(server, name);
}

std::string Today(StandIn& server) {
    // Flooring to whole days drops the time, so the date is the UTC one, which near midnight may
    // differ from the player's own.
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(server.UtcNow())};
    // Chrono's day and month do not convert to numbers by themselves, hence the casts. The first
    // of September 2026 comes out as 01.09.2026, the same form as the standing clan's date.
    return fmt::format("{:02}.{:02}.{}", static_cast<unsigned>(day.day()), static_cast<unsigned>(day.month()),
                       static_cast<int>(day.year()));
}

/// Tells a player, and his scene, the clan he now belongs to.
void Retell(StandIn& server, std::string_view who, std::string clan) {
    // A player who is online gets the new name first and the two messages after it, so that they
    // are sent from the changed state. For one who is offline only the stored character changes. A
    // name that belongs to neither, as a made-up member's may, is passed over without an error.
    if (Peer* player = server.FindPlayer(who)) {
        ClanNameOf(*player) = std::move(clan);
        SendOwnerCore(server, *player);
        TellPublicInfo(server, *player);
    } else if (Character* character = server.accounts.FindCharacter(who)) {
        character->State<ClanMembership>().clan = std::move(clan);
    }
}

/// The clan's page as `reader` reads it: its made-up people by the names of his language.
std::string Card(StandIn& server, Peer& reader, const Clan& clan) {
    // The page is eleven values split by semicolons and known by their place: name, leader, date,
    // level, member count, capacity, gold, experience, experience needed, capture points and a
    // constant 0. The standing clan ends in ";3;3;20;25000;420;1000;12;0" from its level on. A
    // clan without a leader leaves the second value empty and keeps the rest in place.
    const Member* leader = clan.Leader();
    return fmt::format("{};{};{};{};{};{};{};{};{};{};{}", clan.name,
                       leader ? NameAs(server, reader, leader->name) : "", clan.created, clan.level,
                       clan.members.size(), kCapacity, clan.gold, clan.experience, kExperienceNeeded,
                       clan.capturePoints, 0);
}

// Turns each member into a record by `field` and puts "|" between the records, with none at the
// end; the records use commas inside. The members keep the order in which they joined.
std::string Joined(const Clan& clan, auto field) {
    std::vector<std::string> records;
    for (const Member& member : clan.members) records.push_back(field(member));
    return Join(records, "|");
}

// All the checks come before the first change, so a refused request costs nothing and leaves no
// half-founded clan. The first failing check decides the text the player reads.
void Create(StandIn& server, Peer& player, const CreateClanMsg& request) {
    const auto refuse = [&](std::string_view why) {
        player.Send(CreateClanResponse{.Ok = false, .Error = std::string(why)});
    };
    const std::string& name = request.Name;
    // Counted in code points because a Cyrillic letter takes two bytes in UTF-8: "Северяне" is 8
    // characters but 16 bytes, and a byte count would turn it away as longer than 15.
    const size_t length = ToUtf32(name).size();
    if (!ClanNameOf(player).empty()) return refuse("Вы уже состоите в клане");
    if (length < kShortestName || length > kLongestName || Contains(name, " "))
        return refuse("Имя клана должно содержать от 5 до 15 символов и не должно содержать пробелов");
    if (FindClan(server, name)) return refuse("Клан с таким именем уже существует");
    if (player.character->level < kFoundingLevel) return refuse("Уровень для создания клана должен быть не ниже 10");
    if (player.character->money < kFoundingPrice) return refuse("Для создания клана требуется 5000 золота");
    player.character->money -= kFoundingPrice;
    // Despite the message's name, the value sent is the whole balance that remains, not the
    // difference.
    player.Send(OwnerMoneyDeltaMsg{.money = player.character->money});
    // Growing the vector may move every clan, so a Clan pointer taken before this call must not be
    // used after it.
    BookOf(server).clans.push_back(
        {.name = name,
         .created = Today(server),
         .members = {{player.character->name, "Leader", "сейчас"}},
         .applicants = {std::string(kFirstApplicant.russian), std::string(kSecondApplicant.russian)}});
    // Comes after the clan is in the book, so that the name the character now carries can already
    // be found there.
    Retell(server, player.character->name, name);
    player.Send(CreateClanResponse{.Ok = true, .Name = name});
}

void Delete(StandIn& server, Peer& player) {
    Clan* clan = OwnClan(server, player);
    const Member* self = clan ? clan->Find(player.character->name) : nullptr;
    // A null `self` covers a player with no clan and one missing from its member list, so both get
    // the same answer as a member who is not the leader.
    if (!self || !ClanRanks::IsLeader(self->rank)) {
        player.Send(DeleteClanResponse{.Ok = false, .Error = "Удалить клан может только лидер"});
        return;
    }
    // Copied because the erase destroys the clan together with its list, and the names are still
    // needed to free every member, online or not.
    const std::vector<Member> members = clan->members;
    // Compares addresses rather than names, so exactly the clan that was found goes. `clan` and
    // `self` point at a destroyed or replaced clan from here on.
    std::erase_if(BookOf(server).clans, [&](const Clan& each) { return &each == clan; });
    for (const Member& member : members) Retell(server, member.name, "");
    player.Send(DeleteClanResponse{.Ok = true});
}

void Leave(StandIn& server, Peer& player) {
    Clan* clan = OwnClan(server, player);
    const Member* self = clan ? clan->Find(player.character->name) : nullptr;
    // A leader cannot leave: he has to pass the leadership on through Privilege or delete the
    // clan. This keeps a clan from losing its leader by this route.
    if (!self || ClanRanks::IsLeader(self->rank)) {
        player.Send(LeaveClanResponse{.Ok = false});
        return;
    }
    // The erase makes `self` invalid, which is why the name is taken from the character here and
    // below.
    std::erase_if(clan->members, [&](const Member& m) { return EqualsIgnoreCase(m.name, player.character->name); });
    Retell(server, player.character->name, "");
    player.Send(LeaveClanResponse{.Ok = true});
}

void Apply(StandIn& server, Peer& player, const JoinClanMsg& request) {
    Clan* clan = FindClan(server, request.Name);
    if (!clan) return player.Send(JoinClanResponse{.Info = "Клан не найден"});
    if (!ClanNameOf(player).empty()) return player.Send(JoinClanResponse{.Info = "Вы уже состоите в клане"});
    const std::string& name = player.character->name;
    // A second application adds nothing but gets the same answer as the first, so repeating the
    // request does no harm to the list.
    if (std::ranges::none_of(clan->applicants, [&](const std::string& each) { return EqualsIgnoreCase(each, name); }))
        clan->applicants.push_back(name);
    player.Send(JoinClanResponse{.Info = "Заявка на вступление отправлена"});
}

/// The viewer's rank in the clan, or none outside it.
Member* Viewer(Clan& clan, Peer& player) {
    return clan.Find(player.character->name);
}

void Requests(StandIn& server, Peer& player) {
    Clan* clan = OwnClan(server, player);
    const Member* self = clan ? Viewer(*clan, player) : nullptr;
    if (!self || !ClanRanks::CanInvite(self->rank)) {
        player.Send(ClanRequestsResponse{.Info = "У вас недостаточно прав для просмотра заявок"});
        return;
    }
    std::vector<std::string> applicants;
    // Shown in the reader's language; Decide turns the chosen name back into the stored one.
    for (const std::string& each : clan->applicants) applicants.push_back(NameAs(server, player, each));
    player.Send(
        ClanRequestsResponse{.Info = applicants.empty() ? "Нет заявок на вступление в клан" : Join(applicants, ",")});
}

void Decide(StandIn& server, Peer& player, const ClanRequestDecisionMsg& request) {
    Clan* clan = OwnClan(server, player);
    const Member* self = clan ? Viewer(*clan, player) : nullptr;
    if (!self || !ClanRanks::CanInvite(self->rank)) return;
    // The client sends the name as it was shown to it, while `applicants` and `members` hold
    // stored names, so it has to be translated before either list is searched.
    const std::string applicant = CharacterNameOf(server, request.PlayerName);
    const auto erased =
        std::erase_if(clan->applicants, [&](const std::string& each) { return EqualsIgnoreCase(each, applicant); });
    // A decision about somebody who has not applied, or whose application was already decided,
    // ends here without a reply.
    if (erased == 0) return;
    // The application is gone by now, accepted or not. The search of the member list keeps a
    // person who is already in from being entered twice.
    if (request.Accept && !clan->Find(applicant)) {
        clan->members.push_back({applicant, "Player", "-"});
        Retell(server, applicant, clan->name);
    }
    player.Send(ClanRequestDecisionResponse{.Name = clan->name});
}

// Answers every outcome with a text. Whether a rank may be given depends on three things that
// CanAssign weighs together: the giver's rank, the target's present rank and the rank asked for.
void Privilege(StandIn& server, Peer& player, const ClanPrivilegeMsg& request) {
    Clan* clan = OwnClan(server, player);
    const Member* self = clan ? Viewer(*clan, player) : nullptr;
    Member* target = clan ? clan->Find(CharacterNameOf(server, request.NamePlayer)) : nullptr;
    if (!self || !target) return player.Send(ClanPrivilegeResponse{.Info = "Игрок не состоит в вашем клане"});
    if (!ClanRanks::CanAssign(self->rank, target->rank, request.Privilege))
        return player.Send(ClanPrivilegeResponse{.Info = "У вас недостаточно прав"});
    // Normalize gives an optional that is dereferenced without a check, so this relies on
    // CanAssign above having refused a rank that Normalize does not know. The two must stay in
    // this order.
    const std::string rank(*ClanRanks::Normalize(request.Privilege));
    if (rank == "Leader") {
        // The leadership passes on: the old leader becomes a vice leader.
        if (Member* leader = clan->Find(self->name)) leader->rank = "Vice_leade";
    }
    // Stores the normalized spelling rather than the client's, so that later comparisons of ranks
    // see one form.
    target->rank = rank;
    player.Send(ClanPrivilegeResponse{
        .Info = fmt::format("Игрок {} назначен: {}", NameAs(server, player, target->name), rank)});
}

void Invite(StandIn& server, Peer& player, const ClanInviteRequest& request) {
    Clan* clan = OwnClan(server, player);
    const Member* self = clan ? Viewer(*clan, player) : nullptr;
    if (!self || !ClanRanks::CanInvite(self->rank))
        return player.Send(ClanInviteResponse{.Info = "У вас недостаточно прав для приглашения"});
    // The invitee has to be online, since the invitation is a message to his client. Naming
    // oneself gets the same answer as naming somebody who is not there.
    Peer* invitee = FindByEitherName(server, request.InviteeName);
    if (!invitee || invitee == &player) return player.Send(ClanInviteResponse{.Info = "Игрок не в сети"});
    if (!ClanNameOf(*invitee).empty()) return player.Send(ClanInviteResponse{.Info = "Игрок уже состоит в клане"});
    // Changes no membership: the invitee joins only when AnswerInvite receives his acceptance.
    invitee->Send(ClanInviteNotification{.InviterName = player.character->name, .ClanName = clan->name});
    player.Send(ClanInviteResponse{.Info = "Приглашение отправлено"});
}

void AnswerInvite(StandIn& server, Peer& player, const ClanInviteDecisionMsg& request) {
    Clan* clan = FindClan(server, request.ClanName);
    // The clan may have been deleted while the invitation was on the screen, so an acceptance for
    // a clan that is gone is answered like a refusal.
    if (!request.Accept || !clan) {
        player.Send(ClanInviteDecisionResponse{.Info = "Приглашение отклонено", .ClanName = request.ClanName});
        return;
    }
    // Asked again although Invite did so, because the player may have joined or founded another
    // clan in the meantime.
    if (!ClanNameOf(player).empty()) {
        player.Send(ClanInviteDecisionResponse{.Info = "Вы уже состоите в клане", .ClanName = request.ClanName});
        return;
    }
    clan->members.push_back({player.character->name, "Player", "сейчас"});
    Retell(server, player.character->name, clan->name);
    player.Send(ClanInviteDecisionResponse{.Info = "Вы вступили в клан", .ClanName = clan->name, .Accept = true});
}

void Kick(StandIn& server, Peer& player, const ClanKickMsg& request) {
    Clan* clan = OwnClan(server, player);
    const Member* self = clan ? Viewer(*clan, player) : nullptr;
    const Member* target = clan ? clan->Find(CharacterNameOf(server, request.MemberName)) : nullptr;
    // Only a strictly higher rank may expel. Equal levels are refused, so two officers cannot
    // expel each other and nobody can expel himself, the leader included.
    if (!self || !target || ClanRanks::Level(self->rank) <= ClanRanks::Level(target->rank)) {
        player.Send(ClanKickResponse{.Ok = false, .Info = "Исключить этого игрока нельзя"});
        return;
    }
    // `target` points into the list that is about to shrink, so its name is copied before the
    // erase; the predicate, Retell and the reply all use the copy.
    const std::string name = target->name;
    std::erase_if(clan->members, [&](const Member& m) { return m.name == name; });
    Retell(server, name, "");
    const std::string shown = NameAs(server, player, name);
    player.Send(ClanKickResponse{.Ok = true, .Info = fmt::format("{} исключён из клана", shown), .MemberName = shown});
}

void Donate(StandIn& server, Peer& player, const ClanDonationMsg& request) {
    Clan* clan = OwnClan(server, player);
    Member* self = clan ? Viewer(*clan, player) : nullptr;
    // The lower bound refuses zero and negative amounts; a negative one would otherwise pass the
    // balance check and move gold from the clan to the player.
    if (!self || request.Amount < 1 || request.Amount > player.character->money)
        return player.Send(ClanDonationResponse{.Info = "Не удалось пожертвовать"});
    player.character->money -= request.Amount;
    player.Send(OwnerMoneyDeltaMsg{.money = player.character->money});
    // Added in 64 bits and then capped, since an int32_t sum could overflow: 2,147,483,000 plus
    // 1,000 is stored as 2,147,483,647. The player still pays the full amount and is credited with
    // it in full.
    clan->gold = static_cast<int32_t>(std::min<int64_t>(int64_t{clan->gold} + request.Amount, INT32_MAX));
    self->donated += request.Amount;
    player.Send(ClanDonationResponse{.Info = "Успешное пожертвование"});
}

void UpgradeSkill(StandIn& server, Peer& player, std::string_view key) {
    static constexpr std::array<std::string_view, 4> kKeys = {"health", "damage", "health_regeneration",
                                                              "replenishment"};
    Clan* clan = OwnClan(server, player);
    const Member* self = clan ? Viewer(*clan, player) : nullptr;
    // The position in kKeys is also the index into `skills`, so the two orders must match. An
    // unknown key gives 4, one past the last, which the next check turns away.
    const auto index = std::ranges::find(kKeys, key) - kKeys.begin();
    if (!self || index >= static_cast<long>(kKeys.size()))
        return player.Send(ClanSkillUpResponse{.Info = "Навык не найден"});
    if (ClanRanks::Level(self->rank) < ClanRanks::Level("Officer"))
        return player.Send(ClanSkillUpResponse{.Info = "У вас недостаточно прав"});
    int32_t& level = clan->skills.at(static_cast<size_t>(index));
    // Worked out from the level before the purchase. Skills start at 1, so the nine steps to level
    // 10 cost 200,000 up to 1,000,000, which is 5,400,000 in all.
    const int32_t price = kSkillPriceStep * (level + 1);
    if (level >= kHighestSkillLevel) return player.Send(ClanSkillUpResponse{.Info = "Навык уже на максимуме"});
    if (clan->gold < price) return player.Send(ClanSkillUpResponse{.Info = "В казне клана недостаточно золота"});
    clan->gold -= price;
    ++level;
    player.Send(ClanSkillUpResponse{.Info = "Навык успешно прокачан!"});
}

// The clan's services, whose commands and replies travel in the skill message ----------------------------------

constexpr int32_t kActivateCost = 30000;
// One hour.
constexpr int64_t kBuffMilliseconds = 3'600'000;
// The order is that of buffLevels and buffEnds. The keys also go into replies that are split by
// ":" and "|", so they cannot contain either sign.
constexpr std::array<std::string_view, 3> kBuffKeys = {"exp", "regen", "damage"};
// One index runs through these keys, kServicePrices, a clan's `owned` flags and the character
// names in StandsInOwnTerritory. A new service needs an entry in each of them at the same place;
// index 0 has to stay the territory, which the other services depend on.
constexpr std::array<std::string_view, 5> kServiceKeys = {"territory", "trader", "conductor", "mechanic",
                                                          "storekeeper"};
constexpr std::array<int32_t, 5> kServicePrices = {500'000, 100'000, 100'000, 150'000, 100'000};
constexpr int32_t kFirstSide = 20;
constexpr int32_t kSideStep = 10;
constexpr int32_t kMostExpansions = 3;
constexpr int32_t kExpansionPrice = 200'000;
constexpr int32_t kTeleportPrice = 250'000;
constexpr std::string_view kTeleportItem = "Клановый телепорт";
constexpr std::string_view kFlagItem = "Клановый флаг";
constexpr size_t kMostTeleports = 3;

// Does double duty: it guards the purchases and the handling of teleports, and it fills the flag
// in each state reply, so that the client's view of the right agrees with the server's.
bool Manages(Clan& clan, Peer& player) {
    const Member* self = clan.Find(player.character->name);
    return self && ClanRanks::Level(self->rank) >= ClanRanks::Level("Officer");
}

/// Pays from the treasury, or says why not.
bool Pay(Clan& clan, int64_t price, std::string& notice) {
    // The cast below cannot lose anything, because a price that passes this check is no greater
    // than an int32_t balance. `notice` is written only on refusal; on success the caller puts its
    // own text there.
    if (clan.gold < price) {
        notice = "В казне клана недостаточно золота";
        return false;
    }
    clan.gold -= static_cast<int32_t>(price);
    return true;
}

void SendBuffs(StandIn& server, Peer& player, Clan& clan, const std::string& notice) {
    std::string parts;
    for (size_t index = 0; index < kBuffKeys.size(); ++index) {
        // Whole seconds, rounded down: an end 90,500 milliseconds away shows as 90. A buff that
        // has run out would give a negative number, so it is held at 0.
        const int64_t left = std::max<int64_t>(0, (clan.buffEnds[index] - server.UnixMilliseconds()) / 1000);
        parts += fmt::format("{}:{}:{}|", kBuffKeys[index], clan.buffLevels[index], left);
    }
    // Each part brings its own closing "|", which is why nothing stands between the last two
    // placeholders. An officer of a level 3 clan with 25,000 gold and no buffs gets
    // "BUFFS|state|1|25000|3|30000|exp:0:0|regen:0:0|damage:0:0|" with the notice after it.
    player.Send(ClanSkillUpResponse{.Info = fmt::format("BUFFS|state|{}|{}|{}|{}|{}{}", Manages(clan, player) ? 1 : 0,
                                                        clan.gold, clan.level, kActivateCost, parts, notice)});
}

// Every command ends in a full state reply, whether it succeeded, was refused or was not
// recognised, so any other command with the "buff_" prefix simply asks for the current state.
void Buffs(StandIn& server, Peer& player, Clan& clan, std::string_view command) {
    std::string notice;
    const auto index = [&](std::string_view key) {
        return static_cast<size_t>(std::ranges::find(kBuffKeys, key) - kBuffKeys.begin());
    };
    if (command.starts_with("buff_up:")) {
        const size_t buff = index(command.substr(8));
        // The order of the conditions matters. The range check has to come before buffLevels is
        // indexed, as an unknown key gives 3, and Pay has to be last because it takes the gold:
        // put earlier, it would charge for a purchase that a later condition refuses.
        if (buff < kBuffKeys.size() && Manages(clan, player) && clan.buffLevels[buff] < kHighestSkillLevel &&
            Pay(clan, int64_t{kSkillPriceStep} * (clan.buffLevels[buff] + 1), notice)) {
            // Learning does not switch the buff on; that takes "buff_buy:" and its own payment.
            // Buffs start at level 0, so the first level costs 100,000.
            ++clan.buffLevels[buff];
            notice = "Усиление улучшено";
        }
    } else if (command.starts_with("buff_buy:")) {
        const size_t buff = index(command.substr(9));
        // A buff that has not been learned cannot be activated, hence the level above 0.
        if (buff < kBuffKeys.size() && Manages(clan, player) && clan.buffLevels[buff] > 0 &&
            Pay(clan, kActivateCost, notice)) {
            // Counts from the later of the present end and now, so buying early adds to the time
            // left: with 20 minutes to go the buff then lasts 80. One that has ended gets its hour
            // from now, not from the old end.
            clan.buffEnds[buff] = std::max(clan.buffEnds[buff], server.UnixMilliseconds()) + kBuffMilliseconds;
            notice = "Усиление активно";
        }
    }
    SendBuffs(server, player, clan, notice);
}

int32_t SideOf(const Clan& clan) {
    // The possible sides are 20, 30, 40 and 50.
    return kFirstSide + kSideStep * clan.expansions;
}

void SendTerritory(StandIn& server, Peer& player, Clan& clan, const std::string& notice) {
    std::string services;
    for (size_t index = 0; index < kServiceKeys.size(); ++index)
        services += fmt::format("{}:{}:{}|", kServiceKeys[index], clan.owned[index] ? 1 : 0, kServicePrices[index]);
    // At the last expansion the reply gives the present side as the next one too, and a price of
    // 0. After one expansion it reads 30, then 40, for 200,000.
    const bool more = clan.expansions < kMostExpansions;
    // The square lies round the territory's entry, where its fire burns.
    const Vec2 centre = EntryOf(server, kClanTerritoryScene);
    // The services end in their own "|", so "size:" follows them directly. Its seven values are
    // the expansions made, the most possible, the side, the next side, the price, and the centre's
    // x and y.
    player.Send(ClanSkillUpResponse{.Info = fmt::format("TERR|state|{}|{}|{}size:{}:{}:{}:{}:{}:{}:{}|{}",
                                                        Manages(clan, player) ? 1 : 0, clan.gold, services,
                                                        clan.expansions, kMostExpansions, SideOf(clan),
                                                        more ? SideOf(clan) + kSideStep : SideOf(clan),
                                                        more ? kExpansionPrice : 0, centre.x, centre.y, notice)});
}

/// Takes a member into the territory from wherever he stands, and remembers where that was.
void EnterTerritory(StandIn& server, Peer& player) {
    // Has to be read before MoveTo, after which the character's scene would be the territory
    // itself and the way back would be lost.
    player.character->State<TerritoryVisit>().cameFrom = player.character->scene;
    server.SaveSoon();
    server.MoveTo(player, kClanTerritoryScene, EntryOf(server, kClanTerritoryScene));
}

void Territory(StandIn& server, Peer& player, Clan& clan, std::string_view command) {
    std::string notice;
    bool enter = false;
    if (command.starts_with("terr_buy:")) {
        const auto service =
            static_cast<size_t>(std::ranges::find(kServiceKeys, command.substr(9)) - kServiceKeys.begin());
        // The territory itself can be bought at once, the other four services only after it. What
        // is already owned is not sold again, and Pay stands last so that gold is taken only when
        // everything else holds.
        if (service < kServiceKeys.size() && Manages(clan, player) && !clan.owned[service] &&
            (service == 0 || clan.owned[0]) && Pay(clan, kServicePrices[service], notice)) {
            clan.owned[service] = true;
            notice = "Куплено";
            server.SaveSoon();
            // Whoever of the clan stands in the territory sees the new service come.
            TellPeacefulNpcs(server, kClanTerritoryScene);
        }
    } else if (command == "terr_expand") {
        // Needs the territory to be owned first; three expansions cost the same 200,000 each.
        if (Manages(clan, player) && clan.owned[0] && clan.expansions < kMostExpansions &&
            Pay(clan, kExpansionPrice, notice)) {
            ++clan.expansions;
            notice = "Территория расширена";
            server.SaveSoon();
        }
    } else if (command == "terr_enter") {
        if (!clan.owned[0]) {
            notice = "Сначала купите территорию";
        } else {
            // A member who is already inside is not moved again. Otherwise EnterTerritory would
            // record the territory as the place he came from, and leaving would bring him back
            // into it.
            enter = player.character->scene != kClanTerritoryScene;
        }
    }
    SendTerritory(server, player, clan, notice);
    // The move comes after the reply, so the client has the territory's state before it changes
    // scene.
    if (enter) EnterTerritory(server, player);
}

void SendTeleports(StandIn& server, Peer& player, Clan& clan, const std::string& notice) {
    // A slot pairs the clan's placed teleports and flags in the order they were placed.
    const std::vector<ClanBuild> teleports = ClanBuilds(server, clan.name, kTeleportItem);
    const std::vector<ClanBuild> flags = ClanBuilds(server, clan.name, kFlagItem);
    const auto idOf = [](const std::vector<ClanBuild>& builds, size_t slot) {
        // A slot with no placed build of that kind reports id 0.
        return slot < builds.size() ? builds[slot].id : 0;
    };
    std::string slots;
    for (size_t slot = 0; slot < clan.teleports.size(); ++slot) {
        // The scene is that of the flag paired with the slot; without a flag the slot names the
        // first scene.
        const int32_t scene = slot < flags.size() ? flags[slot].scene : kFirstScene;
        // Each slot ends in ";" and its values are known by place, so the constant zeros and the
        // empty last value have to stay. A new slot with nothing placed starts with its number and
        // state, "0:0:".
        slots += fmt::format("{}:{}:{}:0:0:{}:{}:{}:{};", slot, clan.teleports[slot], scene, idOf(teleports, slot),
                             idOf(flags, slot), clan.teleports[slot] == 1 ? player.character->name : "", "");
    }
    // With all three slots bought the price is sent as 0, as the territory does at its last
    // expansion.
    const bool room = clan.teleports.size() < kMostTeleports;
    player.Send(ClanSkillUpResponse{.Info = fmt::format("TELE|state|{}|{}|{}|{}|{}|{}", Manages(clan, player) ? 1 : 0,
                                                        clan.gold, room ? kTeleportPrice : 0, clan.teleports.size(),
                                                        slots, notice)});
}

void Teleports(StandIn& server, Peer& player, Clan& clan, std::string_view command) {
    std::string notice;
    // Gives null for text that is not a number, for a negative one and for a slot the clan does
    // not have, so the callers test the pointer and nothing else. The pointer goes into
    // `teleports` and would not outlive a purchase.
    const auto slotOf = [&](std::string_view rest) -> int32_t* {
        const std::optional<int32_t> slot = ParseInt(rest);
        if (!slot || *slot < 0 || static_cast<size_t>(*slot) >= clan.teleports.size()) return nullptr;
        return &clan.teleports[static_cast<size_t>(*slot)];
    };
    if (command == "tele_buy") {
        // Each of the three slots costs the same 250,000 and starts at base.
        if (Manages(clan, player) && clan.teleports.size() < kMostTeleports && Pay(clan, kTeleportPrice, notice)) {
            clan.teleports.push_back(0);
            notice = "Телепорт куплен";
        }
    } else if (command.starts_with("tele_take:")) {
        // Only a teleport at base can be taken, which keeps a second request from taking one that
        // is already carried or placed.
        if (int32_t* slot = slotOf(command.substr(10)); slot && *slot == 0 && Manages(clan, player)) *slot = 1;
    } else if (command.starts_with("tele_reset:")) {
        // Unlike taking, this works from any state and brings the slot back to base.
        if (int32_t* slot = slotOf(command.substr(11)); slot && Manages(clan, player)) *slot = 0;
    } else if (command.starts_with("tele_goto:")) {
        // Moves nobody; the reply only carries this notice.
        notice = "Флаг стоит там, где его поставили";
    }
    SendTeleports(server, player, clan, notice);
}

// The prefix chooses the service, and whatever has none is tried as a skill key. That is how
// "damage" can name a skill while the buff of the same key arrives as "buff_up:damage".
void Services(StandIn& server, Peer& player, std::string_view command) {
    Clan* clan = OwnClan(server, player);
    if (!clan) return player.Send(ClanSkillUpResponse{.Info = "Вы не состоите в клане"});
    if (command.starts_with("buff_")) return Buffs(server, player, *clan, command);
    if (command.starts_with("terr_")) return Territory(server, player, *clan, command);
    if (command.starts_with("tele_")) return Teleports(server, player, *clan, command);
    UpgradeSkill(server, player, command);
}

}  // namespace

// Gives a default role to a character without a clan or whose clan is gone. One who carries the
// clan's name but is not on its list gets the name without leadership.
ClanRole ClanRoleOf(StandIn& server, Character& character) {
    const std::string& name = character.State<ClanMembership>().clan;
    Clan* clan = name.empty() ? nullptr : FindClan(server, name);
    if (!clan) return {};
    const Member* self = clan->Find(character.name);
    return {clan->name, self && ClanRanks::IsLeader(self->rank)};
}

bool StandsInOwnTerritory(StandIn& server, Character& character, std::string_view characterKey) {
    // The names stand at the indexes of `owned`: Clan_Trader is 1, so it is checked against
    // owned[1], and Clan_Storekeeper is 4.
    static constexpr std::array<std::string_view, 5> kServiceCharacters = {"", "Clan_Trader", "Clan_Conductor",
                                                                           "Clan_Mehanic", "Clan_Storekeeper"};
    const auto service =
        static_cast<size_t>(std::ranges::find(kServiceCharacters, characterKey) - kServiceCharacters.begin());
    // The limit concerns only the four service characters; any other key is answered with true,
    // without a look at the clan.
    if (service == 0 || service >= kServiceCharacters.size()) return true;
    const std::string& name = character.State<ClanMembership>().clan;
    const Clan* clan = name.empty() ? nullptr : FindClan(server, name);
    // For a service character both the territory and that very service have to be owned. A viewer
    // without a clan gets false.
    return clan && clan->owned[0] && clan->owned[service];
}

// Fills the answer step by step and returns early with the defaults for whatever was not reached:
// nothing for a viewer without a clan, only his rank and the right to invite when the two do not
// share one.
ClanStanding StandingBetween(StandIn& server, Character& viewer, Character& shown) {
    ClanStanding standing;
    const std::string& viewerClan = viewer.State<ClanMembership>().clan;
    const std::string& shownClan = shown.State<ClanMembership>().clan;
    Clan* clan = viewerClan.empty() ? nullptr : FindClan(server, viewerClan);
    const Member* self = clan ? clan->Find(viewer.name) : nullptr;
    if (!self) return standing;
    standing.viewerRank = self->rank;
    standing.canInvite = ClanRanks::CanInvite(self->rank) && shownClan.empty();
    // Both names are compared, but the rank comes from the member list, so someone who carries the
    // name and is not on the list has no rank to show.
    const Member* target = EqualsIgnoreCase(viewerClan, shownClan) ? clan->Find(shown.name) : nullptr;
    // Both pointers come from the same list, so equal addresses mean that the viewer is looking at
    // himself.
    if (!target || target == self) return standing;
    standing.shownRank = target->rank;
    // The same strict comparison as in Kick, so that the right shown and the right enforced agree;
    // the two have to be changed together.
    standing.canKick = ClanRanks::Level(self->rank) > ClanRanks::Level(target->rank);
    // True if at least one rank other than the present one could be given. It asks the same
    // CanAssign as Privilege does, so the client offers the change only where some choice would
    // pass that check.
    standing.canChangeRank = std::ranges::any_of(ClanRanks::All, [&](std::string_view rank) {
        return rank != target->rank && ClanRanks::CanAssign(self->rank, target->rank, rank);
    });
    return standing;
}

/// A leaderboard of every clan, a line each of its name and `value`, the highest first; a tie keeps the order in
/// which the clans were founded.
std::string Board(StandIn& server, auto value) {
    // Sorts pointers, so neither the clans nor their order in the book are touched.
    std::vector<const Clan*> clans;
    for (const Clan& clan : BookOf(server).clans) clans.push_back(&clan);
    // `value` gives a pair that is compared first by its first part, then by its second: level 3
    // with 420 experience stands above level 3 with 100, and both above level 1 with 999.
    std::ranges::stable_sort(clans, std::ranges::greater{}, [&](const Clan* clan) { return value(*clan); });
    std::string text;
    // Only the first part is printed, so the experience that decided a tie between levels does not
    // appear: the standing clan's line is "Северяне 3".
    for (const Clan* clan : clans) text += fmt::format("{} {}\n", clan->name, value(*clan).first);
    return text;
}

// The handlers hold `server` by reference, so it has to outlive them. Messages that bring data are
// registered by type and hand over the request; those registered by id give only the player.
void InstallClans(StandIn& server) {
    server.On<CreateClanMsg>([&server](Peer& player, const auto& request) { Create(server, player, request); });
    server.On(MessageId::DeleteClanMsg, [&server](Peer& player) { Delete(server, player); });
    server.On<JoinClanMsg>([&server](Peer& player, const auto& request) { Apply(server, player, request); });
    server.On<ClanInfoMsg>([&server](Peer& player, const ClanInfoMsg& request) {
        const Clan* clan = FindClan(server, request.Name);
        player.Send(ClanInfoResponse{.Info = clan ? Card(server, player, *clan) : "Клан не найден"});
    });
    server.On(MessageId::LeaveClanMsg, [&server](Peer& player) { Leave(server, player); });
    server.On<ClanDonationMsg>([&server](Peer& player, const auto& request) { Donate(server, player, request); });
    server.On(MessageId::ClansListMsg, [&server](Peer& player) {
        std::vector<std::string> names;
        for (const Clan& clan : BookOf(server).clans) names.push_back(clan.name);
        player.Send(ClansListResponse{.Info = Join(names, ",")});
    });
    server.On(MessageId::GetLeaderReatingClanMsg, [&server](Peer& player) {
        player.Send(GetLeaderReatingClanResponse{
            .Information = Board(server, [](const Clan& clan) { return std::pair(clan.level, clan.experience); })});
    });
    server.On(MessageId::GetLeaderReatingClanCaptureMsg, [&server](Peer& player) {
        // The second part is a constant 0, so clans with equal capture points stay tied and keep
        // the order of founding.
        player.Send(GetLeaderReatingClanCaptureResponse{
            .Information = Board(server, [](const Clan& clan) { return std::pair(clan.capturePoints, 0); })});
    });
    server.On<ClanMembersMsg>([&server](Peer& player, const ClanMembersMsg& request) {
        const Clan* clan = FindClan(server, request.Name);
        // A clan that does not exist and one without members get the same text, unlike the two
        // lists below, which answer an unknown clan with nothing.
        if (!clan || clan->members.empty()) return player.Send(ClanMembersResponse{.Info = "В клане нет участников"});
        player.Send(ClanMembersResponse{.Info = Joined(*clan, [&](const Member& m) {
                                            return fmt::format("{},{},{}", NameAs(server, player, m.name), m.rank,
                                                               m.seen);
                                        })});
    });
    server.On<ClanDonationsListMsg>([&server](Peer& player, const ClanDonationsListMsg& request) {
        const Clan* clan = FindClan(server, request.Name);
        player.Send(ClanDonationsListResponse{
            .Info = clan ? Joined(*clan,
                                  [&](const Member& m) {
                                      return fmt::format("{},{}", NameAs(server, player, m.name), m.donated);
                                  })
                         : ""});
    });
    server.On<ClanExpListMsg>([&server](Peer& player, const ClanExpListMsg& request) {
        const Clan* clan = FindClan(server, request.Name);
        player.Send(ClanExpListResponse{
            .Info = clan ? Joined(*clan,
                                  [&](const Member& m) {
                                      return fmt::format("{},{}", NameAs(server, player, m.name), m.captures);
                                  })
                         : ""});
    });
    server.On(MessageId::ClanRequestsMsg, [&server](Peer& player) { Requests(server, player); });
    server.On<ClanRequestDecisionMsg>(
        [&server](Peer& player, const auto& request) { Decide(server, player, request); });
    server.On(MessageId::ClanResearchMsg, [&server](Peer& player) {
        const Clan* clan = OwnClan(server, player);
        if (!clan) return player.Send(ClanResearchResponse{.Info = ""});
        // Four levels in the order of UpgradeSkill's keys; a newly founded clan sends "1,1,1,1".
        player.Send(ClanResearchResponse{.Info = fmt::format("{}", fmt::join(clan->skills, ","))});
    });
    server.On(MessageId::ClanMissionListMsg, [](Peer& player) {
        // A fixed text, the same for every player and not tied to any progress kept here. Missions
        // are split by "|", and each has its wording and its progress split by a comma.
        player.Send(ClanMissionListResponse{
            .Info = "Убить 50 волков,0/50|Захватить 3 точки,1/3|Пожертвовать 10000 золота,2500/10000"});
    });
    server.On<ClanPrivilegeMsg>([&server](Peer& player, const auto& request) { Privilege(server, player, request); });
    server.On<ClanSkillUpMsg>(
        [&server](Peer& player, const ClanSkillUpMsg& request) { Services(server, player, request.SkillKey); });
    // Leaving the clan's territory: back to where he entered it from.
    server.On(MessageId::HomeExitRequest, [&server](Peer& player) {
        // The request is acted on only inside the clan's territory; from any other scene this
        // handler does nothing.
        if (player.character->scene != kClanTerritoryScene) return;
        const int32_t back = player.character->State<TerritoryVisit>().cameFrom;
        // He arrives at that scene's entry, not at the spot where he stood, as only the scene was
        // recorded.
        server.MoveTo(player, back, EntryOf(server, back));
    });
    server.On<ClanInviteRequest>([&server](Peer& player, const auto& request) { Invite(server, player, request); });
    server.On<ClanInviteDecisionMsg>(
        [&server](Peer& player, const auto& request) { AnswerInvite(server, player, request); });
    server.On<ClanKickMsg>([&server](Peer& player, const auto& request) { Kick(server, player, request); });
}

}  // namespace cinder::standin
