/*
 * Checks the rules that decide what an item may be used for and what it adds or costs: cooldowns,
 * paint, gear bonuses, orders, crafting and the text that records the cartridges in a magazine.
 * Items are built on the spot with designated initialisers, so a field that is not named keeps its
 * default. Refusals are often shown by changing one field of an item that passes, which ties the
 * answer to that field.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shared/catalogs/items/craft_rules.h"
#include "shared/catalogs/items/equipment_paint.h"
#include "shared/catalogs/items/gear_category_bonus.h"
#include "shared/catalogs/items/item_rules.h"
#include "shared/catalogs/items/magazine_layers.h"
#include "shared/catalogs/items/worn_gear.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using enum ItemTypeOnline;
using Slot = ClothTypeOnline;

TEST(ItemTypes, KeepTheirNumbersInTheRules) {
    std::vector<int> withCooldown, explosive;
    // Raw numbers are cast instead of naming the types, so a type that is renumbered shows up here
    // at once.
    for (int number = -1; number <= 39; ++number) {
        if (ConsumableCooldownRules::HasCooldown(ItemTypeOnline{number})) withCooldown.push_back(number);
        if (ExplosiveRules::IsExplosiveType(ItemTypeOnline{number})) explosive.push_back(number);
    }
    EXPECT_THAT(withCooldown, ElementsAre(1, 5, 7, 21, 23, 25, 26, 27, 28, 29, 30));
    EXPECT_THAT(explosive, ElementsAre(32, 33, 34, 35));
}

TEST(EquipmentPaint, TravelsInMetadata) {
    const std::string prefix = {'\1', 'E', 'P', '1', ':'};
    EXPECT_EQ(EquipmentPaint::Metadata(3), prefix + "3:");
    // A paint outside the palette gives an empty text, not a prefix with a bad id in it.
    EXPECT_EQ(EquipmentPaint::Metadata(9), "");
    EXPECT_EQ(EquipmentPaint::GetId(prefix + "8:anything:else"), 8);
    // 4294967299 is 2^32 + 3 and would pass for paint 3 if it wrapped to 32 bits. The bare 3 fails
    // because the number has to be closed by a colon.
    for (const auto* rest : {"12:", "+3:", " 3:", "3", ":", "4294967299:"}) {
        EXPECT_EQ(EquipmentPaint::GetId(prefix + rest), 0) << rest;
    }
    EXPECT_EQ(EquipmentPaint::GetId("EP1:3:"), 0);
    EXPECT_EQ(EquipmentPaint::Hex(8), "D49A43");
    EXPECT_EQ(EquipmentPaint::Hex(0), "FFFFFF");
}

TEST(EquipmentPaint, IsReadPerSlotFromAnAppearance) {
    std::vector<int32_t> paints;
    // Slots -1 and 5 lie outside the five fields and read as 0, as do the empty field and the
    // unknown paint 9. Unlike in the metadata, spaces and a plus sign are accepted here, so the
    // last field gives 2.
    for (int32_t slot = -1; slot <= 5; ++slot) paints.push_back(EquipmentPaint::AppearanceColor("0,3,,9, +2 ", slot));
    EXPECT_THAT(paints, ElementsAre(0, 0, 3, 0, 0, 2, 0));
}

TEST(EquipmentPaint, TakesOnlySingleWeaponsAndWornGear) {
    EXPECT_TRUE(EquipmentPaint::CanPaint({.maximumAmount = 1, .clothType = Slot::Weapon}));
    EXPECT_TRUE(EquipmentPaint::CanPaint({.maximumAmount = 1, .itemType = Ammunition, .clothType = Slot::Body}));
    EXPECT_FALSE(EquipmentPaint::CanPaint({.maximumAmount = 2, .clothType = Slot::Weapon}));
    EXPECT_FALSE(EquipmentPaint::CanPaint({.maximumAmount = 1, .itemType = Other, .clothType = Slot::Body}));
    EXPECT_FALSE(EquipmentPaint::CanPaint({.maximumAmount = 1, .itemType = Ammunition, .clothType = Slot::Slot_fast}));
}

TEST(GearCategoryBonus, FollowsTheBarterBranchOrElseTheSlot) {
    // Twenty-five levels add half to the bonus, and a half left over goes to the even number: 5
    // armour becomes 7.5 and then 8, 75 health becomes 112.5 and then 112. The branch is matched
    // with its case, so "Health" is not recognised and the body slot decides.
    const struct {
        ItemDef item;
        int32_t upgrade;
        GearCategoryBonus::Bonus expected;
    } cases[] = {
        {{.itemRarity = ItemRarity::Legendary, .clothType = Slot::Head}, 25, {.maxHealth = 112}},
        {{.itemRarity = ItemRarity{7}, .clothType = Slot::Head}, -5, {.maxHealth = 75}},
        {{.clothType = Slot::Body}, 25, {.armor = 8}},
        {{.itemRarity = ItemRarity::Rare, .clothType = Slot::Legs}, 1, {.regen = 1.53f}},
        {{.clothType = Slot::Boots}, 1, {.moveSpeed = 0.1f}},
        {{.clothType = Slot::Transport}, 0, {}},
        {{.barterBranch = "health", .barterTier = 0}, 0, {.maxHealth = 8}},
        {{.barterBranch = "health", .barterTier = 12}, 0, {.maxHealth = 29}},
        {{.barterBranch = "armor", .barterTier = 2}, 50, {.armor = 12}},
        {{.barterBranch = "speed", .barterTier = 3}, 25, {.moveSpeed = 0.3f}},
        {{.clothType = Slot::Body, .barterBranch = "Health"}, 0, {.armor = 5}},
    };
    for (const auto& each : cases) {
        // The pointer difference is the row's index, which tells the cases apart in a failure
        // message.
        EXPECT_EQ(GearCategoryBonus::For(each.item, each.upgrade), each.expected) << &each - cases;
    }
}

TEST(WornGear, AddsWhatTheItemCardShows) {
    const ItemDef hat{.itemType = Ammunition, .itemRarity = ItemRarity::Standard, .clothType = Slot::Head, .armore = 2};
    const ItemDef jacket{
        .itemType = Ammunition, .itemRarity = ItemRarity::Standard, .clothType = Slot::Body, .armore = 4};
    const ItemDef boots{
        .itemType = Ammunition, .itemRarity = ItemRarity::Standard, .clothType = Slot::Boots, .armore = 2};
    // A jacket's category bonus is armour too and is summed with its own: 4 + 10 = 14 at level 0,
    // and 4 + 5 + 11 = 20 at level 5. The Slot_fast item keeps its 1 armour at level 5, as levels
    // add nothing to it.
    const struct {
        ItemDef item;
        int32_t level;
        WornGear::Stats expected;
    } cases[] = {
        {hat, 0, {.armor = 2, .maxHealth = 30}},
        {jacket, 0, {.armor = 14}},
        {{.itemType = Ammunition, .itemRarity = ItemRarity::Standard, .clothType = Slot::Legs, .armore = 3},
         0,
         {.armor = 3, .regen = 1}},
        {boots, 0, {.armor = 2, .moveSpeed = 0.2f}},
        // Five levels add 5 to the armour and a tenth to the category's bonus.
        {hat, 5, {.armor = 7, .maxHealth = 33}},
        {jacket, 5, {.armor = 20}},
        {boots, 25, {.armor = 52, .moveSpeed = 0.4f}},
        {{.itemType = Wepon, .itemRarity = ItemRarity::Rare, .clothType = Slot::Weapon}, 5, {}},
        {{.itemType = Ammunition, .itemRarity = ItemRarity::Rare, .clothType = Slot::Сompanion}, 5, {}},
        {{.itemType = Ammunition, .clothType = Slot::Slot_fast, .armore = 1}, 5, {.armor = 1}},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(WornGear::Of(each.item, each.level), each.expected) << &each - cases;
    }
    EXPECT_EQ(WornGear::UpgradeStatBonus(-1), 0);
    EXPECT_EQ(WornGear::UpgradeStatBonus(6), 7);
    // Levels past the top pay no more than the top one: the boots at level 25 already get this 50,
    // which with their own 2 makes 52.
    EXPECT_EQ(WornGear::UpgradeStatBonus(99), 50);
}

TEST(ShotgunRules, KnowAShotgunByItsShells) {
    // Two things are needed, a shell among the cartridge names and dist_damage. The shell may
    // stand anywhere in the list and in either case, while 12.7 мм is not taken for one although
    // it also begins with 12.
    EXPECT_TRUE(ShotgunRules::IsShotgun({.ammoNames = {"", "12-КАЛИБР Б"}, .dist_damage = true}));
    EXPECT_FALSE(ShotgunRules::IsShotgun({.ammoNames = {"12.7 мм"}, .dist_damage = true}));
    EXPECT_FALSE(ShotgunRules::IsShotgun({.ammoNames = {"12-калибр"}}));
    EXPECT_EQ(ShotgunRules::GetSpreadTargets({.itemRarity = ItemRarity{-1}}), 2);
    EXPECT_EQ(ShotgunRules::GetSpreadTargets({.itemRarity = ItemRarity::Legendary}), 5);
}

TEST(BuyOrderRules, AllowOnlyPlainGoods) {
    const ItemDef cloth{.id = 5, .itemName = "Ткань", .itemType = Resources, .isAuctionable = true};
    EXPECT_TRUE(BuyOrderRules::CanOrder(cloth));
    // No maximumAmount is set on the cloth, and an order for one piece must still be possible.
    EXPECT_EQ(BuyOrderRules::MaxOrderAmount(cloth), 1);

    // Each copy of the item that passed is spoiled in one way, so an index in the failure message
    // points to the rule that let it through.
    std::vector barred(8, cloth);
    barred[0].id = 214;
    barred[1].itemName.clear();
    barred[2].block = true;
    barred[3].itemType = LootBag;
    barred[4].goldAmount = 1;
    barred[5].clothType = Slot::Сompanion;
    barred[6].isAuctionable = false;
    barred[7].isCraftBarter = true;
    for (const auto& item : barred) EXPECT_FALSE(BuyOrderRules::CanOrder(item)) << &item - barred.data();
}

TEST(AmmoBoxRules, OfferCartridgesOfTheBoxesKind) {
    EXPECT_TRUE(AmmoBoxRules::CanPickFromAmmoBox({.id = 5, .itemType = Boezopas, .tipBoezopas = 2}, 2));
    EXPECT_FALSE(AmmoBoxRules::CanPickFromAmmoBox({.id = 5, .itemType = Boezopas, .tipBoezopas = 1}, 2));
    EXPECT_FALSE(AmmoBoxRules::CanPickFromAmmoBox({.id = 133, .itemType = Boezopas}, 0));
    EXPECT_FALSE(AmmoBoxRules::CanPickFromAmmoBox({.id = 5, .itemType = AmmoBox}, 0));
}

TEST(CraftRules, NeedACompleteRecipe) {
    EXPECT_TRUE(CraftRules::CanCraft({.requirements = {{5, 2}}}));
    EXPECT_FALSE(CraftRules::CanCraft({}));
    // One ingredient with id 0 spoils the whole recipe, even beside a valid one.
    EXPECT_FALSE(CraftRules::CanCraft({.requirements = {{5, 2}, {0, 1}}}));
    EXPECT_FALSE(CraftRules::CanCraft({.id = 210, .requirements = {{5, 2}}}));
    EXPECT_FALSE(CraftRules::CanCraft({.itemType = EmoteToken, .requirements = {{5, 2}}}));
}

TEST(CraftRules, AddUpAnIngredientNamedTwiceWhereItFirstStands) {
    const ItemDef recipe{.requirements = {{7, 1}, {5, 2}, {7, 3}, {9, 1}, {5, 4}}};
    // The order is that of first appearance and not of id: 7 comes first with 1 + 3, then 5 with 2
    // + 4.
    EXPECT_THAT(CraftRules::SummedRequirements(recipe), ElementsAre(FieldsAre(7, 4), FieldsAre(5, 6), FieldsAre(9, 1)));
    EXPECT_THAT(CraftRules::SummedRequirements({}), testing::IsEmpty());
}

TEST(CraftStations, PriceTheNextLevel) {
    EXPECT_EQ(CraftStations::StationOf({}), "Верстак");
    EXPECT_EQ(CraftStations::GetUpgradeCost("", 0), 100'000);
    EXPECT_EQ(CraftStations::GetUpgradeCost("Станок декора", 4), 150'000);
    // The trailing space keeps the name from matching, so the price is 500'000 and not the 150'000
    // of the line above.
    EXPECT_EQ(CraftStations::GetUpgradeCost("Станок декора ", 4), 500'000);
    // Levels 0 to 4 have a price for the next step; -1 means that there is none to buy.
    for (const int32_t level : {-1, 5, INT32_MAX}) EXPECT_EQ(CraftStations::GetUpgradeCost("Верстак", level), -1);
}

TEST(MagazineLayers, SkipMalformedPieces) {
    // Dropped are a piece without a name, one without a count, a zero, an empty piece, a count
    // that is no number and one that is just past the 32-bit range. The last tilde divides name
    // from count, so E~2~4 is four of E~2.
    const auto layers = MagazineLayers::Parse("9x19мм Б~5|~3|B~|C~0||D~x|F~2147483648|E~2~4");
    EXPECT_THAT(layers, ElementsAre(FieldsAre("9x19мм Б", 5), FieldsAre("E~2", 4)));
    EXPECT_EQ(MagazineLayers::Format(layers), "9x19мм Б~5|E~2~4");
    // The top layer is the total less what lies under it. Added in 32 bits, the two counts would
    // wrap to -2 and leave 12 on top instead of none.
    EXPECT_EQ(MagazineLayers::TopCount(10, "A~2147483647|B~2147483647"), 0);
    // The text lists layers from the bottom up, and TopFirst turns them round. X gets what the
    // others leave: 10 - 5 - 3 = 2.
    EXPECT_THAT(MagazineLayers::TopFirst(10, "X", "A~5|B~3"),
                ElementsAre(FieldsAre("X", 2), FieldsAre("B", 3), FieldsAre("A", 5)));
}

TEST(MagazineLayers, BringUpTheNextLayerWhenTheTopIsSpent) {
    // ConsumeOne changes its arguments in place, so the copies are returned together with its
    // answer.
    const auto fire = [](int32_t total, std::string top, std::string under) {
        const bool changed = MagazineLayers::ConsumeOne(total, top, under);
        return std::tuple(changed, total, top, under);
    };
    // Ten of the eleven lie underneath, so this shot spends the only X; B comes up and leaves the
    // text of lower layers.
    EXPECT_THAT(fire(11, "X", "A~5|B~5"), FieldsAre(true, 10, "B", "A~5"));
    // Four of B remain, so the top stays, but the lower layers are written anew and the malformed
    // piece is gone.
    EXPECT_THAT(fire(10, "B", "A~5|junk"), FieldsAre(false, 9, "B", "A~5"));
    // The lower layers already account for all three, so X has none left. The shot takes the
    // single B, and A is the next to come up.
    EXPECT_THAT(fire(3, "X", "A~2|B~1"), FieldsAre(true, 2, "A", ""));
    EXPECT_THAT(fire(0, "X", "A~2"), FieldsAre(false, 0, "X", "A~2"));
}

}  // namespace
}  // namespace cinder
