#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/sprite.h"

namespace cinder {

/// What the ground covers of a base are drawn with: the map editor's grounds by name, the art of water and of the stone
/// shore, and the material of them all, which draws its main texture times the vertex colour.
struct BaseTerrainPalette {
    static constexpr std::string_view ResourcePath = "Редактор карт/Покрытия базы";

    /// One of the map editor's grounds.
    struct Ground {
        std::string name;
        std::string sprite;
        Color tint = colors::kWhite;

        static void Fields(auto& field, auto& self) {
            field("name", self.name);
            field("sprite", self.sprite);
            field("tint", self.tint);
        }
    };

    std::vector<Ground> grounds;
    /// Keys of sprites; an empty water sprite means a generated one, an empty shore sprite no shore.
    std::string waterSprite;
    std::string shoreSprite;
    /// The vertical part of the shore sprite used, as fractions from bottom to top.
    Vec2 shoreBand{0, 1};
    Asset<Material> lineMaterial;

    static void Fields(auto& field, auto& self) {
        field("grounds", self.grounds);
        field("waterSprite", self.waterSprite);
        field("shoreSprite", self.shoreSprite);
        field("shoreBand", self.shoreBand);
    }

    /// The palette of the built-in resources, read once; none when it cannot be read.
    static const BaseTerrainPalette* Load();
};

}  // namespace cinder
