// The donation shop: each character's chips, which only the web shop's page adds, and what they buy: VIP for himself,
// VIP and battle-pass gifts, and during the Christmas event one parcel, whose nonce makes a repeated request of the
// same purchase come out as one.

#include "tools/standin/features/donations.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/date_time.h"
#include "base/parse.h"
#include "base/text.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"
#include "tools/standin/features/battle_pass.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/character_settings.h"
#include "tools/standin/features/mail.h"
#include "tools/standin/features/public_info.h"
#include "tools/standin/features/seasonal_events.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// Chips come in through the web page served as "shop.php" and go out through the game's purchase
// message; both work on the one DonationWallet in the character's state. A purchase passes through
// Buy, which picks a price by the id, checks the balance, and only then changes the wallet, so a
// refusal leaves it as it was. The page finds its character by id, not by connection, and tells
// the game the new balance if that character is playing. Times are held in Unix milliseconds and
// turned into text only for answers.
constexpr int64_t kDayMilliseconds = 86'400'000;
constexpr int32_t kDecember = 12;
// Separates the two uses of a number of days in a purchase id: 7 buys a week of VIP for oneself,
// 1007 a week as a gift.
constexpr int32_t kGiftIdOffset = 1000;
constexpr int32_t kGiftBattlePass = 2001;
constexpr int32_t kParcel = 2002;
/// The parcel's items by id, and its gold.
constexpr std::array<std::pair<int32_t, int32_t>, 4> kParcelItems{{{245, 1}, {214, 10}, {280, 25}, {269, 2}}};
constexpr int32_t kParcelGold = 500'000;
constexpr int32_t kParcelSeasonXp = 1000;
/// The packs of chips that the web shop's page sells.
constexpr std::array kPacks{100, 500, 1000};

// The price in chips. Only these four lengths are sold; for any other number the empty result
// makes Buy refuse the purchase as invalid.
std::optional<int32_t> VipCost(int32_t days) {
    switch (days) {
        case 3: return 150;
        case 7: return 300;
        case 14: return 550;
        case 30: return 1000;
        default: return std::nullopt;
    }
}

// Each price is a tenth above VipCost for the same days: 300 becomes 330 for 7 days. The two
// tables are separate, so a change to one has to be carried to the other by hand.
std::optional<int32_t> GiftCost(int32_t days) {
    switch (days) {
        case 3: return 165;
        case 7: return 330;
        case 14: return 605;
        case 30: return 1100;
        default: return std::nullopt;
    }
}

/// The parcel's battle-pass experience is added at once; its items and gold come by mail.
void SendParcel(StandIn& server, Character& character) {
    GrantSeasonXp(server, character, kParcelSeasonXp);
    std::vector<MailItem> items;
    for (const auto& [id, amount] : kParcelItems) {
        // An id that the catalogue lacks is left out, and the rest of the parcel still goes.
        if (const ItemDef* def = ItemWithId(server, id))
            items.push_back({.item_name = def->itemName, .item_count = amount});
    }
    // Written once, in the language that the character's client reads.
    PostLetter(
        server, std::string(InLanguageOf(character, "Рождественский обоз", "Christmas convoy")), character.name,
        std::string(InLanguageOf(character, "С Рождеством! В посылке подарки и золото. Опыт пропуска уже начислен.",
                                 "Merry Christmas! The parcel holds gifts and gold. The pass's experience is "
                                 "already added.")),
        kParcelGold, std::move(items));
}

DonationResponse Refused(std::string error) {
    return {.success = false, .error = std::move(error)};
}

// The order of the id checks matters: 2001 and 2002 are also above kGiftIdOffset, so they must be
// matched before the general gift branch, which would read 2001 as a gift of 1001 days and find no
// price.
DonationResponse Buy(StandIn& server, Character& character, const DonationPurchaseRequest& request) {
    DonationWallet& wallet = WalletOf(character);
    const int64_t now = server.UnixMilliseconds();
    std::optional<int32_t> cost;
    int32_t vipDays = 0;
    if (request.purchaseId == kParcel) {
        if (!server.State<SeasonalEvents>().on.at(kDecember)) return Refused("December offer closed");
        // A retry of a purchase that went through is answered as it was, and charged once.
        if (!request.purchaseNonce.empty() &&
            std::ranges::find(wallet.parcelNonces, request.purchaseNonce) != wallet.parcelNonces.end()) {
            return {.success = true, .vip_end = VipEndOf(server, character), .server_now = ServerDateTime(now)};
        }
        // Has to follow the nonce check above: after the first success this flag is set, and a
        // retry would otherwise be refused instead of answered with success.
        if (wallet.parcelBought) return Refused("December parcel already purchased");
        // Without a nonce a repeat could not be told from a new purchase, so nothing is charged.
        if (request.purchaseNonce.empty()) return Refused("December offer unavailable");
        cost = 250;
    } else if (request.purchaseId == kGiftBattlePass) {
        cost = 550;
    } else if (request.purchaseId > kGiftIdOffset) {
        cost = GiftCost(request.purchaseId - kGiftIdOffset);
    } else {
        cost = VipCost(request.purchaseId);
        // Set even when the id has no price; the refusal just below keeps such a value from
        // reaching the wallet. It stays 0 for gifts and the parcel, which leave the buyer's own
        // VIP alone.
        vipDays = request.purchaseId;
    }
    if (!cost) return Refused("Invalid purchase");
    // A balance equal to the price is enough and ends at 0.
    if (wallet.balance < *cost) return Refused("Not enough donations");
    wallet.balance -= *cost;
    // Running VIP is extended from its end, and lapsed or absent VIP starts from now. With 2 days
    // left, buying 7 gives an end 9 days away; with an end of 0 it is 7 days away.
    if (vipDays > 0) wallet.vipEndsAt = std::max(wallet.vipEndsAt, now) + vipDays * kDayMilliseconds;
    if (request.purchaseId == kParcel) {
        wallet.parcelBought = true;
        // Recorded together with the flag, so that the same nonce is recognised on the next
        // request.
        wallet.parcelNonces.push_back(request.purchaseNonce);
        SendParcel(server, character);
    }
    return {.success = true, .vip_end = VipEndOf(server, character), .server_now = ServerDateTime(now)};
}

// Goes through every account's characters in turn; text that is not a number gives null, as does
// an id nobody has.
Character* CharacterWithId(StandIn& server, std::string_view id) {
    const std::optional<int32_t> wanted = ParseInt(id);
    if (!wanted) return nullptr;
    for (Account& account : server.accounts.AllAccounts()) {
        for (Character* character : server.accounts.CharactersOf(account)) {
            if (character->id == *wanted) return character;
        }
    }
    return nullptr;
}

/// The web shop: the character's balance and the packs of chips, which are free here.
WebReply ShopPage(StandIn& server, const WebRequest& request) {
    const bool english = ClientReadsEnglish(server);
    const auto say = [english](std::string_view russian, std::string_view plain) { return english ? plain : russian; };
    Character* character = CharacterWithId(server, request["player_id"]);
    if (!character) {
        return WebReply::Page(
            fmt::format("<!doctype html><html><head><meta charset=\"utf-8\"></head><body "
                        "style=\"font-family:sans-serif;max-width:420px;margin:60px auto\"><h2>{}</h2>"
                        "<p>{}</p></body></html>",
                        say("Магазин чипов", "Chip shop"),
                        say("Откройте магазин из игры.", "Open the shop from the game.")),
            404);
    }
    DonationWallet& wallet = WalletOf(*character);
    const std::optional<int32_t> pack = ParseInt(request["pack"]);
    std::string news;
    // Only the amounts on sale are credited. A posted 250 adds nothing and merely shows the page
    // again, as does a request without a readable pack.
    if (pack && std::ranges::find(kPacks, *pack) != kPacks.end()) {
        wallet.balance += *pack;
        news = fmt::format("<p><b>{} +{}</b></p>", say("Зачислено:", "Added:"), *pack);
        // The character need not be playing: the chips are already in his wallet, and only the
        // message is skipped.
        if (Peer* player = server.FindPlayer(character->name)) SendDonationBalance(*player);
    }
    std::string buttons;
    // Each button is a form that posts back to this same handler, carrying the character's id
    // along so that the next request finds him again.
    for (const int32_t each : kPacks) {
        buttons += fmt::format(
            "<form action=\"shop.php\" method=\"post\"><input type=\"hidden\" name=\"player_id\" value=\"{}\">"
            "<input type=\"hidden\" name=\"pack\" value=\"{}\"><button type=\"submit\">+{} {}</button></form>",
            character->id, each, each, say("чипов", "chips"));
    }
    return WebReply::Page(fmt::format(
        "<!doctype html><html><head><meta charset=\"utf-8\"><title>{0}</title></head><body "
        "style=\"font-family:sans-serif;max-width:420px;margin:60px auto\"><h2>{0}</h2><p>{1}: {2}</p><p>{3}: "
        "<b>{4}</b></p>{5}{6}<p>{7}</p></body></html>",
        say("Магазин чипов", "Chip shop"), say("Персонаж", "Character"), EscapeMarkup(character->name),
        say("Баланс", "Balance"), wallet.balance, news, buttons,
        say("Вернитесь в игру: баланс обновится сам.", "Return to the game: the balance updates by itself.")));
}

}  // namespace

DonationWallet& WalletOf(Character& character) {
    return character.State<DonationWallet>();
}

// Whole seconds only: 1500 ms gives "1970-01-01 00:00:01".
std::string ServerDateTime(int64_t unixMilliseconds) {
    return DateTime::FromUnixSeconds(unixMilliseconds / 1000).ToString("yyyy-MM-dd HH:mm:ss");
}

std::string VipEndOf(StandIn& server, Character& character) {
    const int64_t end = WalletOf(character).vipEndsAt;
    // An end that has just been reached counts as over, and the 0 of a character who never had VIP
    // falls under the same test.
    if (end <= server.UnixMilliseconds()) return {};
    return ServerDateTime(end);
}

void SendDonationBalance(Peer& player) {
    player.Send(DonationBalanceResponse{.balance = WalletOf(*player.character).balance});
}

// The handlers keep a reference to the server, which therefore has to outlive them.
void InstallDonations(StandIn& server) {
    server.On(MessageId::DonationBalanceRequest, [](Peer& player) { SendDonationBalance(player); });
    server.On<DonationPurchaseRequest>([&server](Peer& player, const DonationPurchaseRequest& request) {
        const DonationResponse answer = Buy(server, *player.character, request);
        player.Send(DonationPurchaseResponse{.response = answer});
        // Success may have moved the end of VIP, so the owner's state is sent again; a refusal
        // changed nothing.
        if (answer.success) SendOwnerCore(server, player);
    });
    server.web.On("shop.php", [&server](const WebRequest& request) { return ShopPage(server, request); });
}

}  // namespace cinder::standin
