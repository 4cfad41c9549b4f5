/*
 * Writes amounts with grouped digits, and unit prices with a precision that depends on their size.
 */
#include "client/shell/kit/text/gold_format.h"

#include "base/format.h"
#include "base/math.h"

namespace cinder::GoldFormat {

std::string Grouped(int64_t value) {
    return FormatNumber(value, "#,0", Culture{.groupSeparator = "\u00A0"});
}

std::string Unit(float value) {
    constexpr float kFirstWholePrice = 10;
    if (value >= kFirstWholePrice) return Grouped(RoundToInt<int64_t>(value));
    // 9.96 rounds to 10 here and reads "10", as the pattern drops an empty decimal.
    return FormatNumber(Round(value * 10) / 10, "0.#");
}

}  // namespace cinder::GoldFormat
