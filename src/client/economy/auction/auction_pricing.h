#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace cinder {

/// The auction's arithmetic, as the window shows it before the server charges anything: fees, the listing price
/// behind a net price, pages and the price comparison of a row. Fees are in single precision, as the server's are.
namespace AuctionPricing {

/// A price or amount field: a 32-bit decimal integer, white space around it and one leading sign allowed.
std::optional<int32_t> ParseField(std::string_view text);

/// floor(float(rate × price) / 100); the product is taken exactly.
int64_t Fee(int32_t ratePercent, int64_t price);

/// What a buyer pays for a lot whose seller wants `typed` (net mode) or asks `typed` (buyer-price mode). None when
/// the listing price leaves 32 bits.
std::optional<int32_t> ListingPrice(int32_t typed, bool netMode, int32_t depositPercent, int32_t commissionPercent);

/// The field's value that gives back `listing`: the listing price itself, or in net mode what the seller receives.
int32_t ListingToInputValue(int32_t listing, bool netMode, int32_t depositPercent, int32_t commissionPercent);

/// The lots, or orders, of one page as the server sends them.
inline constexpr int32_t kLotsPerPage = 20;

/// Pages of `kLotsPerPage` entries for that many, never fewer than one.
int32_t TotalPages(int32_t totalCount);

/// The numbered page bar around `current`: page indices, with `kEllipsis` where pages are skipped.
inline constexpr int32_t kEllipsis = -1;
std::vector<int32_t> PageBar(int32_t current, int32_t totalPages);

/// How a lot's unit price compares with the average: cheaper or equal, up to a fifth dearer, or dearer still.
enum class PriceVerdict { Cheap, Fair, Dear };
PriceVerdict CompareWithAverage(int32_t price, int32_t amount, float avgUnitPrice);

/// The average unit price times the amount, in single precision, to the nearest whole with halves to the even.
int64_t AverageTotal(float avgUnitPrice, int32_t amount);

/// A span split into its two largest parts: days and hours, hours and minutes, or minutes and seconds.
struct TimeLeft {
    enum class Unit { Days, Hours, Minutes } unit = Unit::Minutes;
    int64_t major = 0;
    int64_t minor = 0;
};
TimeLeft SplitTimeLeft(int64_t seconds);

}  // namespace AuctionPricing
}  // namespace cinder
