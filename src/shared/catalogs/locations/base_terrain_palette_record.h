#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "shared/catalogs/translations.h"

namespace cinder {

/// One of the map editor's grounds. Its name is also the terrain's name in maps and in the ground covers of a base.
struct TerrainGround {
    std::string name;
    std::string sprite;
    Color tint = colors::kWhite;
    /// `name` in other languages, for the editor's brushes.
    Translations nameTranslations;

    static void Fields(auto& field, auto& self) {
        field("name", self.name);
        field("sprite", self.sprite);
        field("tint", self.tint);
        field("nameTranslations", self.nameTranslations);
    }
};

/// What the ground covers of a base are drawn with, as the baker writes it from the map editor's catalog: its grounds,
/// the art of water and of the stone shore.
struct BaseTerrainPaletteRecord {
    static constexpr std::string_view ResourcePath = "Редактор карт/Покрытия базы";

    std::vector<TerrainGround> grounds;
    /// Keys of sprites; an empty water sprite means a generated one, an empty shore sprite no shore.
    std::string waterSprite;
    std::string shoreSprite;
    /// The vertical part of the shore sprite used, as fractions from bottom to top.
    Vec2 shoreBand{0, 1};

    static void Fields(auto& field, auto& self) {
        field("grounds", self.grounds);
        field("waterSprite", self.waterSprite);
        field("shoreSprite", self.shoreSprite);
        field("shoreBand", self.shoreBand);
    }
};

}  // namespace cinder
