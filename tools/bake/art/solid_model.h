#pragma once

#include <vector>

#include "tools/bake/art/material.h"
#include "tools/bake/art/primitive.h"
#include "tools/bake/recipe/recipe_book.h"

namespace cinder::bake {

/// A model point on the screen, y down. The x axis runs to the lower right, y to the lower left and z up.
inline Vec2 Project(Vec3 point) {
    return {point.x - point.y, (point.x + point.y) / 2 - point.z};
}

/// The pieces that a `solid` recipe is made of.
struct SolidModel {
    static constexpr int kCut = -1;

    struct Piece {
        Primitive shape;
        int material = kCut;  ///< A cut is taken out of all the pieces before it.
        bool loose = false;   ///< Rubble, steps and the like, which are no part of the footprint.
    };

    static SolidModel Build(const Recipe& recipe, const RecipeBook& book);

    std::vector<Material> materials;
    std::vector<Piece> pieces;
    std::vector<Primitive> blocks;  ///< Where walking is blocked, if the recipe says.
};

}  // namespace cinder::bake
