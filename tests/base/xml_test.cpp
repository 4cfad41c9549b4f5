/*
 * Checks that taking several attributes from an element in one call returns the same values, and
 * leaves the same attributes in the same order, as taking them singly.
 */
#include "base/xml.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace cinder {
namespace {

// Keeps order and duplicates, so a comparison also shows when the wrong one of two equal names was
// removed.
std::vector<std::string> Names(const XmlElement& element) {
    std::vector<std::string> names;
    for (const auto& attribute : element.attributes) names.push_back(attribute.name);
    return names;
}

TEST(XmlElement, TakesSeveralAttributesAsOneAfterAnotherWould) {
    // Markup that was expanded may hold a name twice: only the first goes.
    XmlElement element{.name = "object",
                       .attributes = {{"b", "1"}, {"a", "2"}, {"c", "3"}, {"a", "4"}, {"x", "5"}, {"d", "6"}}};
    // Copied before the first Take, which removes what it returns.
    XmlElement oneByOne = element;
    constexpr std::array<std::string_view, 3> kNames{"x", "a", "z"};

    // Results follow the order of the names asked for, not that of the attributes.
    const auto taken = element.Take(kNames);
    for (size_t index = 0; index < kNames.size(); ++index) {
        EXPECT_EQ(taken[index], oneByOne.Take(kNames[index])) << kNames[index];
    }
    EXPECT_EQ(taken[0], "5");
    EXPECT_EQ(taken[1], "2");
    EXPECT_EQ(taken[2], std::nullopt);
    EXPECT_EQ(Names(element), Names(oneByOne));
    EXPECT_EQ(Names(element), (std::vector<std::string>{"b", "c", "a", "d"}));
    EXPECT_EQ(*element.Find("a"), "4");
}

}  // namespace
}  // namespace cinder
