/*
 * Checks what the loot tables give: fixed lists by location or by creature, described drops with
 * their range and chance, and crates whose weights are turned into chances. Listed folds a list
 * into one string, so a wrong item, amount or order can be read straight from the failure message.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shared/catalogs/loot/chance_loot_tables.h"
#include "shared/catalogs/loot/fixed_loot_tables.h"
#include "shared/catalogs/loot/resource_crate_loot_tables.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::FloatNear;
using testing::IsEmpty;

std::string Listed(const std::vector<CorpseLootSlot>& loot) {
    std::string text;
    for (const auto& slot : loot) text += fmt::format("{}{} {}", text.empty() ? "" : ", ", slot.item, slot.amount);
    return text;
}

TEST(FixedLoot, GoesByLocationOrByKind) {
    // In spite of its name, Roll has to give this very list on each run; nothing in it is left to
    // chance.
    EXPECT_EQ(Listed(LocationLootTables::Roll(" online 4 ")), "Папка с документами 10, Флешка 8, Спирт 6, Кислота 4");
    EXPECT_TRUE(LocationLootTables::HasLocation("Online 19"));
    EXPECT_FALSE(LocationLootTables::HasLocation("Online 9"));
    EXPECT_THAT(LocationLootTables::Roll(""), IsEmpty());
    EXPECT_EQ(Listed(NpcLootTables::Roll(8)), "Флешка 10, Ткань 50");
    EXPECT_THAT(NpcLootTables::Roll(23), IsEmpty());
}

TEST(FixedLoot, OfSeasonalCreaturesIsWhatTheirQuestsAskFor) {
    EXPECT_EQ(Listed(NpcLootTables::Roll(41)), "Провода 1");
    EXPECT_EQ(Listed(NpcLootTables::Roll(42)), "Провода 3, Флешка 4");
    EXPECT_EQ(Listed(NpcLootTables::Roll(43)), "Флешка 2");
    EXPECT_EQ(Listed(NpcLootTables::Roll(68)), "Древесина 2, Ткань 1");
}

TEST(ChanceLootTables, DescribeMeatAndTheWorldBoss) {
    const auto describe = [](std::string_view key, std::vector<int32_t> kinds) {
        return ChanceLootTables::Describe(key, kinds, true);
    };
    const auto meat = [](int32_t min, int32_t max) {
        return ElementsAre(FieldsAre("Мясо", min, max, 1, "с волка/медведя"));
    };
    EXPECT_THAT(describe("Online 4", {1}), meat(3, 3));
    EXPECT_THAT(describe("Online 4", {2}), meat(5, 5));
    // Kinds 1 and 2 give 3 and 5 pieces and are merged into one entry that spans both. Kind 7 adds
    // nothing here, though it brings two items at ONLINE 6 below, so the location matters as well
    // as the kind.
    EXPECT_THAT(describe("Online 4", {2, 7, 1}), meat(3, 5));
    EXPECT_THAT(describe(" ONLINE 6", {7}), ElementsAre(FieldsAre("Мутаген", 60, 60, 1, "мировой босс"),
                                                        FieldsAre("Призыватель", 15, 15, 1, "мировой босс")));
    EXPECT_EQ(ChanceLootTables::TryGetMeatDrop(2)->amount, 5);
    EXPECT_FALSE(ChanceLootTables::TryGetMeatDrop(3));
}

TEST(ResourceCrateLootTables, TurnWeightsIntoChances) {
    EXPECT_EQ(ResourceCrateLootTables::CrateLocations().size(), 19u);
    // 0.4375 is 7/16, which a float holds exactly; the chance in the next check is a rounded
    // figure and needs a tolerance.
    EXPECT_THAT(ResourceCrateLootTables::Describe("Online").front(), FieldsAre("Доски", 1, 10, 0.4375f, "Обломки"));
    EXPECT_THAT(ResourceCrateLootTables::Describe(" online 3 ").back(),
                FieldsAre("Полевой перевязочный пакет", 1, 1, FloatNear(0.0574f, 1e-4f), "Обломки"));
    EXPECT_THAT(ResourceCrateLootTables::Describe("Online 5"), IsEmpty());
    // Get answers with a table even for a key that Describe leaves empty, so its result does not
    // prove that a location has crates.
    EXPECT_THAT(ResourceCrateLootTables::Get("Online 5").back(), FieldsAre("Книга", 1, 10, 0.7f));
}

}  // namespace
}  // namespace cinder
