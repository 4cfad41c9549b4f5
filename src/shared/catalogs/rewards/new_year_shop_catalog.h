#pragma once

#include <cstdint>
#include <string_view>

/// The shop of the New Year camp, which sells a few items at a discount.
namespace cinder::NewYearShopCatalog {

bool Contains(std::string_view itemName);
/// Three quarters of the price, rounded up.
int32_t DiscountedPrice(int32_t price);

}  // namespace cinder::NewYearShopCatalog
