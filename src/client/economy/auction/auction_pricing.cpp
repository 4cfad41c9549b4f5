/*
 * Does the auction's sums without keeping any state, so that a result depends on the arguments
 * alone. Prices and counts are held in 32 bits, while sums that could leave that range are taken
 * in 64 bits and then checked, clamped or returned as they are.
 */
#include "client/economy/auction/auction_pricing.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace cinder::AuctionPricing {
namespace {

/// The first float that no longer fits a price.
constexpr float kPriceCeiling = 2147483648.0f;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::optional<int32_t> ParseField(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    // The sign is taken off by hand because from_chars accepts no leading plus.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // After the sign a digit must follow. Without this check from_chars would read a second minus,
    // and "+-5" would pass as -5.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Fails on more digits than 64 bits hold and on anything left behind the number, such as
    // "12a".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (negative) value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

int64_t Fee(int32_t ratePercent, int64_t price) {
    // At 2 percent, a price of 149 gives 298 / 100 = 2.98 and a fee of 2.
    const float product = static_cast<float>(int64_t{ratePercent} * price);
    return static_cast<int64_t>(std::floor(product / 100.0f));
}

std::optional<int32_t> ListingPrice(int32_t typed, bool netMode, int32_t depositPercent, int32_t commissionPercent) {
    if (!netMode) return typed;
    const float commission = static_cast<float>(commissionPercent) / 100.0f;
    const float deposit = static_cast<float>(depositPercent) / 100.0f;
    // Rounds up, so that rounding does not cost the seller: 100 wanted at 10 percent commission
    // and no deposit is 100 / 0.9 = 111.1, listed at 112.
    const float listing = std::ceil(static_cast<float>(typed) / ((1.0f - commission) + deposit));
    // From 2,147,483,584 up the float is 2^31, which no price holds.
    if (!std::isfinite(listing) || listing >= kPriceCeiling || listing < -kPriceCeiling) return std::nullopt;
    return static_cast<int32_t>(listing);
}

int32_t ListingToInputValue(int32_t listing, bool netMode, int32_t depositPercent, int32_t commissionPercent) {
    if (!netMode) return listing;
    // A listing of 112 at 10 percent commission and no deposit leaves 112 - 11 = 101.
    const int64_t net = int64_t{listing} - Fee(commissionPercent, listing) + Fee(depositPercent, listing);
    return static_cast<int32_t>(
        std::clamp<int64_t>(net, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t TotalPages(int32_t totalCount) {
    const auto pages =
        static_cast<int32_t>(std::ceil(static_cast<float>(totalCount) / static_cast<float>(kLotsPerPage)));
    // 41 entries make 2.05, hence 3 pages; a count of zero or less still gives 1.
    return pages < 2 ? 1 : pages;
}

// Shows two pages to either side of the current one, plus the first and last. Index 5 of 10 pages
// gives 0, gap, 3 to 7, gap, 9.
std::vector<int32_t> PageBar(int32_t current, int32_t totalPages) {
    // In 64 bits, so that a page the server names at either end of 32 bits reaches no overflow.
    const int64_t at = current;
    const int64_t pages = totalPages;
    std::vector<int32_t> bar;
    const int64_t first = std::max<int64_t>(0, at - 2);
    const int64_t last = std::min(pages - 1, at + 2);
    if (at - 2 > 0) {
        bar.push_back(0);
        // With the window starting at index 1 nothing is skipped after page 0, so no gap is put
        // in.
        if (first > 1) bar.push_back(kEllipsis);
    }
    for (int64_t page = first; page <= last; ++page) bar.push_back(static_cast<int32_t>(page));
    if (last < pages - 1) {
        if (last < pages - 2) bar.push_back(kEllipsis);
        bar.push_back(static_cast<int32_t>(pages - 1));
    }
    return bar;
}

PriceVerdict CompareWithAverage(int32_t price, int32_t amount, float avgUnitPrice) {
    // An amount below 1 would divide by zero or turn the sign, so the whole price then counts as
    // the unit price.
    const float unit = amount >= 1 ? static_cast<float>(price) / static_cast<float>(amount) : static_cast<float>(price);
    if (unit <= avgUnitPrice) return PriceVerdict::Cheap;
    if (unit <= 1.2f * avgUnitPrice) return PriceVerdict::Fair;
    return PriceVerdict::Dear;
}

int64_t AverageTotal(float avgUnitPrice, int32_t amount) {
    const float total = avgUnitPrice * static_cast<float>(amount);
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(total)));
}

TimeLeft SplitTimeLeft(int64_t seconds) {
    constexpr int64_t kDay = 86400;
    constexpr int64_t kHour = 3600;
    // 90,000 seconds are 1 day and 3,600 seconds over, which gives 1 day 1 hour.
    if (seconds >= kDay) return {TimeLeft::Unit::Days, seconds / kDay, seconds % kDay / kHour};
    if (seconds >= kHour) return {TimeLeft::Unit::Hours, seconds / kHour, seconds % kHour / 60};
    return {TimeLeft::Unit::Minutes, seconds / 60, seconds % 60};
}

}  // namespace cinder::AuctionPricing
