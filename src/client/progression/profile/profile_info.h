#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The profile as the server sends it, as JSON within `PlayerInfoResponse`. The keys are the server's; absent ones stay
// empty, zero or false.

namespace cinder {

/// The shown player, with the skill levels that count towards his power. `level` comes as a text.
struct UserInfo {
    std::string login;  ///< Empty when there is no such profile.
    std::string level;
    std::string registration_date;
    double time_game = 0;  ///< Seconds played.
    std::string clan;
    std::string description;
    /// The 30 older skill levels, in the server's order.
    std::array<int32_t, 30> skills{};
    std::string skill_nodes;  ///< The manual skill tree's levels.

    static void Fields(auto& field, auto& self);
};

struct ClanSkillsInfo {
    int32_t health_clan_navok = 0;
    int32_t damage_clan_navok = 0;
    int32_t regeneration_clan_navok = 0;

    static void Fields(auto& field, auto& self) {
        field("health_clan_navok", self.health_clan_navok);
        field("damage_clan_navok", self.damage_clan_navok);
        field("regeneration_clan_navok", self.regeneration_clan_navok);
    }
};

struct ProfilePinInfo {
    std::string id;
    int64_t value = 0;

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("value", self.value);
    }
};

/// What the profile reads of an equipped item.
struct ProfileAmmunition {
    int32_t slotId = 0;
    std::string itemname;
    int32_t upgradeLevel = 0;

    static void Fields(auto& field, auto& self) {
        field("slotId", self.slotId);
        field("itemname", self.itemname);
        field("upgradeLevel", self.upgradeLevel);
    }
};

struct PlayerInfo {
    std::optional<UserInfo> user;
    std::optional<ProfilePinInfo> pinned;  ///< Only where `pins` is absent or empty.
    std::vector<ProfilePinInfo> pins;
    std::vector<ProfileAmmunition> ammunition;
    std::optional<ClanSkillsInfo> clan_skills;
    bool friends = false;
    bool can_invite_to_clan = false;
    bool can_kick_from_clan = false;
    bool can_change_clan_rank = false;
    std::string my_clan_rank;
    std::string target_clan_rank;
    bool blocked_by_me = false;
    bool blocked_me = false;

    static void Fields(auto& field, auto& self) {
        field("user", self.user);
        field("pinned", self.pinned);
        field("pins", self.pins);
        field("ammunition", self.ammunition);
        field("clan_skills", self.clan_skills);
        field("friends", self.friends);
        field("can_invite_to_clan", self.can_invite_to_clan);
        field("can_kick_from_clan", self.can_kick_from_clan);
        field("can_change_clan_rank", self.can_change_clan_rank);
        field("my_clan_rank", self.my_clan_rank);
        field("target_clan_rank", self.target_clan_rank);
        field("blocked_by_me", self.blocked_by_me);
        field("blocked_me", self.blocked_me);
    }
};

/// The keys of the 30 older skill levels, in the order that the power adds them.
inline constexpr std::array<std::string_view, 30> kProfileSkillKeys{
    "navok_healch",
    "navok_damag",
    "navok_regen",
    "navok_resvost",
    "navok_merchant",
    "navok_trickster",
    "tank_skill_health_1",
    "tank_skill_regen_1",
    "tank_skill_armor_1",
    "tank_skill_reflect_1",
    "tank_skill_health_2",
    "tank_skill_regen_2",
    "tank_skill_armor_2",
    "tank_skill_reflect_2",
    "damage_skill_power_1",
    "damage_skill_accuracy_1",
    "damage_skill_reload_1",
    "damage_skill_multi_1",
    "damage_skill_power_2",
    "damage_skill_accuracy_2",
    "damage_skill_reload_2",
    "damage_skill_multi_2",
    "support_skill_dodge_1",
    "support_skill_speed_1",
    "support_skill_interaction_1",
    "support_skill_trade_1",
    "support_skill_dodge_2",
    "support_skill_speed_2",
    "support_skill_interaction_2",
    "support_skill_trade_2",
};

void UserInfo::Fields(auto& field, auto& self) {
    field("login", self.login);
    field("level", self.level);
    field("registration_date", self.registration_date);
    field("time_game", self.time_game);
    field("clan", self.clan);
    field("description", self.description);
    for (size_t index = 0; index < kProfileSkillKeys.size(); ++index)
        field(kProfileSkillKeys[index], self.skills[index]);
    field("skill_nodes", self.skill_nodes);
}

namespace ProfileRules {

/// None for an empty text; an unreadable one says why in the log.
std::optional<PlayerInfo> ParseProfileInfo(std::string_view info);
/// The equipment read a second time, by the general reader; an unreadable text says why in the log and gives that of
/// the first reading.
std::vector<ProfileAmmunition> ReadAmmunition(std::string_view info, const PlayerInfo& firstReading);
/// The sum of the entries that are not negative.
int32_t SumNonNegative(std::span<const int32_t> values);
/// What the equipment, skills and clan skills add up to, never below 0. `itemPower` gives an item's own power by its
/// name, 0 for one the client does not know.
int32_t CalculateProfilePower(const std::optional<PlayerInfo>& info,
                              const std::function<int32_t(std::string_view)>& itemPower);
/// Whole hours and the minutes beyond them, of seconds played; the fraction of a second is dropped.
struct PlayTime {
    int64_t hours = 0;
    int64_t minutes = 0;
};
PlayTime SplitPlayTime(double seconds);

}  // namespace ProfileRules
}  // namespace cinder
