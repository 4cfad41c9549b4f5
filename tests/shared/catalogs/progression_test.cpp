/*
 * Checks the tables behind a player's progress: achievements, counters, profile pins, ranks,
 * reputation, clan ranks and skills. Most tests probe both sides of a threshold and then values
 * outside the table, because the catalogs answer these in different ways, with nothing, with the
 * lowest entry or with a capped number. The achievement and reputation tests also walk other
 * catalogs, so a creature or camp added there without its counterpart here fails. No state passes
 * from one test to another.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/locations/safe_camps.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/catalogs/progression/achievement_catalog.h"
#include "shared/catalogs/progression/clan_ranks.h"
#include "shared/catalogs/progression/profile_pins.h"
#include "shared/catalogs/progression/rank_catalog.h"
#include "shared/catalogs/progression/reputation_catalog.h"
#include "shared/catalogs/progression/skill_catalog.h"
#include "shared/catalogs/progression/stat_counters.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(AchievementCatalog, NumbersTheTiersOfEachCounter) {
    const auto all = AchievementCatalog::All();
    // The size is asserted because front() and back() below need a table that is not empty.
    ASSERT_EQ(all.size(), 157u);
    EXPECT_EQ(all.front().id, 101);
    EXPECT_EQ(all.back().id, 20403);
    for (const auto& tier : all) {
        // Comparing addresses shows that ForCounter returns a window on the table itself and that
        // tiers run 1, 2, 3 without gaps: tier n must be the row at n - 1.
        const auto ofCounter = AchievementCatalog::ForCounter(tier.counterId);
        EXPECT_EQ(&ofCounter[static_cast<size_t>(tier.tier - 1)], &tier) << "The rows of a counter must stand together";
    }
    // The argument is a counter id, which is a different number from the row id 101 checked above.
    EXPECT_EQ(AchievementCatalog::ForCounter(101)[1].experience, 6666);
    EXPECT_EQ(AchievementCatalog::ForCounter(101)[1].npcKind, 0);
    EXPECT_FALSE(AchievementCatalog::HasCounter(0));
}

TEST(AchievementCatalog, CoversAndCollectsExactlyTheYearRoundCreatures) {
    for (const auto& npc : NpcCatalog::All()) {
        // A creature's kind serves as its counter id, so kinds and the other counters must not
        // overlap.
        const auto tiers = AchievementCatalog::ForCounter(npc.kind);
        EXPECT_EQ(tiers.size(), SeasonalEventCatalog::IsSeasonalNpcKind(npc.kind) ? 0u : 3u) << npc.kind;
        for (const auto& tier : tiers) {
            // A world boss is the one kind of creature whose tiers ask for a share of the damage.
            EXPECT_EQ(std::tie(tier.npcKind, tier.groupName, tier.isBoss, tier.requiresDamageShare),
                      std::tie(npc.kind, npc.displayName, npc.isBoss, npc.worldBoss));
        }
    }
    // The loop compares no thresholds, so three first tiers are fixed by literals.
    EXPECT_EQ(AchievementCatalog::ForCounter(301).front().threshold, 20);
    EXPECT_EQ(AchievementCatalog::ForCounter(302).front().threshold, 9);
    EXPECT_EQ(AchievementCatalog::ForCounter(303).front().threshold, 2);
}

TEST(StatCounters, AreFoundByExactKey) {
    EXPECT_EQ(StatCounters::All().size(), 22u);
    EXPECT_THAT(*StatCounters::Get("defense_best_wave"),
                testing::FieldsAre("defense_best_wave", "profile.sc_defense_best_wave", StatCounterGroup::Combat,
                                   StatAggregate::Max));
    // Keys are case-sensitive: the same key in lower case is accepted as a pin below.
    EXPECT_FALSE(StatCounters::Get("Fish_caught"));
}

TEST(ProfilePins, MustNameSomethingKnownInTheOneSpelling) {
    // Stat adds the prefix and TryParseStat takes it off again; 17 is also the lowest kind
    // accepted, as 16 is refused below.
    EXPECT_EQ(ProfilePins::TryParseStat(ProfilePins::Stat(StatCounters::KillKindKey(17))), "kill_kind_17");
    EXPECT_EQ(ProfilePins::TryParseAchievement(ProfilePins::Achievement(101)), 101);
    for (const auto* pin : {"stat:wolf", "stat:Deatch", "stat:fish_caught", "stat:kill_kind_99"}) {
        EXPECT_TRUE(ProfilePins::IsValid(pin)) << pin;
    }
    // A number has one valid spelling, so that the same pin cannot be listed twice in different
    // forms. The last one is 2^32 + 101 and would pass as 101 if it were cut to 32 bits.
    for (const auto* pin : {"", "stat:Wolf", "STAT:wolf", "stat:kill_kind_16", "stat:kill_kind_100",
                            "stat:kill_kind_017", "stat:kill_kind_+20", "ach:999", "ach:0101", "ach:4294967397"}) {
        EXPECT_FALSE(ProfilePins::IsValid(pin)) << pin;
    }
}

TEST(ProfilePins, AreAtMostThreeOfEachKind) {
    // The limit is counted per kind and the input order is kept. The repeated ach:101 and the junk
    // use up no place, so ach:102 and ach:103 still fit; ach:104 and stat:zombie each come fourth
    // of their kind and are dropped.
    EXPECT_THAT(ProfilePins::ParseList(
                    "ach:101, ach:101,junk,stat:bear,ach:102,ach:103,ach:104,stat:wolf,stat:topot,stat:zombie"),
                ElementsAre("ach:101", "stat:bear", "ach:102", "ach:103", "stat:wolf", "stat:topot"));
}

TEST(RankCatalog, ClimbsByThreshold) {
    for (const auto& [points, rank] : {std::pair{-5, 0}, {199, 0}, {200, 1}, {1'000'000, 17}}) {
        EXPECT_EQ(RankCatalog::GetRankIdByPoints(points), rank) << points;
    }
    // The next threshold is 0 at the top rank, and an unknown rank such as 99 is treated like rank
    // 0.
    for (const auto& [rank, next] : {std::pair{0, 200}, {16, 10000}, {17, 0}, {99, 200}}) {
        EXPECT_EQ(RankCatalog::NextThreshold(rank), next) << rank;
    }
    EXPECT_EQ(RankCatalog::Get(42).name, "Рядовой");
    EXPECT_EQ(RankCatalog::Get(RankCatalog::MaxRankId()).limit, 1);
    EXPECT_THAT(RankCatalog::Get(15).insignia, testing::FieldsAre(0, false, false, 0, 3, 2, true));
}

TEST(RankCatalog, DecaysTwoPercentADay) {
    // Two percent of 1000 is 20, and the second day takes 20 more, or 19.6 if counted from 980;
    // without the fraction both give 960.
    EXPECT_EQ(RankCatalog::ApplyDecay(1000, 2), 960);
    EXPECT_EQ(RankCatalog::ApplyDecay(50, 0), 50);
    EXPECT_EQ(RankCatalog::ApplyDecay(-7, 3), 0);
    EXPECT_EQ(RankCatalog::DecayPointsFor(1000), 20);
    // Two percent of 1 is 0.02, yet a whole point is taken, so small totals do decay to nothing.
    EXPECT_EQ(RankCatalog::DecayPointsFor(1), 1);
    EXPECT_EQ(RankCatalog::DecayPointsFor(INT64_MIN), 0);
    // Two percent of the largest int64 does not fit the int32 result and is capped, not wrapped.
    EXPECT_EQ(RankCatalog::DecayPointsFor(INT64_MAX), INT32_MAX);
}

TEST(ReputationCatalog, HasARegionForEveryCamp) {
    for (const int32_t camp : SafeCamps::SceneIds()) {
        EXPECT_TRUE(ReputationCatalog::IsCampOf(ReputationCatalog::ForScene(camp), camp)) << camp;
    }
    // A region covers more scenes than its camps: 24 belongs to region 5 without being a camp of
    // it.
    EXPECT_EQ(ReputationCatalog::ForScene(24), ReputationCatalog::Get(5));
    EXPECT_FALSE(ReputationCatalog::IsCampOf(ReputationCatalog::Get(5), 24));
    EXPECT_FALSE(ReputationCatalog::ForScene(1));
}

TEST(ReputationCatalog, ClimbsByThreshold) {
    EXPECT_FALSE(ReputationCatalog::TierFor(499).HasPerks());
    EXPECT_EQ(ReputationCatalog::TierFor(500).Name, "Знакомый");
    // With no tier yet, the next one is the lowest, which is also where negative reputation falls.
    EXPECT_EQ(ReputationCatalog::NextTier(nullptr), &ReputationCatalog::TierFor(-1));
    EXPECT_FALSE(ReputationCatalog::NextTier(&ReputationCatalog::TierFor(15000)));
    // A positive price does not fall to zero: 0.85 is paid as 1. A discount of 95 is held at 90
    // percent, which leaves 100 of 1000.
    EXPECT_EQ(ReputationCatalog::DiscountedTotal(1, 15), 1);
    EXPECT_EQ(ReputationCatalog::DiscountedTotal(1000, 15), 850);
    EXPECT_EQ(ReputationCatalog::DiscountedTotal(1000, 95), 100);
    EXPECT_EQ(ReputationCatalog::DiscountedTotal(0, 15), 0);
}

TEST(ReputationCatalog, ALockedSlotNamesTheTierThatReallyUnlocksIt) {
    // The counts fit quarters of 50 with halves rounded up: 12.5 gives 13 and 37.5 gives 38. Tiers
    // above the fourth add nothing.
    for (const auto& [tier, slots] : {std::pair{0, 0}, {1, 13}, {2, 25}, {3, 38}, {9, 50}}) {
        EXPECT_EQ(ReputationCatalog::WarehouseSlotsForTier(tier), slots) << tier;
    }
    // Slots count from zero, so 13 slots are 0 to 12 and slot 13 already needs tier 2. This must
    // stay the inverse of the table above.
    for (const auto& [slot, tier] : {std::pair{-1, 0}, {0, 1}, {12, 1}, {13, 2}, {37, 3}, {38, 4}, {200, 4}}) {
        EXPECT_EQ(ReputationCatalog::WarehouseRequiredTierForSlot(slot), tier) << slot;
    }
}

TEST(ClanRanks, DecideWhoMayDoWhat) {
    EXPECT_EQ(ClanRanks::Normalize(" officer "), "Officer");
    // The rank is known by the spelling without the last letter; the full word falls to level 1,
    // so correcting it here alone would strip its holders of their rights.
    EXPECT_EQ(ClanRanks::Level("Vice_leade"), 5);
    EXPECT_EQ(ClanRanks::Level("Vice_leader"), 1);
    EXPECT_TRUE(ClanRanks::CanInvite("Recruiter"));
    EXPECT_FALSE(ClanRanks::CanInvite("Fighter"));

    // Read as the actor, the member's present rank and the new one: a leader may pass on
    // leadership and a deputy may raise others to their own rank, but not above it.
    EXPECT_TRUE(ClanRanks::CanAssign("Leader", "Officer", "Leader"));
    EXPECT_TRUE(ClanRanks::CanAssign("Vice_leade", "Officer", "Vice_leade"));
    EXPECT_FALSE(ClanRanks::CanAssign("Vice_leade", "Officer", "Leader"));
    EXPECT_FALSE(ClanRanks::CanAssign("Leader", "Leader", "Fighter"));
    EXPECT_FALSE(ClanRanks::CanAssign("Leader", "Player", "King"));
    EXPECT_FALSE(ClanRanks::CanAssign("Officer", "Player", "Fighter"));
}

TEST(SkillCatalog, ReadsLevelsAndSumsThem) {
    const auto levels =
        SkillCatalog::ParseLevels("101:5; +102 : 30;;x:1;999:3;103:0;:4;104:1:2;105:4294967297;101:7;201:2;106:3");
    // A repeated id takes the later level and keeps its first place, and 30 is cut to the maximum
    // of 25. Entries with an unknown id, a zero level, a missing part or a third part are dropped,
    // as is 4294967297, which would wrap to 1.
    EXPECT_THAT(levels, ElementsAre(Pair(101, 7), Pair(102, 25), Pair(201, 2), Pair(106, 3)));
    // 7 + 25 + 3 is 35; the 2 levels of node 201 belong to another branch and count only in the
    // total.
    EXPECT_EQ(SkillCatalog::TreeInvested(levels, "mg"), 35);
    EXPECT_EQ(SkillCatalog::TotalSpent(levels), 37);
    EXPECT_EQ(SkillCatalog::WeaponBonus(levels, SkillStat::WeaponDamage, "пулемет"), 7);
    EXPECT_EQ(SkillCatalog::WeaponBonus(levels, SkillStat::Armor, ""), 0);
}

TEST(SkillCatalog, GivesTheFirstRefusalThatApplies) {
    // The rows follow the order of the checks. In the fifth, 18 + 1 is one short of 20 and the
    // alternative 109 is taken as well, yet the missing points are what the player is told.
    const struct {
        const char* levels;
        int32_t node, freePoints;
        std::string_view refusal;
    } cases[] = {
        {"", 110, 0, "Неизвестный навык"},
        {"101:25", 101, 0, "Навык уже на максимуме"},
        {"", 104, 0, "Недостаточно очков навыков"},
        {"101:1", 104, 1, "Сначала нужен навык «Перезарядка»"},
        {"101:18;109:1", 108, 1, "Нужно вложить 20 очков в ветку"},
        {"101:20;109:1", 108, 1, "Сначала сбросьте альтернативный навык боеприпасов"},
        {"101:20;108:1", 109, 1, "Сначала сбросьте альтернативный навык боеприпасов"},
        {"201:20;109:1", 208, 1, ""},
        {"101:19;102:1", 104, 1, ""},
    };
    // One string serves all rows, so an allowed upgrade after a refused one passes only if
    // CanUpgrade clears the reason.
    std::string reason;
    for (const auto& [levels, node, freePoints, refusal] : cases) {
        EXPECT_EQ(SkillCatalog::CanUpgrade(SkillCatalog::ParseLevels(levels), node, freePoints, reason),
                  refusal.empty());
        EXPECT_EQ(reason, refusal) << levels;
    }
}

TEST(SkillCatalog, DescribesANode) {
    EXPECT_EQ(SkillCatalog::Nodes().size(), 45u);
    EXPECT_EQ(SkillCatalog::Describe(SkillCatalog::GetNode(101)), "+1% урона пулемёта за ур.\nНа 25 ур.: +25% урона");
    // A node without a description of its own gets one built from its stat, amount and weapon
    // class; a Mark has no amount to show and falls back to its name.
    SkillNode bare{.Name = "Метка", .Stat = SkillStat::WeaponDamage, .PerLevel = 2, .WeaponCat = "пп"};
    EXPECT_EQ(SkillCatalog::Describe(&bare), "+2 урона (пп) за уровень");
    bare.Stat = SkillStat::Mark;
    EXPECT_EQ(SkillCatalog::Describe(&bare), "Метка");
}

TEST(SkillCatalog, ClassesWeaponsById) {
    for (const auto& [id, word] : {std::pair{73, "автомат"}, {113, "автомат"}, {357, "пп"}, {114, ""}, {303, ""}}) {
        EXPECT_EQ(SkillCatalog::WeaponClassForId(id), word) << id;
    }
}

}  // namespace
}  // namespace cinder
