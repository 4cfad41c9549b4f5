/*
 * Pins down which texts the number parsers accept and which give nullopt, using tables of integer
 * and float texts, then checks on random bit patterns that a formatted float parses back to
 * itself.
 */
#include "base/parse.h"

#include <bit>
#include <cmath>

#include <gtest/gtest.h>

#include "base/format.h"
#include "base/random.h"

namespace cinder {
namespace {

constexpr std::nullopt_t kNo = std::nullopt;

TEST(Parse, IntegersInThreeStrictnesses) {
    // DigitsOnly refuses every sign but takes leading zeros, while Canonical takes just the one
    // normal spelling of a number, so "007", "+7" and "-0" all fail there.
    const struct {
        std::string_view text;
        std::optional<int> lenient, digitsOnly, canonical;
    } cases[] = {
        {"7", 7, 7, 7},
        {"007", 7, 7, kNo},
        {"-7", -7, kNo, -7},
        {"+7", 7, kNo, kNo},
        {" 7\n", 7, kNo, kNo},
        {"-0", 0, kNo, kNo},
        {"", kNo, kNo, kNo},
        {"+-7", kNo, kNo, kNo},
        {"- 7", kNo, kNo, kNo},
        {"7.0", kNo, kNo, kNo},
        {"2147483648", kNo, kNo, kNo},
        {"-2147483648", INT32_MIN, kNo, INT32_MIN},
    };
    for (const auto& [text, lenient, digitsOnly, canonical] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseInt(text), lenient);
        EXPECT_EQ(ParseInt(text, IntegerSyntax::DigitsOnly), digitsOnly);
        EXPECT_EQ(ParseInt(text, IntegerSyntax::Canonical), canonical);
    }
    EXPECT_EQ(ParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(ParseInteger<uint64_t>("-1"), kNo);
}

TEST(Parse, Floats) {
    EXPECT_EQ(ParseFloat(" +1.5e2 "), 150.0f);
    EXPECT_EQ(ParseFloat("-.5"), -0.5f);
    // A value too small for a float becomes zero, whereas "1e60", too large for one, is refused
    // below.
    EXPECT_EQ(ParseFloat("1e-60"), 0.0f);
    for (const std::string_view text : {"", ".", "1,5", "1.5f", "--1", "inf", "0x10", "1e60"}) {
        EXPECT_EQ(ParseFloat(text), kNo) << text;
    }
}

TEST(Parse, EveryWrittenFloatReadsBackTheSame) {
    Random random(1);
    for (int round = 0; round < 2000; ++round) {
        const auto number = std::bit_cast<float>(random.NextBits());
        // NaN is left out because it compares unequal even to itself.
        if (!std::isnan(number)) ASSERT_EQ(ParseFloat(FormatNumberInvariant(number)), number);
    }
}

}  // namespace
}  // namespace cinder
