/*
 * Feeds skill strings to SkillsClientCache and reads back what they add to a weapon's damage, fire
 * rate, reload and suppression. Set takes `id:level` pairs joined by semicolons, and the getters
 * answer from the levels it stored, so each group of checks depends on the Set before it.
 * Adrenaline comes another way, as a notification text, and wears off by the game time that RunFor
 * moves on.
 */
#include "client/progression/skills/skills_client_cache.h"

#include <gtest/gtest.h>

#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

class SkillBonuses : public EngineTest {};

constexpr std::string_view kMachineGun = "пулемет";
constexpr std::string_view kSniperRifle = "снайперка";

TEST_F(SkillBonuses, BonusesFollowTheWeaponsClassAndRoundHalvesToEven) {
    // 101 adds 1 % of a machine gun's damage a level, 106 armour to any weapon, 204 a rifle's fire rate.
    SkillsClientCache::Set("101:5;106:4;204:10;999:3;abc");
    // 999 names no known skill and `abc` is not a pair, so both are dropped and 101, 106 and 204
    // remain.
    EXPECT_EQ(SkillsClientCache::Levels().size(), 3u);
    EXPECT_EQ(SkillsClientCache::WeaponBonus(0, kMachineGun, SkillStat::WeaponDamage), 5);
    EXPECT_EQ(SkillsClientCache::WeaponBonus(0, kSniperRifle, SkillStat::WeaponDamage), 0);
    EXPECT_EQ(SkillsClientCache::WeaponBonus(0, "", SkillStat::WeaponDamage), 0);  // A weapon of no class.
    EXPECT_EQ(SkillsClientCache::WeaponBonus(0, kMachineGun, SkillStat::Armor), 0);
    EXPECT_EQ(SkillsClientCache::PercentBonusInt(50, 0, kMachineGun, SkillStat::WeaponDamage), 2);  // 2.5
    EXPECT_EQ(SkillsClientCache::PercentBonusInt(70, 0, kMachineGun, SkillStat::WeaponDamage), 4);  // 3.5
    EXPECT_EQ(SkillsClientCache::PercentBonusInt(90, 0, kMachineGun, SkillStat::WeaponDamage), 4);  // 4.5
    EXPECT_EQ(SkillsClientCache::WeaponBonusInt(0, kMachineGun, SkillStat::WeaponDamage), 5);
    // Ten levels of 204 at 1 % each make 1 + 10 × 0.01.
    EXPECT_FLOAT_EQ(SkillsClientCache::FireRateMultiplier(0, kSniperRifle), 1.1f);

    // 102 adds 1.2 a level: 2.4 and 3.6, and 0.8 a level of 105 to 2.4 and 4.
    SkillsClientCache::Set("102:2;105:5");
    EXPECT_EQ(SkillsClientCache::WeaponBonusInt(0, kMachineGun, SkillStat::Reload), 2);
    EXPECT_EQ(SkillsClientCache::WeaponBonusInt(0, kMachineGun, SkillStat::Suppress), 4);
}

TEST_F(SkillBonuses, AnAdrenalineNoticeSpeedsFireForItsGameSecondsAndIsNeverShown) {
    SkillsClientCache::Set("");
    const struct {
        std::string_view text;
        bool taken;
        float multiplier;
    } notices[] = {
        {"Привет", false, 1},
        {"__SKILL_ADRENALINE__:20", true, 1},
        {"__SKILL_ADRENALINE__:x:5", true, 1},
        {"__skill_adrenaline__:20:5", false, 1},
        {"__SKILL_ADRENALINE__:20:5", true, 1.2f},
    };
    // The notices share one cache, so the one that starts the effect stands last; placed earlier,
    // its 1.2 would spill into the rows after it.
    for (const auto& notice : notices) {
        EXPECT_EQ(SkillsClientCache::TryHandleNotification(notice.text), notice.taken) << notice.text;
        EXPECT_FLOAT_EQ(SkillsClientCache::FireRateMultiplier(0, kSniperRifle), notice.multiplier) << notice.text;
    }
    RunFor(4.9s);
    EXPECT_FLOAT_EQ(SkillsClientCache::FireRateMultiplier(0, kSniperRifle), 1.2f);
    // 4.9 s and 0.2 s make 5.1 s, just past the 5 s the notice gave.
    RunFor(0.2s);
    EXPECT_FLOAT_EQ(SkillsClientCache::FireRateMultiplier(0, kSniperRifle), 1);
}

}  // namespace
}  // namespace cinder
