// The state that only the owner of a character sees.

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shared/protocol/message_codec.h"

namespace cinder {

/// Asks for `OwnerCoreSnapshotMsg`.
struct LocalPlayerStatsRequestMsg {
    // The id is the whole message: there is no field and so no Layout, and the id is named after
    // the core state it asks for, not after this type.
    static constexpr auto kId = MessageId::OwnerCoreRequest;
};

// Money is also a member of OwnerCoreState; this record lets it travel without the other 64 fields
// of that state.
struct OwnerMoneyDeltaMsg {
    static constexpr auto kId = MessageId::OwnerMoneyDelta;

    int32_t money = 0;

    static void Layout(auto& wire, auto& self) { wire(self.money); }
};

/// Health ("healch") is fractional here, unlike in `OwnerCoreState`.
struct OwnerVitalsDeltaMsg {
    static constexpr auto kId = MessageId::OwnerVitalsDelta;

    // Health, its maximum and its regeneration are floats here but int32_t in OwnerCoreState, so
    // copying them over drops the fraction: 99.5 becomes 99. Armour is int32_t in both.
    float healch = 0;
    float maxHealth = 0;
    float regen_healch = 0;
    int32_t armore = 0;

    static void Layout(auto& wire, auto& self) { wire(self.healch, self.maxHealth, self.regen_healch, self.armore); }
};

// The four values belong together, because experience counts only within the current level: after
// a level-up, a new level beside the old experience would show the wrong progress.
struct OwnerProgressDeltaMsg {
    static constexpr auto kId = MessageId::OwnerProgressDelta;

    int32_t level = 0;
    int32_t experience = 0;
    int32_t maxExperience = 0;
    int32_t skillPoints = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.level, self.experience, self.maxExperience, self.skillPoints);
    }
};

// Covers the six basic skills only. The clan skills and the tiered skills appear just in
// OwnerCoreState, so a change in one of those cannot be told with this record.
struct OwnerSkillsDeltaMsg {
    static constexpr auto kId = MessageId::OwnerSkillsDelta;

    int32_t healthSkill = 0;
    int32_t damageSkill = 0;
    int32_t regenSkill = 0;
    int32_t agilitySkill = 0;
    int32_t merchantSkill = 0;
    int32_t tricksterSkill = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.healthSkill, self.damageSkill, self.regenSkill, self.agilitySkill, self.merchantSkill,
             self.tricksterSkill);
    }
};

// None of these three fields is in OwnerCoreState, so a core snapshot cannot stand in for this
// record.
struct OwnerMetaDeltaMsg {
    static constexpr auto kId = MessageId::OwnerMetaDelta;

    int32_t matchIdPlayer = 0;
    int32_t idScene = 0;
    std::string locationKey;

    static void Layout(auto& wire, auto& self) { wire(self.matchIdPlayer, self.idScene, self.locationKey); }
};

struct OwnerAppearanceDeltaMsg {
    static constexpr auto kId = MessageId::OwnerAppearanceDelta;

    // The names from head to wepon_2 are not in OwnerCoreState either; the transport, companion
    // and slot_fast names are in both.
    std::string head;
    std::string body;
    std::string legs;
    std::string boots;
    std::string wepon;
    std::string wepon_2;
    std::string transportSlot;
    std::string companionSlot;
    std::string slot_fast;
    std::string slot_fast_2;
    std::string slot_fast_3;
    std::string slot_fast_4;

    // All twelve names are sent every time, with no mark for one that did not change. As plain
    // strings they cannot be missing either, so an unset name arrives as an empty one.
    static void Layout(auto& wire, auto& self) {
        wire(self.head, self.body, self.legs, self.boots, self.wepon, self.wepon_2, self.transportSlot,
             self.companionSlot, self.slot_fast, self.slot_fast_2, self.slot_fast_3, self.slot_fast_4);
    }
};

/// The owner's character as the account holds it.
struct OwnerCoreState {
    int32_t connectionId = 0;
    // The optional texts in this record can be missing as well as empty, so check for a value
    // before reading one.
    std::optional<std::string> login;  ///< The character's name.
    int32_t playerAdministrator = 0;   ///< 0 for a normal player.
    int32_t level = 0;
    int32_t experience = 0;  ///< Collected in this level.
    int32_t maxExperience = 0;
    int32_t skillPoints = 0;
    int32_t healch = 0;  ///< Health.
    int32_t maxHealth = 0;
    int32_t regen_healch = 0;
    int32_t armore = 0;
    int32_t damage = 0;
    float speed = 0;
    float dist_atak = 0;  ///< Attack distance.
    int32_t money = 0;
    // From here to tricksterSkill are the same six fields, in the same order, as in
    // OwnerSkillsDeltaMsg.
    int32_t healthSkill = 0;
    int32_t damageSkill = 0;
    int32_t regenSkill = 0;
    int32_t agilitySkill = 0;
    int32_t merchantSkill = 0;
    int32_t tricksterSkill = 0;
    int32_t clanHealthSkill = 0;
    int32_t clanDamageSkill = 0;
    int32_t clanRegenSkill = 0;
    // The tiered skills form a regular grid: three branches (tank, damage, support) with two tiers
    // of four skills each, 3 x 2 x 4 = 24 fields. A branch lists its whole first tier before its
    // second, and Layout follows the same order.
    int32_t tankHealthTier1Skill = 0;
    int32_t tankRegenTier1Skill = 0;
    int32_t tankArmorTier1Skill = 0;
    int32_t tankReflectTier1Skill = 0;
    int32_t tankHealthTier2Skill = 0;
    int32_t tankRegenTier2Skill = 0;
    int32_t tankArmorTier2Skill = 0;
    int32_t tankReflectTier2Skill = 0;
    int32_t damagePowerTier1Skill = 0;
    int32_t damageAccuracyTier1Skill = 0;
    int32_t damageReloadTier1Skill = 0;
    int32_t damageMultiTargetTier1Skill = 0;
    int32_t damagePowerTier2Skill = 0;
    int32_t damageAccuracyTier2Skill = 0;
    int32_t damageReloadTier2Skill = 0;
    int32_t damageMultiTargetTier2Skill = 0;
    int32_t supportDodgeTier1Skill = 0;
    int32_t supportSpeedTier1Skill = 0;
    int32_t supportInteractionTier1Skill = 0;
    int32_t supportTradeTier1Skill = 0;
    int32_t supportDodgeTier2Skill = 0;
    int32_t supportSpeedTier2Skill = 0;
    int32_t supportInteractionTier2Skill = 0;
    int32_t supportTradeTier2Skill = 0;
    // A float holds each whole second exactly up to 16,777,216, about 194 days of play.
    float time_game = 0;  ///< Seconds played.
    int32_t day_play = 0;
    std::optional<std::string> data_nagrad;  ///< The date of the last daily reward.
    int32_t defenseParticipationTicketsUsedToday = 0;
    std::optional<std::string> defenseParticipationTicketsDate;
    int32_t defenseUnlockedFloor = 0;
    std::optional<std::string> clan_name;
    bool captureModeAvailableNow = false;
    // An int32_t, not a flag, so test it against 0 and not against 1.
    int32_t Education1 = 0;             ///< Not 0 once the tutorial is done.
    // Having a value is not yet a sign of VIP, since a blank text also means none.
    std::optional<std::string> vipEnd;  ///< A date and time; missing or blank without VIP.
    std::optional<std::string> server_now;
    // Optional here, plain strings in OwnerAppearanceDeltaMsg: a name copied from a delta has a
    // value even when the text is empty. Code that looks for an empty slot should accept both
    // forms.
    std::optional<std::string> slot_fast;
    std::optional<std::string> slot_fast_2;
    std::optional<std::string> slot_fast_3;
    std::optional<std::string> slot_fast_4;
    // Stands after the slot_fast names here but before them in OwnerAppearanceDeltaMsg, so the two
    // orders must not be mixed up.
    std::optional<std::string> transportSlot;
    std::optional<std::string> companionSlot;

    static void Layout(auto& wire, auto& self) {
        // All 65 members are listed once, in the order of their declaration, so the two lists can
        // be checked side by side. Nothing on the wire names a field: one left out or added on one
        // side only shifts the meaning of every value after it.
        wire(self.connectionId, self.login, self.playerAdministrator, self.level, self.experience, self.maxExperience,
             self.skillPoints, self.healch, self.maxHealth, self.regen_healch, self.armore, self.damage, self.speed,
             self.dist_atak, self.money, self.healthSkill, self.damageSkill, self.regenSkill, self.agilitySkill,
             self.merchantSkill, self.tricksterSkill, self.clanHealthSkill, self.clanDamageSkill, self.clanRegenSkill,
             self.tankHealthTier1Skill, self.tankRegenTier1Skill, self.tankArmorTier1Skill, self.tankReflectTier1Skill,
             self.tankHealthTier2Skill, self.tankRegenTier2Skill, self.tankArmorTier2Skill, self.tankReflectTier2Skill,
             self.damagePowerTier1Skill, self.damageAccuracyTier1Skill, self.damageReloadTier1Skill,
             self.damageMultiTargetTier1Skill, self.damagePowerTier2Skill, self.damageAccuracyTier2Skill,
             self.damageReloadTier2Skill, self.damageMultiTargetTier2Skill, self.supportDodgeTier1Skill,
             self.supportSpeedTier1Skill, self.supportInteractionTier1Skill, self.supportTradeTier1Skill,
             self.supportDodgeTier2Skill, self.supportSpeedTier2Skill, self.supportInteractionTier2Skill,
             self.supportTradeTier2Skill, self.time_game, self.day_play, self.data_nagrad,
             self.defenseParticipationTicketsUsedToday, self.defenseParticipationTicketsDate, self.defenseUnlockedFloor,
             self.clan_name, self.captureModeAvailableNow, self.Education1, self.vipEnd, self.server_now,
             self.slot_fast, self.slot_fast_2, self.slot_fast_3, self.slot_fast_4, self.transportSlot,
             self.companionSlot);
    }
};

struct OwnerCoreSnapshotMsg {
    static constexpr auto kId = MessageId::OwnerCoreSnapshot;

    OwnerCoreState state;

    static void Layout(auto& wire, auto& self) { wire(self.state); }
};

/// The owner's lifetime counters, starting with the kills of each kind of creature.
struct OwnerStatisticsState {
    // A new counter needs an entry in three places: this list, Fields and Layout.
    int32_t wolf = 0;
    int32_t bear = 0;
    int32_t topot = 0;
    int32_t ychoni = 0;
    int32_t sirena = 0;
    int32_t infected_wolf = 0;
    int32_t infected_bear = 0;
    int32_t zombie = 0;
    int32_t tureater = 0;
    int32_t hand_crank = 0;
    int32_t heavy_raft = 0;
    int32_t infectedSoldier = 0;
    int32_t patient = 0;
    int32_t rotcolossus = 0;
    int32_t necrossenta = 0;
    int32_t theRipper = 0;
    int32_t players_killed = 0;
    int32_t damage_received = 0;
    int32_t damage_done_player = 0;
    int32_t damage_done_nps = 0;
    int32_t Deatch = 0;  ///< Deaths.
    int32_t medications_used = 0;
    int32_t food_used = 0;
    int32_t used_consumables = 0;
    int32_t fires_used = 0;
    int32_t earned_from_sales = 0;
    int32_t currency_spent = 0;
    int32_t tasks_completed = 0;
    // A record, not a sum: matches of 300, 500 and 400 damage leave 500, so update it by
    // comparing, not by adding.
    int32_t maxDamagOborona = 0;  ///< The most damage dealt in one defense match.
    int32_t vip_bonus_exp = 0;
    int32_t vip_bonus_money = 0;
    int32_t vip_bonus_items = 0;

    /// Under the same names in the statistics document of the profile.
    static void Fields(auto& field, auto& self) {
        // The quoted names are keys of stored data, so they keep spellings such as ychoni and
        // Deatch. A member can be renamed freely if its key stays; a changed key would no longer
        // match the values saved under the old one.
        field("wolf", self.wolf);
        field("bear", self.bear);
        field("topot", self.topot);
        field("ychoni", self.ychoni);
        field("sirena", self.sirena);
        field("infected_wolf", self.infected_wolf);
        field("infected_bear", self.infected_bear);
        field("zombie", self.zombie);
        field("tureater", self.tureater);
        field("hand_crank", self.hand_crank);
        field("heavy_raft", self.heavy_raft);
        field("infectedSoldier", self.infectedSoldier);
        field("patient", self.patient);
        field("rotcolossus", self.rotcolossus);
        field("necrossenta", self.necrossenta);
        field("theRipper", self.theRipper);
        field("players_killed", self.players_killed);
        field("damage_received", self.damage_received);
        field("damage_done_player", self.damage_done_player);
        field("damage_done_nps", self.damage_done_nps);
        field("Deatch", self.Deatch);
        field("medications_used", self.medications_used);
        field("food_used", self.food_used);
        field("used_consumables", self.used_consumables);
        field("fires_used", self.fires_used);
        field("earned_from_sales", self.earned_from_sales);
        field("currency_spent", self.currency_spent);
        field("tasks_completed", self.tasks_completed);
        field("maxDamagOborona", self.maxDamagOborona);
        field("vip_bonus_exp", self.vip_bonus_exp);
        field("vip_bonus_money", self.vip_bonus_money);
        field("vip_bonus_items", self.vip_bonus_items);
    }

    static void Layout(auto& wire, auto& self) {
        // Goes by position, without the keys that Fields uses, so the order matters here. The 32
        // counters stand in the same order in both methods.
        wire(self.wolf, self.bear, self.topot, self.ychoni, self.sirena, self.infected_wolf, self.infected_bear,
             self.zombie, self.tureater, self.hand_crank, self.heavy_raft, self.infectedSoldier, self.patient,
             self.rotcolossus, self.necrossenta, self.theRipper, self.players_killed, self.damage_received,
             self.damage_done_player, self.damage_done_nps, self.Deatch, self.medications_used, self.food_used,
             self.used_consumables, self.fires_used, self.earned_from_sales, self.currency_spent, self.tasks_completed,
             self.maxDamagOborona, self.vip_bonus_exp, self.vip_bonus_money, self.vip_bonus_items);
    }
};

struct OwnerStatisticsSnapshotMsg {
    static constexpr auto kId = MessageId::OwnerStatisticsSnapshot;

    OwnerStatisticsState state;

    static void Layout(auto& wire, auto& self) { wire(self.state); }
};

/// A notice to show. Under `MessageId::NotificationRead` it is shown for longer.
struct NotificationMsg {
    static constexpr auto kId = MessageId::Notification;

    /// May instead hold a value after "__SKILL_ADRENALINE__:" or "__SPAWN_PROTECTION__:".
    std::optional<std::string> text;

    // Never sent:
    std::string title;
    // Both this and title are missing from Layout, so a decoded message has them at their
    // defaults, 0 and an empty text.
    int32_t type = 0;

    // The payload is the same under either id, so the receiver must keep the id to know how long
    // to show the text.
    static void Layout(auto& wire, auto& self) { wire(self.text); }
};

namespace MessageCodec {

// Bound to the functions that owner_state.cpp instantiates, so a codec missing there leaves its
// name here without a definition.
inline constexpr auto& UnpackLocalPlayerStatsRequest = Codec<LocalPlayerStatsRequestMsg>::Unpack;
inline constexpr auto& UnpackOwnerMoneyDelta = Codec<OwnerMoneyDeltaMsg>::Unpack;
inline constexpr auto& UnpackOwnerVitalsDelta = Codec<OwnerVitalsDeltaMsg>::Unpack;
inline constexpr auto& UnpackOwnerProgressDelta = Codec<OwnerProgressDeltaMsg>::Unpack;
inline constexpr auto& UnpackOwnerSkillsDelta = Codec<OwnerSkillsDeltaMsg>::Unpack;
inline constexpr auto& UnpackOwnerMetaDelta = Codec<OwnerMetaDeltaMsg>::Unpack;
inline constexpr auto& UnpackOwnerAppearanceDelta = Codec<OwnerAppearanceDeltaMsg>::Unpack;
inline constexpr auto& UnpackOwnerCoreSnapshot = Codec<OwnerCoreSnapshotMsg>::Unpack;
inline constexpr auto& UnpackOwnerStatisticsSnapshot = Codec<OwnerStatisticsSnapshotMsg>::Unpack;
inline constexpr auto& UnpackNotification = Codec<NotificationMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
