#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/outlets/notice_text.h"

namespace cinder {

struct DonationResponse;

/// The donation shop's rules that need no screen: what each purchase id is, what it is shown to cost, what a refusal
/// says, and the address of the web shop. The server decides what is charged; these prices are only shown.
namespace DonationRules {

inline constexpr int32_t GiftIdOffset = 1000;
inline constexpr int32_t GiftBattlePassId = 2001;
inline constexpr int32_t DecemberParcelId = 2002;
inline constexpr int32_t DecemberParcelCost = 250;
inline constexpr int32_t GiftBattlePassCost = 550;

/// VIP for the own character: 3, 7, 14 or 30 days; 0 for anything else.
int32_t VipCost(int32_t days);
/// VIP as a gift, by its days.
int32_t GiftCost(int32_t days);
/// Any purchase id of the table.
int32_t PurchaseCost(int32_t purchaseId);
/// The VIP days that a VIP or VIP gift id buys, when they are among those sold.
std::optional<int32_t> VipDaysOf(int32_t purchaseId);

/// One of three fixed texts by the language in use: English for "en", Kazakh for "kk", Russian otherwise.
std::string ParcelText(std::string_view ru, std::string_view en, std::string_view kk);
std::string ParcelClosed();
std::string ParcelPurchased();

/// What a refused purchase says; a reply of none says the default failure.
NoticeText GetPurchaseErrorMessage(const DonationResponse* response);

/// The web shop with the character's id, joined by "&" when the address has a query already.
std::string ShopUrlFor(std::string_view shopUrl, std::optional<int32_t> playerId);

/// The four figures of a VIP countdown, whole parts.
struct Countdown {
    int64_t days = 0;
    int64_t hours = 0;
    int64_t minutes = 0;
    int64_t seconds = 0;
};
Countdown SplitSeconds(double secondsLeft);

/// Seconds from `serverNow` to `vipEnd`, negative ones as 0; none when either does not read as a date and time.
std::optional<double> VipSecondsLeft(std::string_view vipEnd, std::string_view serverNow);

/// A fresh purchase nonce: a random 128-bit number in 32 hexadecimal digits.
std::string NewPurchaseNonce();

}  // namespace DonationRules
}  // namespace cinder
