#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace cinder {

struct WorldBossSighting {
    bool isAlive = false;
    int32_t kind = 0;
    std::string locationName;
    int32_t secondsUntilSpawn = 0;  ///< As of now.
};

/// The facts about the player's character that the journal, the HUD and the events panel go by.
struct LocalCharacter {
    std::string nickName;
    std::string clanName;
    int32_t administratorLevel = 0;
    bool hasFinishedFirstTutorial = false;
    int32_t defenseTicketsRemaining = 0;
    bool captureModeAvailableNow = false;
    std::string lastRewardDate;  ///< Begins with "yyyy-MM-dd"; empty before the first daily reward.
    int32_t daysPlayed = 0;
    std::optional<WorldBossSighting> worldBoss;  ///< Nothing until the server has told.
    int32_t level = 0;
    float health = 0;
    float maxHealth = 0;
    /// The game server's, from the login.
    int32_t serverVersion = 0;
    /// The level band of the server's channel, as the network labels show it; empty when it has none.
    std::string channelRange;
    /// How far the server's clock is from the device's, as the network labels show it; empty while not known.
    std::string serverClockDifference;
};

/// What the journal, the HUD, the administrator panel, demos and error reports ask of the player registry. The default
/// holds while there is none.
struct LocalCharacterOutlet {
    virtual ~LocalCharacterOutlet() = default;
    virtual std::optional<LocalCharacter> Character() const { return std::nullopt; }
};

}  // namespace cinder
