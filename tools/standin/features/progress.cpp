// Experience and levels: what a kill brings the killer, and the level that a full bar brings him, told to him and to
// everybody who sees his plate. The curve of levels is the stand-in's own.

#include "tools/standin/features/progress.h"

#include <algorithm>
#include <string>

#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "tools/standin/features/character_settings.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/public_info.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int32_t kExperiencePerLevel = 100;
constexpr int32_t kSkillPointsPerLevel = 1;
constexpr float kLostAtDeath = 0.05f;
/// The colour of the number that rises over a player who gains experience.
constexpr uint8_t kGainColour[] = {120, 200, 255, 255};

void SendProgress(Peer& player) {
    Character& character = *player.character;
    const Progress& progress = character.State<Progress>();
    player.Send(OwnerProgressDeltaMsg{.level = character.level,
                                      .experience = progress.experience,
                                      .maxExperience = ExperienceOfLevel(character.level),
                                      .skillPoints = progress.skillPoints});
}

}  // namespace

int32_t ExperienceOfLevel(int32_t level) {
    return kExperiencePerLevel * std::max(level, 1);
}

namespace {

void AddExperience(StandIn& server, Peer& player, int32_t amount) {
    if (amount <= 0 || !player.character) return;
    Character& character = *player.character;
    Progress& progress = character.State<Progress>();
    const int32_t wasLevel = character.level;
    progress.experience += amount;
    while (progress.experience >= ExperienceOfLevel(character.level)) {
        progress.experience -= ExperienceOfLevel(character.level);
        ++character.level;
        progress.skillPoints += kSkillPointsPerLevel;
    }
    const std::string gained = std::to_string(amount);
    player.Send(PlayerFloatTextMsg{.targetClientId = player.Id(),
                                   .text = "+" + gained + std::string(InLanguageOf(character, " опыта", " XP")),
                                   .r = kGainColour[0],
                                   .g = kGainColour[1],
                                   .b = kGainColour[2],
                                   .a = kGainColour[3]});
    SendProgress(player);
    if (character.level == wasLevel) return;
    player.Tell("Новый уровень: " + std::to_string(character.level));
    TellPublicInfo(server, player);
}

}  // namespace

void GainExperience(StandIn& server, Peer& player, int32_t amount) {
    // The dead earn nothing until they respawn, whatever their companion kills beside the body: a client that comes
    // back meanwhile counts the loss its death panel tells from the bar it is sent.
    if (player.character && IsDead(player)) return;
    AddExperience(server, player, amount);
}

void LoseExperienceOnDeath(Peer& player) {
    if (!player.character) return;
    Progress& progress = player.character->State<Progress>();
    // In single precision and cut to a whole number, as the death panel works it out from the bar it shows.
    const auto lost = static_cast<int32_t>(static_cast<float>(progress.experience) * kLostAtDeath);
    if (lost < 1) return;
    progress.experience -= lost;
    SendProgress(player);
}

void GainLevel(StandIn& server, Peer& player) {
    if (!player.character) return;
    AddExperience(server, player,
                  ExperienceOfLevel(player.character->level) - player.character->State<Progress>().experience);
}

void LoseLevel(StandIn& server, Peer& player) {
    if (!player.character) return;
    Character& character = *player.character;
    Progress& progress = character.State<Progress>();
    const int32_t wasLevel = character.level;
    character.level = std::max(character.level - 1, 1);
    progress.experience = 0;
    progress.skillPoints = std::max(progress.skillPoints - (wasLevel - character.level) * kSkillPointsPerLevel, 0);
    SendProgress(player);
    if (character.level != wasLevel) TellPublicInfo(server, player);
}

}  // namespace cinder::standin
