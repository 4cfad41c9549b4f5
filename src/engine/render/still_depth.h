#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/math.h"
#include "engine/assets/asset.h"
#include "engine/render/painter.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader_properties.h"
#include "engine/render/resources/texture.h"
#include "engine/render/still_grid.h"
#include "engine/render/still_pages.h"

namespace cinder {

class Renderer;

/// The depth that the still world's tiles keep of the scenery in them that draws each of its pixels opaque or not at
/// all: a tile keeps a picture of which such renderer each of its pixels shows, by numbers given in rounds, and the
/// frame sets the target's depth from it, on the cells that anything else reaches, to that renderer's place in this
/// frame's order. What is drawn after the tiles is drawn at its own place against that depth, and so shows only where
/// no such renderer after it covers it, as if those had been drawn again over it.
class StillDepth {
public:
    /// The places in a painting's order that the depth can tell apart.
    static constexpr size_t kMostPlaces = (size_t{1} << 23) - 1;

    /// For a camera, for each renderer that the tiles name, by its number, its place in the order of its last
    /// painting counted from 1, or 0 where it was not in view; and the numbers so set.
    struct Places {
        Asset<Texture> places;
        std::unique_ptr<ShaderProperties> properties;
        std::vector<uint32_t> placed;
    };
    /// A tile in view whose picture names a renderer.
    struct NamingTile {
        StillGrid::TileKey key;
        StillPages::Slot slot;
    };

    /// The depth of what is drawn at a place in the order of a painting, counted from 0: whole steps of 2^-24, which
    /// the depth of a target keeps exactly.
    static float DepthOf(size_t place) { return static_cast<float>(place + 1) * 0x1p-24f; }

    /// Before any tile of a painting is drawn: begins a new round of numbers once the last has given half of its own,
    /// and tells whether one ended, which draws every tile again.
    bool BeginRoundIfDue();
    /// Draws on `painter`, where each of `named` is opaque, its number, which it is given when first asked for in this
    /// round; once all numbers of the round are given, the rest are not drawn until the next painting begins a new
    /// round.
    void DrawNames(Painter& painter, std::span<Renderer* const> named);
    /// Notes the place of each renderer that the tiles name among `sorted`, from `first` on, of those that
    /// `opaqueOrNothing` tells.
    void NotePlaces(Places& places, std::span<Renderer* const> sorted, size_t first,
                    const std::vector<bool>& opaqueOrNothing);
    /// Sets the depth from the pictures of the `tiles` of which renderer they show, on the cells in view that
    /// anything else reaches, once `NotePlaces` has noted their places: `firstLoose` holds for each cell, along its
    /// rows from `firstCell`, `cellsAcross` in a row, the first place of what else reaches it, or `kNoPlace`. Tells
    /// whether it set any.
    bool PaintDepth(Painter& painter, const Places& places, const StillPages& pages, Vec2i origin,
                    std::span<const NamingTile> tiles, std::span<const uint32_t> firstLoose, Vec2i firstCell,
                    int cellsAcross);

private:
    /// The numbers of renderers that the tiles name are given in rounds, each from 1, so that they stay few.
    static constexpr uint32_t kIdsInRound = 1u << 16;

    /// The number by which the tiles name `renderer`, from 1, given when first asked for in this round; 0 once all
    /// numbers of the round are given.
    uint32_t IdOf(Renderer& renderer);

    uint64_t _idRound = 0;
    uint32_t _lastId = 0;
    /// What draws a tile's picture of which renderer each of its pixels shows, and what sets the depth from it.
    Asset<Material> _naming;
    Asset<Material> _depth;
    /// The numbers whose places a painting notes, and the boxes of cells that it sets; kept so that a frame allocates
    /// nothing.
    std::vector<uint32_t> _placedNow;
    std::vector<bool> _placedAgain;
    std::vector<StillGrid::CellBox> _boxes;
};

}  // namespace cinder
