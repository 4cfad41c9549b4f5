#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/math.h"
#include "engine/assets/asset.h"
#include "engine/render/draw_list.h"
#include "engine/render/painter.h"
#include "engine/render/resources/texture.h"
#include "engine/render/still_grid.h"

namespace cinder {

/// Where the still world's tiles' pictures lie: side by side on a few shared pages, so that the tiles in view are drawn
/// in as few calls as there are pages among them, mostly one. A tile is drawn on a canvas of its size, at its lower
/// left corner, and then copied to its place on its page: a page that a frame reads is then never one that the device
/// may still be drawing into, which a software renderer would otherwise finish first. Each page also knows which cells
/// of each picture on it are wholly opaque, which are drawn without blending.
class StillPages {
public:
    /// The side of a page, in tiles: one page holds what a full HD view shows and its margins.
    static constexpr int kPageTiles = 8;
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    /// Where a tile's picture lies: a page, and the place on it, counted along its rows.
    struct Slot {
        uint32_t page = kNoSlot;
        uint32_t place = 0;

        bool IsEmpty() const { return page == kNoSlot; }
        bool operator==(const Slot&) const = default;
    };
    struct Page {
        Asset<Texture> texture;
        /// Which renderer each pixel shows of those that the tiles name, made once a tile that names any lies on the
        /// page.
        Asset<Texture> ids;
        std::vector<bool> taken = std::vector<bool>(kPageTiles * kPageTiles);
        /// For each place, the cells of its picture that are wholly opaque, which are drawn without blending.
        std::vector<StillGrid::Cells> opaque = std::vector<StillGrid::Cells>(kPageTiles * kPageTiles);
        int used = 0;
    };

    /// A free place on the first page that has one, which the tiles in view then most likely share.
    Slot Take();
    /// Gives a place back, with rows drawn for it that still wait on the canvas; a page that no tile uses goes.
    void Release(const Slot& slot);
    /// The pixels of a page that `slot` covers.
    static PixelBox AreaOf(const Slot& slot);
    const Page& PageOf(const Slot& slot) const { return _pages[slot.page]; }
    /// How many pages hold tiles' pictures now.
    size_t Count() const;

    /// Where a tile is drawn before it is copied to its page, and where which renderer each of its pixels shows is.
    Texture& Canvas();
    Texture& IdCanvas();
    /// Leaves `area` of the canvases, rows of a tile whose picture lies at `slot`, for `PlaceRowsDrawn`; with `ids`,
    /// the canvas of which renderer each pixel shows goes to the page too.
    void HoldRowsDrawn(const Slot& slot, const PixelBox& area, bool ids) { _rowsDrawn = RowsDrawn{slot, area, ids}; }
    /// Puts the rows left on the canvas in their place on their page, and notes which of their cells are opaque.
    void PlaceRowsDrawn();

    /// Draws the box of cells of the tile `key`, whose picture lies at `slot`, in pixels of a target on which the
    /// grid's origin falls at `origin`.
    static void DrawCells(Painter& painter, Vec2i origin, StillGrid::TileKey key, const Slot& slot,
                          const struct Paint& paint, const StillGrid::CellBox& box);

private:
    /// A page that no tile uses is given back, and leaves its place in this list empty.
    std::vector<Page> _pages;
    Asset<Texture> _canvas;
    Asset<Texture> _idCanvas;
    /// Rows of a tile drawn on the canvas and not yet copied to their page: under a limit of redraws they wait for the
    /// start of the next frame, by when the device has finished drawing them, and copying them no longer waits for it.
    struct RowsDrawn {
        Slot slot;
        PixelBox area;
        /// Whether the canvas of which renderer each pixel shows goes to the page too.
        bool ids = false;
    };
    std::optional<RowsDrawn> _rowsDrawn;
};

}  // namespace cinder
