/*
 * Pins the contents of the creature catalog and the stats worked out from a creature and its
 * level. A lookup by kind gives a pointer, null for a kind that is not in the catalog, and the
 * scaling rule takes that pointer as it comes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/creatures/npc_level_scaling.h"

namespace cinder {
namespace {

using testing::ElementsAre;

TEST(NpcCatalog, KnowsEveryKindFrom1To68AndNoOther) {
    EXPECT_EQ(NpcCatalog::All().size(), 68u);
    // The list does not run in order of kind: place 12 holds 23, so a kind must not be used as an
    // index into All().
    EXPECT_EQ(NpcCatalog::All()[12].kind, 23);
    for (int32_t kind = -1; kind <= 69; ++kind) {
        const bool exists = kind >= 1 && kind <= 68;
        EXPECT_EQ(NpcCatalog::Get(kind) != nullptr, exists) << kind;
        EXPECT_EQ(NpcCatalog::NameFor(kind).empty(), !exists) << kind;
        EXPECT_EQ(NpcCatalog::IsAquatic(kind), kind == 25 || kind == 26) << kind;
    }
    EXPECT_THAT(NpcCatalog::WorldBossKinds(), ElementsAre(17, 22));
}

TEST(NpcCatalog, KeepsWireSpellingsAndFallsBackToRussian) {
    EXPECT_EQ(NpcCatalog::NameFor(19), "Эксперемент");
    // The name and its kk translation are spelt differently, so one cannot stand in for the other
    // when names are compared.
    EXPECT_EQ(NpcCatalog::Get(19)->displayNameTranslations.at("kk"), "Эксперимент");
    // Departs from the catalog as first written, whose seasonal creatures repeated their Russian names in English:
    // they now have English names of their own, so that an English client names them in English.
    EXPECT_EQ(NpcCatalog::Get(35)->displayNameTranslations.at("en"), "Thorn Hound");
    EXPECT_EQ(NpcCatalog::Get(35)->displayNameTranslations.at("kk"), "Терновая гончая");
    EXPECT_EQ(NpcCatalog::EnglishNameOf("Подарочный мимик"), "Gift Mimic");
}

TEST(NpcLevelScaling, RoundsAsTheServerDoes) {
    // In the two rows with remarks a half comes out as the lower number, 10.5 as 10 and 1774.5 as
    // 1774, so rounding halves up would break them.
    const struct {
        int32_t kind, level;
        NpcLevelScaling::Stats expected;
    } cases[] = {
        {1, 0, {49, 0, 5, 6.8f, 5}},
        {1, 10, {93, 0, 10, 6.8f, 6}},    // The damage is exactly 10.5 in single precision.
        {9, 30, {1774, 66, 94, 5, 124}},  // And this health exactly 1774.5.
        {16, 1, {7500, 0, 40, 6.5f, 937}},
        {16, 10, {14250, 0, 83, 6.5f, 1780}},
        {18, 20, {30000, 0, 100, 5.6f, 3750}},
        {18, 60, {72414, 0, 243, 5.6f, 9052}},
        {17, 60, {150000, 105, 300, 7, 23095}},
    };
    for (const auto& [kind, level, expected] : cases) {
        EXPECT_EQ(NpcLevelScaling::Compute(*NpcCatalog::Get(kind), level), expected) << kind << " at " << level;
    }
    EXPECT_EQ(NpcLevelScaling::Compute({.hpMax = 10}, 50).experience, 0);
    // Experience stops at the largest 32-bit number instead of wrapping round.
    EXPECT_EQ(NpcLevelScaling::Compute(*NpcCatalog::Get(1), INT32_MAX).experience, INT32_MAX);
}

TEST(NpcLevelScaling, LeavesWorldAndSeasonalBossesAlone) {
    for (const int32_t kind : {1, 16}) EXPECT_TRUE(NpcLevelScaling::ScalesWithLevel(NpcCatalog::Get(kind))) << kind;
    // Kind 0 is not in the catalog, so this also covers a null pointer, which must give false.
    for (const int32_t kind : {0, 17, 33}) {
        EXPECT_FALSE(NpcLevelScaling::ScalesWithLevel(NpcCatalog::Get(kind))) << kind;
    }
}

}  // namespace
}  // namespace cinder
