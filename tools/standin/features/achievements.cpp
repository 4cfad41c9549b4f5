// Achievements. The counters are the kills by kind and the deaths that the profile's statistics keep; a claim pays the
// tier's gold once it is reached, and a restart keeps what was claimed. Another player's list is read from his
// records.

#include "tools/standin/features/achievements.h"

#include <algorithm>
#include <vector>

#include "shared/catalogs/progression/achievement_catalog.h"
#include "shared/protocol/messages/progression/achievement.h"
#include "tools/standin/features/records.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// The ids of the achievements already paid. An id in this list is what stops a second payment.
struct ClaimedAchievements {
    static constexpr std::string_view kSavedAs = "achievements";

    std::vector<int32_t> claimed;

    static void Fields(auto& field, auto& self) { field("claimed", self.claimed); }
};

int32_t CounterValue(const Character& character, int32_t counterId) {
    // The cast is there just to call State on a const character; the records are only read.
    const auto& records = const_cast<Character&>(character).State<CharacterRecords>();
    const auto found = records.killsByKind.find(counterId);
    // Kills are counted in 64 bits but sent in 32, so three billion goes out as 2147483647 and
    // does not turn negative. A kind without a record counts as zero.
    return found == records.killsByKind.end() ? 0 : static_cast<int32_t>(std::min<int64_t>(found->second, INT32_MAX));
}

AchievementSnapshotMessage SnapshotOf(Character& character, std::string playerName) {
    AchievementSnapshotMessage snapshot{.playerName = std::move(playerName)};
    // Just kinds with a record that some achievement counts are sent; a kind missing from the
    // snapshot stands for zero.
    for (const auto& [kind, kills] : character.State<CharacterRecords>().killsByKind) {
        if (AchievementCatalog::HasCounter(kind))
            snapshot.counters.push_back({.counterId = kind, .value = CounterValue(character, kind)});
    }
    snapshot.claimedIds = character.State<ClaimedAchievements>().claimed;
    return snapshot;
}

void Claim(StandIn& server, Peer& player, int32_t achievementId) {
    Character& character = *player.character;
    const auto all = AchievementCatalog::All();
    const auto def = std::ranges::find(all, achievementId, &AchievementDef::id);
    auto& claimed = character.State<ClaimedAchievements>().claimed;
    AchievementClaimResultMessage result{.achievementId = achievementId};
    // The unknown id has to be ruled out first, because the later branches read through `def`.
    // Each refusal sets a message, and one result goes out at the end whatever the outcome.
    if (def == all.end()) {
        result.message = "Такого достижения нет";
    } else if (std::ranges::find(claimed, achievementId) != claimed.end()) {
        result.message = "Награда уже получена";
    } else if (CounterValue(character, def->counterId) < def->threshold) {
        result.message = "Достижение ещё не выполнено";
    } else {
        // The id and the gold change together, before the save is asked for, so that neither is
        // stored without the other.
        claimed.push_back(achievementId);
        character.money += def->gold;
        server.SaveSoon();
        result.success = true;
        result.gold = def->gold;
        result.experience = def->experience;
    }
    player.Send(result);
}

}  // namespace

// Reads the stored count, so call it after the kill has been recorded. Without a character, or for
// a kind that no achievement counts, it sends nothing.
void SendAchievementProgress(Peer& player, int32_t kind) {
    if (!player.character || !AchievementCatalog::HasCounter(kind)) return;
    player.Send(AchievementProgressUpdateMessage{.counterId = kind, .value = CounterValue(*player.character, kind)});
}

void InstallAchievements(StandIn& server) {
    server.On<AchievementSnapshotRequestMessage>([&server](Peer& player, const auto& request) {
        // An empty name asks for the player's own list, and the answer then carries an empty name
        // too.
        if (request.playerName.empty()) return player.Send(SnapshotOf(*player.character, {}));
        // A name that matches no character gets no answer.
        if (Character* other = server.accounts.FindCharacter(request.playerName))
            player.Send(SnapshotOf(*other, request.playerName));
    });
    server.On<AchievementClaimRequestMessage>(
        [&server](Peer& player, const auto& request) { Claim(server, player, request.achievementId); });
}

}  // namespace cinder::standin
