/*
 * Checks the lookup between enum values and names in both directions, for names taken from the
 * declaration and for names listed by hand.
 */
#include "base/enum_names.h"

#include <gtest/gtest.h>

namespace cinder {
namespace {

enum class Side { None = -1, Left, Right = 63 };
enum class Code : uint8_t { Low = 1, High = 200 };

// This list replaces the declared names, so 200 is found as "high".
constexpr auto NamesOf(Code) {
    return std::array{EnumName{Code::Low, "low"}, EnumName{Code::High, "high"}};
}

enum class Stage { First, Middle = 100, Final = 150 };

// Marks the end of the named values; all three names, up to 150, must be found.
constexpr Stage LastNamedValue(Stage) {
    return Stage::Final;
}

TEST(EnumNames, ComeFromTheDeclarationUnlessListed) {
    EXPECT_EQ(EnumNames<Side>().size(), 3u);
    EXPECT_EQ(NameOf(Side::None), "None");
    // 7 lies between `Left` (0) and `Right` (63) but has no name, which gives an empty text.
    EXPECT_EQ(NameOf(static_cast<Side>(7)), "");
    EXPECT_EQ(EnumFromName<Side>("Right"), Side::Right);
    EXPECT_EQ(EnumFromName<Side>("right"), std::nullopt);
    EXPECT_EQ(EnumFromName<Code>("high"), Code::High);
    EXPECT_EQ(EnumNames<Stage>().size(), 3u);
    EXPECT_EQ(NameOf(Stage::Final), "Final");
    EXPECT_EQ(EnumFromName<Stage>("Middle"), Stage::Middle);
}

}  // namespace
}  // namespace cinder
