#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

/// The ranks within a clan, by the codes that travel to and from the server. Codes ignore case and surrounding spaces.
namespace cinder::ClanRanks {

/// From the highest down. The server cuts the vice-leader's code to ten characters.
inline constexpr std::array<std::string_view, 6> All = {"Leader",    "Vice_leade", "Officer",
                                                        "Recruiter", "Fighter",    "Player"};

/// The code as `All` spells it.
std::optional<std::string_view> Normalize(std::string_view code);
/// 6 for the leader down to 1, which an unknown code has too.
int32_t Level(std::string_view code);

bool IsLeader(std::string_view code);
bool CanInvite(std::string_view code);
/// Whether a member of rank `actor` may give a member of rank `target` the rank `newRank`.
bool CanAssign(std::string_view actor, std::string_view target, std::string_view newRank);

}  // namespace cinder::ClanRanks
