/*
 * Checks a map that iterates in insertion order instead of key order, with case-blind string keys,
 * and that assigning one copies its contents.
 */
#include "base/ordered_map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(OrderedMap, KeepsTheOrderOfFirstInsertion) {
    OrderedMap<std::string, int, IgnoreCaseLess> map{{"я", 1}, {"б", 2}, {"а", 3}};
    // "Я" finds the entry "я" and changes its value alone; "б", erased and added again, moves to
    // the end.
    map.insert_or_assign("Я", 4);
    map.erase("б");
    map["б"] = 5;
    EXPECT_THAT(map, ElementsAre(Pair("я", 4), Pair("а", 3), Pair("б", 5)));
    EXPECT_EQ(map.Find("в"), nullptr);
}

TEST(OrderedMap, ACopyIsIndependent) {
    const OrderedMap<int, int> original{{2, 20}, {1, 10}};
    OrderedMap<int, int> copy;
    copy = original;
    copy.at(2) = 0;
    copy.erase(copy.find(1));
    EXPECT_THAT(original, ElementsAre(Pair(2, 20), Pair(1, 10)));
    EXPECT_THAT(copy, ElementsAre(Pair(2, 0)));
}

}  // namespace
}  // namespace cinder
