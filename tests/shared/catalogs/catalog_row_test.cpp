/*
 * Feeds small bar-separated tables to CatalogRow::ReadAll and reads the cells back by column name,
 * first from a table that parses and then from ones that must be refused. Errors surface at two
 * moments: ReadAll throws when a row has more cells than the header, while a bad number, amount or
 * column name throws only when a getter asks for it.
 */
#include "shared/catalogs/tables/catalog_row.h"

#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(CatalogRow, ReadsCellsByColumnName) {
    const auto rows = CatalogRow::ReadAll(R"(
        # A comment | with a bar.
        id | speed | ids      | loot                     | flags        | text

        7  | 0.5   | 1; 4..6  | Ткань × 10; 9x19мм Б × 2 | boss; ranged | Раз; два
           | 0     |          |                          | worldBoss    |
    )");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Int("id"), 7);
    EXPECT_EQ(rows[0].Float("speed"), 0.5f);
    EXPECT_THAT(rows[0].Ints("ids"), ElementsAre(1, 4, 5, 6));
    // The Latin x inside 9x19мм belongs to the name; only the × sign sets off the amount.
    EXPECT_THAT(rows[0].Amounts("loot"), ElementsAre(FieldsAre("Ткань", 10), FieldsAre("9x19мм Б", 2)));
    EXPECT_TRUE(rows[0].Flag("ranged"));
    EXPECT_EQ(rows[0].Text("text"), "Раз; два");

    EXPECT_EQ(rows[1].Int("id"), 0);
    EXPECT_TRUE(rows[1].Ints("ids").empty());
    // The row carries worldBoss, so a flag has to match whole and not by its beginning.
    EXPECT_FALSE(rows[1].Flag("world"));
    EXPECT_EQ(rows[1].Text("text"), "");
}

TEST(CatalogRow, ReportsATypoWithItsRow) {
    EXPECT_THAT([] { CatalogRow::ReadAll("id | name\n1 | Волк | лишнее"); },
                ThrowsMessage<std::logic_error>(HasSubstr("1 | Волк | лишнее")));

    enum class Side { Left };
    const auto row = CatalogRow::ReadAll("id | loot\n1o | Ткань x 2").front();
    EXPECT_THROW(row.Int("id"), std::logic_error);
    EXPECT_THROW(row.Float("id"), std::logic_error);
    EXPECT_THROW(row.Enum<Side>("id"), std::logic_error);
    EXPECT_THROW(row.Amounts("loot"), std::logic_error);
    EXPECT_THROW(row.Text("name"), std::logic_error);
}

}  // namespace
}  // namespace cinder
