// The loot cases: seven of them, five sold for chips and two opened only from their tokens. The stand-in draws the
// prize by the chances it lists, builds the reel around it and puts the prize into the bag.

#include <vector>

#include "base/parse.h"
#include "base/random.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/donations.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// Answers two requests, one for the list of cases and one to open a case. Open checks the case and
// the means of payment, draws the prize, puts it into the bag, and only then takes the token or
// the chips. The reel in the reply is made last and decides nothing, as the prize is already
// given. Both the prize and the reel come from Draw and the dice kept in the server's state.
constexpr int32_t kReelLength = 40;
/// Where the prize stands on the reel: far enough in for the reel to run a while.
constexpr int32_t kWinIndex = 32;

/// The server's dice for the cases.
struct CaseDice {
    Random dice;
};

// Each prize is a name, an amount and a chance. The chances of each case add up to 100, so they
// read as percentages, though Draw would accept any total. A cost of 0 marks a case that chips
// can't buy.
std::vector<CaseInfo> Catalogue() {
    return {
        {.id = 1,
         .name = "Кейс снаряжения",
         .cost = 120,
         .items = {{"Бинт", 5, 40},
                   {"Тушёнка", 5, 30},
                   {"Обрез", 1, 17.5f},
                   {"Кейс оружия", 1, 10},
                   {"VIP на 7 дней", 1, 2.5f}}},
        {.id = 2,
         .name = "Кейс оружия",
         .cost = 250,
         .items = {{"Обрез", 1, 55}, {"12-калибр", 30, 35}, {"Кейс снаряжения", 1, 9.5f}, {"VIP на 7 дней", 1, 0.5f}}},
        {.id = 3,
         .name = "Новогодний кейс",
         .cost = 0,
         .items = {{"Тушёнка", 10, 50},
                   {"Модоген", 5, 35},
                   {"Новогодний подарок", 1, 12.345f},
                   {"VIP на 7 дней", 1, 2.655f}}},
        {.id = 4,
         .name = "Новогодний подарок",
         .cost = 0,
         .items = {{"Тушёнка", 3, 60}, {"Бинт", 3, 39.743f}, {"Новогодний кейс", 1, 0.257f}}},
        {.id = 5,
         .name = "Кейс выживальщика",
         .cost = 150,
         .items = {{"Бинт", 10, 45}, {"Тушёнка", 10, 45}, {"Модоген", 3, 9.999f}, {"VIP на 7 дней", 1, 0.001f}}},
        {.id = 6,
         .name = "Кейс охотника",
         .cost = 200,
         .items = {{"12-калибр", 60, 50}, {"Обрез", 1, 40}, {"Кейс оружия", 1, 10}}},
        {.id = 7,
         .name = "Кейс мастера",
         .cost = 300,
         .items = {{"Модоген", 10, 60}, {"Кейс снаряжения", 2, 30}, {"Кейс оружия", 1, 10}}},
    };
}

// Rolls a number below the total and walks the list, taking each chance off the roll until one
// covers it. In case 2 a roll of 60 passes the first item's 55, leaves 5, and 5 is under 35, so
// the second item wins. The result refers into `info`, which must outlive it and must have at
// least one item.
const CaseItemInfo& Draw(Random& dice, const CaseInfo& info) {
    float total = 0;
    for (const CaseItemInfo& item : info.items) total += item.chance;
    float roll = dice.Range(0.0f, total);
    for (const CaseItemInfo& item : info.items) {
        if (roll < item.chance) return item;
        roll -= item.chance;
    }
    // Reached when rounding in the subtractions leaves a little of the roll over after the last
    // item.
    return info.items.back();
}

CaseOpenResponseMsg Refused(std::string error) {
    return {.ok = false, .error = std::move(error)};
}

CaseOpenResponseMsg Open(StandIn& server, Peer& player, const CaseOpenRequestMsg& request) {
    // `info` and `prize` point into this list, so it has to live until the reply is built.
    const std::vector<CaseInfo> cases = Catalogue();
    const auto info = std::ranges::find(cases, request.caseId, &CaseInfo::id);
    if (info == cases.end()) return Refused("Такого кейса нет");
    DonationWallet& wallet = WalletOf(*player.character);
    // Stays null when chips pay, and so tells further down which of the two to take.
    StoredSlot* token = nullptr;
    if (request.fromItem) {
        token = PlayerSlot(player, request.slotType, request.slotId);
        const ItemDef* def = token && !token->IsEmpty() ? ItemNamed(server, token->item) : nullptr;
        // The token must be for the very case asked for, or a token of one case would open
        // another.
        if (!def || def->itemType != ItemTypeOnline::CaseToken || def->caseId != request.caseId) {
            return Refused("В этой ячейке нет такого кейса");
        }
    } else if (info->cost < 1) {
        return Refused("Этот кейс открывается только из инвентаря");
    } else if (wallet.balance < info->cost) {
        return Refused("Не хватает чипов");
    }

    Random& dice = server.State<CaseDice>().dice;
    const CaseItemInfo& prize = Draw(dice, *info);
    // A full bag ends the opening here, with the token and the chips still untouched.
    if (!GiveItems(server, player, prize.itemName, prize.amount)) return Refused("В рюкзаке нет места для приза");
    if (token) {
        token->amount -= 1;
        // A used-up stack is reset whole, so that no item name stays behind with an amount of
        // zero.
        if (token->amount < 1) *token = {};
        SendSlotState(player, request.slotType, request.slotId);
    } else {
        wallet.balance -= info->cost;
    }
    CaseOpenResponseMsg reply{.ok = true,
                              .winIndex = kWinIndex,
                              .wonItemName = prize.itemName,
                              .wonAmount = prize.amount,
                              .donateBalance = wallet.balance};
    // Positions 0 to 39 get fresh draws by the same chances, except 32, which shows the prize
    // already given; seven more follow it.
    for (int32_t i = 0; i < kReelLength; ++i) {
        reply.reel.push_back(i == kWinIndex ? prize.itemName : Draw(dice, *info).itemName);
    }
    return reply;
}

}  // namespace

void InstallCases(StandIn& server) {
    server.On(MessageId::CaseListRequest, [](Peer& player) { player.Send(CaseListResponseMsg{.cases = Catalogue()}); });
    server.On<CaseOpenRequestMsg>(
        [&server](Peer& player, const CaseOpenRequestMsg& request) { player.Send(Open(server, player, request)); });
}

}  // namespace cinder::standin
