/*
 * Tells by exact name whether an item is on the fixed discount list, and works out its reduced
 * price.
 */
#include "shared/catalogs/rewards/new_year_shop_catalog.h"

#include <algorithm>

namespace cinder::NewYearShopCatalog {
namespace {

constexpr std::string_view kNames[] = {"Фейерверк", "Ключ от сундука", "Мазь от ожогов", "Бинт",
                                       "Хлеб",      "Яблоко",          "Ягоды",          "Факел"};
constexpr int64_t kPercentToPay = 75;

}  // namespace

bool Contains(std::string_view itemName) {
    return std::ranges::count(kNames, itemName) > 0;
}

int32_t DiscountedPrice(int32_t price) {
    // Adding 99 before dividing rounds up: 10 gives 849 / 100 = 8, and 1 stays 1. The 64-bit
    // factor keeps the product from overflowing.
    return price < 1 ? price : static_cast<int32_t>((kPercentToPay * price + 99) / 100);
}

}  // namespace cinder::NewYearShopCatalog
