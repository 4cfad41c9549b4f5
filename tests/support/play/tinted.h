#pragma once

#include <cstdint>

#include "engine/assets/pack/bitmap.h"
#include "engine/render/resources/sprite.h"
#include "engine/ui/graphics/image.h"

namespace cinder {

/// Whether every pixel that `image` draws is a grey, so that the theme role that colours it gives it that colour: a
/// coloured picture under a role's tint comes out dark, and under a dark role all but black.
inline bool TakesItsRolesColour(const Image& image) {
    if (!image.GetSprite()) return false;
    const Bitmap pixels = image.GetSprite()->ToBitmap();
    bool draws = false;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const uint8_t* pixel = pixels.At(x, y);
            if (pixel[3] == 0) continue;
            draws = true;
            if (pixel[0] != pixel[1] || pixel[1] != pixel[2]) return false;
        }
    }
    return draws;
}

}  // namespace cinder
