#pragma once

#include <cstdint>
#include <string_view>

namespace cinder::standin {

class Peer;
class StandIn;
struct Character;

/// A character's experience in his level and his unspent skill points; his level is the character's own.
struct Progress {
    static constexpr std::string_view kSavedAs = "progress";
    int32_t experience = 0;
    int32_t skillPoints = 0;

    static void Fields(auto& field, auto& self) {
        field("experience", self.experience);
        field("skillPoints", self.skillPoints);
    }
};

/// The experience that fills the bar of a level: 100 for each level, so the first takes 100 and the tenth 1000.
int32_t ExperienceOfLevel(int32_t level);
/// Adds experience to a player's character and tells him; each full bar takes him up a level, with a skill point, and
/// tells his scene his new level. The dead gain nothing.
void GainExperience(StandIn& server, Peer& player, int32_t amount);
/// A death costs the player a twentieth of the experience in his bar, as his death panel tells him.
void LoseExperienceOnDeath(Peer& player);
/// Fills the rest of the player's bar, which takes him up a level.
void GainLevel(StandIn& server, Peer& player);
/// Takes the player down a level, to the start of its bar; never below the first.
void LoseLevel(StandIn& server, Peer& player);

}  // namespace cinder::standin
