#pragma once

#include "engine/render/resources/material.h"
#include "engine/render/resources/sprite.h"
#include "shared/catalogs/locations/base_terrain_palette_record.h"

namespace cinder {

/// The palette of a base's ground covers as the game draws it: the baked record, and the material of them all, which
/// draws its main texture times the vertex colour.
struct BaseTerrainPalette : BaseTerrainPaletteRecord {
    Asset<Material> lineMaterial;

    /// The palette of the built-in resources, read once; none when it cannot be read.
    static const BaseTerrainPalette* Load();
};

}  // namespace cinder
