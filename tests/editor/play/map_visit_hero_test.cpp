// The copy of a character that walks a map: what it takes of the character menu's record and of a snapshot.

#include "editor/maps/play/map_visit_hero.h"

#include <ranges>

#include "shared/protocol/messages/session/handshake.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

// Checks how MapVisitHero fills one walking copy from two sources in turn: a character record
// through From, then a snapshot through ApplySnapshot on the same object. The fixture takes its
// item keys from the game's own item list, so the tests name no asset of their own and follow
// whatever items the game has. The last test checks the index in which such keys are looked up.
class HeroCopy : public Play {
protected:
    /// The first item of the game of that cloth type.
    static std::string ItemOf(ClothTypeOnline type) {
        for (const ItemAsset& item : MapVisitHero::AllItems()) {
            if (item->itemInfo.clothType == type) return item->ItemKey();
        }
        // Only records a failure: the ASSERT macros return without a value and so do not compile
        // in a function that returns a string. The caller goes on with an empty key.
        ADD_FAILURE() << "no item of cloth type " << static_cast<int>(type);
        return {};
    }
};

TEST_F(HeroCopy, ASnapshotReplacesWhatTheCopyHadAndLeavesOutWhatNoItemMatches) {
    const std::string jacket = ItemOf(ClothTypeOnline::Body);
    const std::string gun = ItemOf(ClothTypeOnline::Weapon);
    CharacterData record{.name = "Путник", .level = 7, .coins = 300};
    // Four entries go in and two come out. The empty entry and the name that no item has are left
    // out and the vector closes up, so the jacket is items[0] and the gun, the fourth entry,
    // follows it directly.
    record.ammunitions = std::vector<std::optional<AmmunitionsData>>{
        AmmunitionsData{.slotId = 1, .itemname = jacket, .itemquantities = 1, .upgradeLevel = 3}, std::nullopt,
        AmmunitionsData{.slotId = 4, .itemname = "Нет такого"},
        AmmunitionsData{.slotId = 6, .itemname = gun, .itemquantities = 1}};
    const auto hero = MapVisitHero::From(record);
    EXPECT_FALSE(hero->loaded);
    ASSERT_EQ(hero->items.size(), 2u);
    EXPECT_EQ(hero->items[0]->upgrade, 3) << "the record keeps upgrade levels";
    EXPECT_EQ(hero->InSlot(6)->ItemKey(), gun);
    EXPECT_EQ(hero->Worn(ClothTypeOnline::Weapon), nullptr) << "the second weapon is carried, not worn";
    EXPECT_EQ(hero->Worn(ClothTypeOnline::Body)->ItemKey(), jacket);

    SharedMapsApi::Response snapshot;
    snapshot.name = "";
    snapshot.level = 8;
    snapshot.coins = 10;
    // Slot 1 comes twice. Both things are kept, so the size is 2, but InSlot(1) finds the jacket,
    // which comes first. The third entry has no pieces and is dropped.
    snapshot.ammunitions = std::vector<SharedMapsApi::SnapItem>{{.slot = 1, .qty = 1, .name = jacket},
                                                                {.slot = 1, .qty = 1, .name = gun},
                                                                {.slot = 2, .qty = 0, .name = jacket}};
    // Only the gun reaches the bag, at index 0 though its slot is 3. An empty name and an unknown
    // one are left out.
    snapshot.inventory = std::vector<SharedMapsApi::SnapItem>{{.slot = 3, .qty = 2, .mag = 5, .name = gun, .ammo = ""},
                                                              {.slot = 4, .qty = 1, .name = ""},
                                                              {.slot = 5, .qty = 1, .name = "Нет такого"}};
    hero->ApplySnapshot(snapshot);
    EXPECT_TRUE(hero->loaded);
    EXPECT_EQ(hero->name, "Путник") << "an empty name keeps the copy's";
    EXPECT_EQ(hero->level, 8);
    EXPECT_EQ(hero->coins, 10);
    ASSERT_EQ(hero->items.size(), 2u) << "a piece count below 1 is dropped";
    EXPECT_EQ(hero->items[0]->upgrade, 0) << "snapshots lose upgrade levels";
    EXPECT_EQ(hero->InSlot(1)->ItemKey(), jacket) << "the first of a slot";
    EXPECT_EQ(hero->InSlot(6), nullptr) << "the record's second weapon is gone";
    ASSERT_EQ(hero->bag.size(), 1u);
    EXPECT_EQ(hero->bag[0]->mag, 5);
    EXPECT_EQ(hero->bag[0]->quantity, 2);
    EXPECT_EQ(hero->bag[0]->ammo, "");
}

TEST_F(HeroCopy, TheItemIndexKeepsTheFirstAssetOfAKey) {
    const auto& all = MapVisitHero::AllItems();
    ASSERT_FALSE(all.empty());
    // Compares assets, not keys: if two listed assets shared a key, the lookup would give the same
    // one for both and the other would fail here.
    for (const ItemAsset& item : all) EXPECT_EQ(MapVisitHero::FindItem(item->ItemKey()), item);
    EXPECT_EQ(MapVisitHero::ItemsByName().size(), all.size());
    EXPECT_EQ(MapVisitHero::FindItem(""), nullptr);
    EXPECT_EQ(MapVisitHero::FindItem("Нет такого"), nullptr);
}

}  // namespace
}  // namespace cinder
