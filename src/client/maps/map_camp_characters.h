#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "engine/assets/asset.h"

namespace cinder {

class NPC_Kvest;
class Sprite;

/// The peaceful characters who live in each camp, as the world map lists them: those standing in the scene when the
/// player is there, else those of the catalog "FieldAtlas/CampCharacters".
namespace MapCampCharacters {

struct Character {
    std::string name;
    Asset<Sprite> icon;
    Color color = colors::kWhite;
};

struct Definition {
    int scene = 0;
    std::string characterId;
    /// The key of the character's template.
    std::string prefab;
    /// In Russian, as the server sends it.
    std::string name;

    static void Fields(auto& field, auto& self) {
        field("scene", self.scene);
        field("characterId", self.characterId);
        field("prefab", self.prefab);
        field("name", self.name);
    }
};

std::vector<Character> ForScene(int32_t sceneId);
/// Its name in the player's language, and the sprite of its head as its icon.
Character Describe(const NPC_Kvest& npc, std::string_view serverName);

}  // namespace MapCampCharacters

}  // namespace cinder
