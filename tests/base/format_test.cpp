/*
 * Checks number patterns, culture separators and placeholders by comparing whole texts. Patterns
 * are tried directly on single numbers first, then inside format strings, where alignment and
 * escaping come in.
 */
#include "base/format.h"

#include <limits>

#include <gtest/gtest.h>

namespace cinder {
namespace {

TEST(Format, WritesNumbersUnderPatterns) {
    // Halves round away from zero, so -2.5 gives -3. Rounding follows the decimal digits: 2.675
    // gives 2.68 although the nearest double lies slightly below it. A negative number that rounds
    // to zero loses its sign, so -0.001 takes the "+0.00" section.
    const struct {
        FormatArg number;
        std::string_view pattern;
        std::string_view text;
    } cases[] = {
        {0, "", "0"},
        {INT64_MIN, "", "-9223372036854775808"},
        {UINT64_MAX, "N0", "18,446,744,073,709,551,615"},
        {7, "00", "07"},
        {123, "00", "123"},
        {-7, "D2", "-07"},
        {-1, "X8", "FFFFFFFF"},
        {uint8_t{10}, "x2", "0a"},
        {0, "#,0", "0"},
        {-100'000, "#,0", "-100,000"},
        {999.5, "N0", "1,000"},
        {2.5f, "0", "3"},
        {-2.5, "F0", "-3"},
        {2.675, "F2", "2.68"},
        {9.96f, "0.#", "10"},
        {0.05f, "0.#", "0.1"},
        {0.004, "0.##", "0"},
        {-0.04f, "0.0", "0.0"},
        {1.5f, "0.0##", "1.5"},
        {0.256, "0.#%", "25.6%"},
        {0.256, "P0", "26 %"},
        {0.5f, "+0.00;-0.00", "+0.50"},
        {-0.5f, "+0.00;-0.00", "-0.50"},
        {-0.001f, "+0.00;-0.00", "+0.00"},
        {0, "+0;-0;нет", "нет"},
        {0.1f, "", "0.1"},
        {1.0f / 3, "", "0.33333334"},
        {-1200.0f, "", "-1200"},
        {0.0001f, "", "0.0001"},
        {1.5e-5f, "", "1.5E-05"},
        {1e20, "", "1E+20"},
        {std::numeric_limits<float>::quiet_NaN(), "0.0", "NaN"},
    };
    for (const auto& [number, pattern, text] : cases) {
        EXPECT_EQ(FormatNumberInvariant(number, pattern), text) << pattern;
    }
}

TEST(Format, UsesTheSeparatorsOfACulture) {
    EXPECT_EQ(Format(Culture::Of("ru_RU"), "{0:N1} {1}", 12345.67, 0.5f), "12\u00A0345,7 0,5");
}

TEST(Format, FillsPlaceholders) {
    EXPECT_EQ(FormatInvariant("{1}:{0:00} {{{1}}}", 7, "час"), "час:07 {час}");
    // A positive width pads on the left, a negative one on the right. Width counts characters, not
    // bytes: "ёж" takes four bytes in UTF-8 and still gets two spaces at width 4.
    EXPECT_EQ(FormatInvariant("[{0,4}|{0,-4}|{1,5:0.0}]", "ёж", 2), "[  ёж|ёж  |  2.0]");
    // An empty optional writes nothing, and braces inside an argument are not read as a
    // placeholder again.
    EXPECT_EQ(FormatInvariant("{0}{1}{2}{3}", true, 'c', std::optional<int>(), std::string("{0}")), "Truec{0}");
    EXPECT_EQ(FormatInvariant("{0:dd.MM HH:mm:ss}", DateTime::FromDate(2025, 3, 9, 8, 5, 1)), "09.03 08:05:01");
}

TEST(Format, ReturnsAFaultyFormatAsItIs) {
    // There is one argument, so index 1 is already out of range.
    for (const std::string_view format : {"{1}", "{0", "a}", "{}", "{name}", "{-1}", "{0,}", "{0,999999999}"}) {
        EXPECT_EQ(Format(format, 1), format);
    }
}

}  // namespace
}  // namespace cinder
