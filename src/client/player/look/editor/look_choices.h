#pragma once

#include <string>
#include <vector>

#include "base/color.h"
#include "engine/assets/asset.h"
#include "shared/catalogs/characters/character_look.h"

namespace cinder {

class Sprite;

/// In the order of the panel's tab buttons. Those from `Hat` on are for clothes.
enum class LookTab { Sex, Skin, Eyes, Brows, Nose, Mouth, Hair, Beard, HairColor, Hat, Torso, Legs, Boots };

inline constexpr int kLookTabCount = 13;

/// One tile of the appearance window.
struct LookChoice {
    std::string caption;
    Asset<Sprite> icon;
    Color tint = colors::kWhite;
    bool selected = false;
    CharacterLook result;  ///< The look once this is chosen.
};

struct LookChoices {
    /// What a tab offers to someone who has this look. `bareTorso` is the torso of the player's template, which the
    /// male tile shows.
    static LookChoices For(LookTab tab, const CharacterLook& look, const Asset<Sprite>& bareTorso);

    std::string hint;
    std::vector<LookChoice> tiles;
};

}  // namespace cinder
