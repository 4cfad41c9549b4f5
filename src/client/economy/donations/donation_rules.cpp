/*
 * Turns purchase ids into prices and VIP days, refusals into texts and VIP end times into a
 * countdown, and makes the address of the web shop and the purchase nonces. The functions keep no
 * state between calls. An id below 1000 is the number of VIP days itself, a VIP gift is its days
 * plus 1000, and two special ids stand above those.
 */
#include "client/economy/donations/donation_rules.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/date_time.h"
#include "base/text.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/platform/crypto/crypto.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/platform/web/url.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"

namespace cinder::DonationRules {
namespace {

constexpr size_t kNonceBytes = 16;

}  // namespace

// The 0 is also a signal: VipDaysOf takes it to mean that this length is not sold.
int32_t VipCost(int32_t days) {
    switch (days) {
        case 3: return 150;
        case 7: return 300;
        case 14: return 550;
        case 30: return 1000;
        default: return 0;
    }
}

// A gift costs a tenth more than the same days for oneself, as 330 against 300 for 7 days.
int32_t GiftCost(int32_t days) {
    switch (days) {
        case 3: return 165;
        case 7: return 330;
        case 14: return 605;
        case 30: return 1100;
        default: return 0;
    }
}

// The two special ids also lie above GiftIdOffset, so they must be tested first: 2001 would
// otherwise read as a gift of 1001 days and cost 0. Id 1007 gives 330, id 7 gives 300.
int32_t PurchaseCost(int32_t purchaseId) {
    if (purchaseId == GiftBattlePassId) return GiftBattlePassCost;
    if (purchaseId == DecemberParcelId) return DecemberParcelCost;
    if (purchaseId > GiftIdOffset - 1) return GiftCost(purchaseId - GiftIdOffset);
    return VipCost(purchaseId);
}

// Id 1014 gives 14; 2001 leaves 1001 days and gives none. Gifts are checked against VipCost as
// well, so both price lists need the same lengths.
std::optional<int32_t> VipDaysOf(int32_t purchaseId) {
    const int32_t days = purchaseId > GiftIdOffset - 1 ? purchaseId - GiftIdOffset : purchaseId;
    if (VipCost(days) == 0) return std::nullopt;
    return days;
}

std::string ParcelText(std::string_view ru, std::string_view en, std::string_view kk) {
    const std::string_view language = LocalizationManager::CurrentLanguage();
    if (language == "en") return std::string(en);
    if (language == "kk") return std::string(kk);
    return std::string(ru);
}

std::string ParcelClosed() {
    return ParcelText("Посылка доступна во время рождественского события.",
                      "The parcel is available during the Christmas event.",
                      "Сәлемдеме Рождество оқиғасы кезінде қолжетімді.");
}

std::string ParcelPurchased() {
    return ParcelText("Посылка куплена. Опыт начислен, предметы и золото отправлены по почте.",
                      "Parcel purchased. XP was credited; items and gold were mailed.",
                      "Сәлемдеме алынды. Тәжірибе қосылды, заттар мен алтын поштаға жіберілді.");
}

// The parcel's refusals are matched exactly, the later ones whatever their case, and an unknown
// text is shown as the server sent it. Functions are passed instead of finished strings, so the
// language is read when the text is made.
NoticeText GetPurchaseErrorMessage(const DonationResponse* response) {
    const std::string error = response ? response->error : std::string();
    // These three are the server's exact words.
    if (error == "December offer closed") return NoticeText::Made(&ParcelClosed);
    if (error == "December parcel already purchased") {
        return NoticeText::Made([] {
            return ParcelText("Этот персонаж уже купил посылку.", "This character has already purchased the parcel.",
                              "Бұл кейіпкер сәлемдемені сатып алған.");
        });
    }
    if (error == "December offer unavailable") {
        return NoticeText::Made([] {
            return ParcelText("Посылка временно недоступна.", "The parcel is temporarily unavailable.",
                              "Сыйлық уақытша қолжетімсіз.");
        });
    }
    if (IsBlank(error)) return NoticeText::Of("donation.purchase_failed_default");
    if (EqualsIgnoreCase(error, "Not enough donations")) return NoticeText::Of("donation.not_enough_currency");
    if (EqualsIgnoreCase(error, "User not found")) return NoticeText::Of("donation.user_not_found");
    if (EqualsIgnoreCase(error, "Invalid purchase")) return NoticeText::Of("donation.invalid_package");
    return NoticeText::FromServer(error);
}

std::string ShopUrlFor(std::string_view shopUrl, std::optional<int32_t> playerId) {
    if (!playerId) return std::string(shopUrl);
    const char joint = shopUrl.find('?') != std::string_view::npos ? '&' : '?';
    return fmt::format("{}{}player_id={}", shopUrl, joint, EscapeUrl(std::to_string(*playerId)));
}

// 93784.9 seconds give 1 day, 2 hours, 3 minutes and 4 seconds. Negative input counts as 0.
Countdown SplitSeconds(double secondsLeft) {
    const auto whole = static_cast<int64_t>(std::floor(std::max(secondsLeft, 0.0)));
    return {
        .days = whole / 86'400, .hours = whole % 86'400 / 3'600, .minutes = whole % 3'600 / 60, .seconds = whole % 60};
}

std::optional<double> VipSecondsLeft(std::string_view vipEnd, std::string_view serverNow) {
    const std::optional<DateTime> end = DateTime::Parse(Trim(vipEnd));
    const std::optional<DateTime> now = DateTime::Parse(Trim(serverNow));
    if (!end || !now) return std::nullopt;
    return std::max(TotalSeconds(*end - *now), 0.0);
}

std::string NewPurchaseNonce() {
    Bytes bytes = SecureRandomBytes(kNonceBytes);
    // A version 4 GUID, as the server's own nonces are.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    // The top two bits become 10, the GUID variant, so the byte lies between 0x80 and 0xBF. With
    // the version's four bits, 122 of the 128 stay random.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return ToHex(bytes);
}

}  // namespace cinder::DonationRules
