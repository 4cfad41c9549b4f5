// The battle pass of the stand-in's month: a character's season experience is all the experience he has earned,
// with a start of 300 so that the first levels can be claimed at once, and what purchases added to it. Claimed levels
// and the premium pass are kept with him, and the season is told at each login; a claim pays its gold and puts its item
// in the bag, and the premium pass is given to whoever asks.

#include "tools/standin/features/battle_pass.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <set>
#include <string>

#include "shared/catalogs/rewards/battle_pass_catalog.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/progression/battle_pass.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/progress.h"
#include "tools/standin/features/seasonal_events.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int32_t kStartingSeasonXp = 300;

struct Pass {
    static constexpr std::string_view kSavedAs = "battlePass";

    int32_t seasonId = 0;
    std::set<int32_t> claimedFree;
    std::set<int32_t> claimedPremium;
    bool premium = false;
    /// What purchases added to the season's experience.
    int32_t boughtXp = 0;

    static void Fields(auto& field, auto& self) {
        field("seasonId", self.seasonId);
        field("claimedFree", self.claimedFree);
        field("claimedPremium", self.claimedPremium);
        field("premium", self.premium);
        field("boughtXp", self.boughtXp);
    }
};

struct Season {
    int32_t id = 0;
    int32_t month = 0;
    int32_t secondsLeft = 0;
};

Season SeasonAt(const StandIn& server) {
    using namespace std::chrono;
    const auto now = server.UtcNow();
    const year_month_day today{floor<days>(now)};
    const auto nextMonth = sys_days{(today.year() / today.month() + months{1}) / 1};
    const int32_t month = static_cast<int32_t>(unsigned{today.month()});
    return {.id = static_cast<int32_t>(int{today.year()}) * 100 + month,
            .month = month,
            .secondsLeft = static_cast<int32_t>(duration_cast<seconds>(nextMonth - now).count())};
}

/// A new season forgets what the last one gave.
Pass& PassOf(const StandIn& server, Character& character) {
    Pass& pass = character.State<Pass>();
    if (const int32_t season = SeasonAt(server).id; pass.seasonId != season) pass = {.seasonId = season};
    return pass;
}

int32_t SeasonXpOf(const StandIn& server, Character& character) {
    int32_t earned = character.State<Progress>().experience;
    for (int32_t level = 1; level < character.level; ++level) earned += ExperienceOfLevel(level);
    return kStartingSeasonXp + earned + PassOf(server, character).boughtXp;
}

void SendSnapshot(StandIn& server, Peer& player) {
    Character& character = *player.character;
    const Pass& pass = PassOf(server, character);
    const Season season = SeasonAt(server);
    const int32_t xp = SeasonXpOf(server, character);
    player.Send(BattlePassSnapshotMessage{
        .seasonId = season.id,
        .xp = xp,
        .level = BattlePassCatalog::GetLevelForXp(xp),
        .hasPremium = pass.premium,
        .claimedFreeLevels = {pass.claimedFree.begin(), pass.claimedFree.end()},
        .claimedPremiumLevels = {pass.claimedPremium.begin(), pass.claimedPremium.end()},
        .secondsRemaining = season.secondsLeft,
        .seasonMonth = season.month,
        .nextGiftLevel = BattlePassCatalog::kDecember == season.month ? BattlePassCatalog::GetLevelForXp(xp) + 1 : 0,
        // The Christmas parcel is sold while an administrator keeps the event on.
        .christmasEventActive = server.State<SeasonalEvents>().on.at(BattlePassCatalog::kDecember)});
}

void Claim(StandIn& server, Peer& player, const BattlePassClaimRequestMessage& request) {
    Character& character = *player.character;
    Pass& pass = PassOf(server, character);
    const Season season = SeasonAt(server);
    BattlePassClaimResultMessage result{.level = request.level, .premium = request.premium};
    const auto level = BattlePassCatalog::Get(request.level, season.month);
    std::set<int32_t>& claimed = request.premium ? pass.claimedPremium : pass.claimedFree;
    if (request.expectedSeasonId != season.id) {
        result.message = "Сезон уже сменился";
    } else if (!level || SeasonXpOf(server, character) < level->xpRequired) {
        result.message = "Уровень ещё не открыт";
    } else if (claimed.contains(request.level)) {
        result.message = "Награда уже получена";
    } else if (request.premium && !pass.premium) {
        result.message = "Нужен премиум-пропуск";
    } else {
        const int32_t itemId = request.premium ? level->premiumItemId : level->itemId;
        const int32_t amount = request.premium ? level->premiumItemAmount : level->itemAmount;
        const ItemDef* item = itemId > 0 ? ItemWithId(server, itemId) : nullptr;
        if (item && amount > 0 && !GiveItems(server, player, item->itemName, amount)) {
            result.message = "Нет места в сумке";
        } else {
            claimed.insert(request.level);
            result.success = true;
            result.gold = request.premium ? 0 : level->gold;
            if (item) result.itemName = item->itemName;
            result.itemAmount = amount;
            if (result.gold > 0) {
                character.money += result.gold;
                player.Send(OwnerMoneyDeltaMsg{.money = character.money});
            }
        }
    }
    player.Send(result);
}

}  // namespace

int32_t SeasonXp(StandIn& server, Character& character) {
    return SeasonXpOf(server, character);
}

void GrantSeasonXp(StandIn& server, Character& character, int32_t xp) {
    Pass& pass = PassOf(server, character);
    pass.boughtXp = static_cast<int32_t>(std::min<int64_t>(int64_t{pass.boughtXp} + std::max(xp, 0), INT32_MAX / 2));
    server.SaveSoon();
    if (Peer* player = server.FindPlayer(character.name)) {
        const int32_t total = SeasonXpOf(server, character);
        player->Send(BattlePassXpUpdateMessage{.xp = total, .level = BattlePassCatalog::GetLevelForXp(total)});
    }
}

void InstallBattlePass(StandIn& server) {
    server.On(MessageId::BattlePassSnapshotRequest, [&server](Peer& player) { SendSnapshot(server, player); });
    // As a game server does, it tells of the season, and of the Christmas event, at each login.
    server.OnLoggedIn.Subscribe([&server](const Ref<Peer>& player) {
        if (player && player->character) SendSnapshot(server, *player);
    });
    server.On<BattlePassClaimRequestMessage>(
        [&server](Peer& player, const auto& request) { Claim(server, player, request); });
    server.On<BattlePassPurchaseRequestMessage>([&server](Peer& player, const auto& request) {
        const int32_t season = SeasonAt(server).id;
        BattlePassPurchaseResultMessage result{.purchasedSeasonId = season};
        // The battle pass asks with the negated season id.
        if (request.reserved != -season) {
            result.message = "Этот пропуск не продаётся";
        } else {
            PassOf(server, *player.character).premium = true;
            result.success = true;
        }
        player.Send(result);
    });
}

}  // namespace cinder::standin
