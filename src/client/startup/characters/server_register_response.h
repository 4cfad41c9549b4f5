#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/startup/connection/account_reply.h"

namespace cinder {

struct CharacterData;

/// The new character in the game server's answer to a creation request.
struct CharacterResponseData {
    int32_t player_id = 0;
    std::string name;
    int32_t level = 0;
    int32_t coins = 0;
    std::string scene;  ///< The location scene's id, as decimal text.
    /// What it wears from the first, when the server gives it a kit; a server that does not say dresses it in nothing.
    std::vector<AmmunitionsRaw> ammunitions;

    static void Fields(auto& field, auto& self) {
        field("player_id", self.player_id);
        field("name", self.name);
        field("level", self.level);
        field("coins", self.coins);
        field("scene", self.scene);
        field("ammunitions", self.ammunitions);
    }
};

/// The JSON text of `RegisterUserResponseMsg`.
struct ServerRegisterResponse {
    bool success = false;
    std::string message;
    std::optional<CharacterResponseData> character;

    static void Fields(auto& field, auto& self) {
        field("success", self.success);
        field("message", self.message);
        field("character", self.character);
    }
};

/// Stores a scene id given as text in `record.idScene`; a blank one changes nothing, and one that does not read
/// leaves 0.
void TryAssignSceneToCharacter(CharacterData& record, std::string_view sceneValue);

/// The record of a character that the server has just created: new, in what the server has put on it.
CharacterData NewCharacterRecord(const CharacterResponseData& created);

}  // namespace cinder
