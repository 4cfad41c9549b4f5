#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/math.h"
#include "base/rect.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/render/painter.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "engine/render/sorting/draw_order.h"
#include "engine/render/still_depth.h"
#include "engine/render/still_grid.h"
#include "engine/render/still_pages.h"
#include "engine/scene/layers.h"

namespace cinder {

class Camera;
class Renderer;

/// Pictures of the still world: for each camera, what its still renderers (`Renderer::SetStill`) draw, kept in square
/// tiles laid on its pixels in world space, so that a frame draws one picture for each tile in view instead of each of
/// them. A tile is drawn again when a still renderer in it comes, goes, moves or changes, or when `MarkStale` says so.
///
/// The picture is the same as drawing them one by one: the tiles stand only for the still renderers that come first in
/// the drawing order, before the first place (sorting layer and order) that anything else in view takes, and they are
/// drawn lit as the renderers would be, since lighting multiplies what lies on a pixel. Where nothing else in view
/// reaches a cell of a tile (`kCellSide`), the tile stands for every still renderer on that cell, wherever it comes in
/// the order: there the scenery that actors walk among is drawn once, and each frame only where something else is
/// (`DrawBeyondTiles`). Where only what comes later in the order reaches a cell, it holds every still renderer before
/// that place, as the shadows cast on the ground under a crowd that walks among the trees. What draws each of its
/// pixels opaque or not at all (`Renderer::DrawsOpaqueOrNothing`), as a wall does, the tiles hold on every cell, since
/// drawing it again over them leaves its own pixels as they were: the frame draws it again only on the cells where
/// something that they do not hold comes before it, and so not where it stands behind a figure. Where such a renderer
/// comes after the first place that anything else takes, the tiles also keep a picture of which of them each of their
/// pixels shows, and the frame sets the target's depth from it (`StillDepth`) on the cells that anything else reaches:
/// what is drawn after the tiles is drawn at its own place against that depth (`DrawBeyondTiles`). A camera that is
/// turned draws as if there were no tiles, and one that zooms lays new ones. The tiles' pictures lie side by side on a
/// few shared pages (`StillPages`), so that those in view are drawn in as few calls as there are pages among them,
/// mostly one, and one more for their cells that are opaque, which are drawn without blending.
class StillWorld {
public:
    static constexpr int kTileSide = StillGrid::kTileSide;
    static constexpr int kCellSide = StillGrid::kCellSide;
    /// How many frames a tile that could hold more than it does waits before it is drawn again to hold it, so that
    /// what sways at the edge of a cell does not draw the tile again in each frame.
    static constexpr uint64_t kFramesBeforeHoldingMore = 120;

    /// For what changes the still world in a way that its renderers do not tell, such as a change to the values of a
    /// material that they share or to the pixels of their texture: the tiles that show any of `area` are drawn again.
    void MarkStale(const Rect& area);
    void MarkStale(std::span<const Rect> areas);

    /// Paints the tiles in view of `painter` that stand for the first of `sorted`, which the camera sees on `layers`
    /// in the order that the last `DrawOrder::Sort` gave, and returns how many of them that is: the rest are to be
    /// drawn as they are.
    size_t Paint(Painter& painter, Camera& camera, std::span<Renderer* const> sorted, LayerMask layers);
    /// Draws one of the rest of what the camera sees, after `Paint`, on what of the view the tiles do not already
    /// show it: `sorted[place]`, of the renderers given to `Paint`. Where the tiles set the depth, it is tested at its
    /// place, which `painter` keeps for what is drawn next.
    void DrawBeyondTiles(Painter& painter, Camera& camera, std::span<Renderer* const> sorted, size_t place);

    /// Lets each camera draw again at most `rows` rows of cells (`kCellSide`) of its tiles in view that are out of
    /// date in a frame, a tile's from the bottom up, so that a change to much of the view at once, as a whole new map
    /// put in place behind a busy window, appears over some frames instead of costing one long one: the rest show
    /// their last picture until their turn. Rows so drawn are drawn by `DrawRowsOwed`, and show from the painting
    /// after the next one on. Tiles without a picture yet and those on which something else now comes in front of
    /// what they hold are drawn whole at once, in their painting. None, as at first, draws every one in its frame.
    void LimitRedraws(std::optional<int> rows) { _redrawLimit = rows; }
    /// At the start of a frame, before anything is painted: puts the rows drawn by the last call in their place on
    /// their page, and draws the next rows that the limit lets each camera draw of its tiles that lagged behind in its
    /// last painting, handed to the device at once, so that it fills them while the frame is made rather than after
    /// it, which a software renderer does on the threads that then fill the screen.
    void DrawRowsOwed();
    /// Whether a tile that was in view in the last frame still waits for its turn to be drawn again.
    bool RedrawsOwed() const;

    /// How many tiles were drawn since the start, for tests and measurements.
    int64_t TilesDrawn() const { return _tilesDrawn; }
    /// How many pages hold tiles' pictures now.
    size_t Pages() const { return _pages.Count(); }

private:
    using Slot = StillPages::Slot;
    using TileKey = StillGrid::TileKey;
    using CellBox = StillGrid::CellBox;
    /// A place for each of a tile's cells, in the order of their bits.
    using CellPlaces = std::array<uint32_t, StillGrid::kTileCells * StillGrid::kTileCells>;
    struct Tile {
        /// None where nothing still lies on the tile.
        Slot slot;
        bool stale = true;
        /// Of a stale tile drawn row by row under a limit, the rows of cells from the bottom that show the new picture.
        int rowsDrawn = 0;
        uint64_t lastShown = 0;
        /// For each cell, the place before which its picture holds every still renderer on it: the cache's boundary,
        /// a later one where nothing else reaches it before that place, or `kNoPlace` where nothing else does at all.
        CellPlaces holdsBefore{};
        /// For each cell, the first place that anything but the still renderers that the tiles keep takes on it in
        /// this frame, or `kNoPlace`.
        CellPlaces mayHoldBefore{};
        /// The frame since which it could hold more on some cell than it does, or 0.
        uint64_t couldHoldMoreSince = 0;
        /// Whether its picture shows a renderer that the tiles name, which the frame's depth is set from.
        bool namesAny = false;
    };
    /// The tiles, or cells, that a box in the world touches, and the pixels that its renderer may draw past it.
    struct TileRange {
        TileKey first;
        TileKey last;
    };
    struct Cache {
        Ref<Camera> camera;
        Vec2 pixelsPerUnit{0};
        LayerMask layers = 0;
        /// The place before which the tiles hold every still renderer.
        uint32_t boundary = 0;
        std::unordered_map<TileKey, Tile, StillGrid::TileHash> tiles;
        /// The frame in which the tiles in view last held somewhere more than what comes before the boundary.
        uint64_t heldMoreIn = 0;
        /// The tiles in view in the last frame.
        TileRange shown;
        /// For each cell of the tiles in view in the last frame, along its rows from the lower left of `shown`, the
        /// place before which its tile holds every still renderer on it.
        std::vector<uint32_t> holdsBefore;
        /// For each of those cells, the first place in the drawing order of the last frame that something which its
        /// tile does not hold takes on it, or `kNoPlace`: what draws opaque or nothing and comes after it is drawn
        /// again there.
        std::vector<uint32_t> firstLoose;
        /// How many of them wait for their turn to be drawn again, under `LimitRedraws`.
        size_t owed = 0;
        /// The view and the number (`_frame`) of its last painting that laid tiles, in which the rows owed are drawn.
        View view;
        uint64_t painted = 0;
        /// Whether the tiles set the depth in its last painting.
        bool setsDepth = false;
        /// The places of the renderers that the tiles name, in its last painting.
        StillDepth::Places places;
    };

    Cache& CacheOf(Camera& camera);
    /// Whether the tiles can stand for `renderer` where it is in the drawing order, as found once in the painting of
    /// each camera.
    bool Keeps(Renderer& renderer) const;
    /// The same, for a renderer that is still and can be drawn still, found again.
    static bool KeepsAsItIs(Renderer& renderer);
    void MarkStale(Cache& cache, const Rect& area);
    /// The tiles, or with `side` the cells, that `renderer` may draw on.
    static TileRange RangeOf(const Cache& cache, const Renderer& renderer, int side = kTileSide);
    /// Draws the tile whose lower left pixel is `corner` of the view of `painter`, or its rows of cells from
    /// `firstRow` to `lastRow`.
    void Draw(Cache& cache, Tile& tile, TileKey key, const View& view, Vec2i corner, Camera& camera, int firstRow = 0,
              int lastRow = StillGrid::kTileCells - 1);
    static void MarkTileStale(Tile& tile) {
        tile.stale = true;
        tile.rowsDrawn = 0;
    }
    void Forget(Cache& cache);

    std::vector<Cache> _caches;
    StillPages _pages;
    StillDepth _depth;
    Painter _painter;
    /// What the tiles' opaque cells are drawn with: the same as the renderers' lit material without blending, which
    /// leaves the same pixels where the picture is opaque and costs a software renderer a read of each less.
    Asset<Material> _opaque =
        std::make_shared<Material>("Still world", Shader::Create("Still world", "#pragma lit\n#pragma blend opaque"));
    /// The renderers that the tile being drawn names.
    std::vector<Renderer*> _named;
    uint64_t _frame = 0;
    /// The camera's painting under way, which tells what renderers remember of `Keeps`; zero before the first.
    uint64_t _painting = 0;
    int64_t _tilesDrawn = 0;
    std::optional<int> _redrawLimit;
    /// Whether the tiles keep each renderer of the painting under way, in its order, and of those after the ones that
    /// they stand for everywhere, whether it draws opaque or nothing, which they hold on every cell.
    std::vector<bool> _keeps;
    std::vector<bool> _opaqueOrNothing;
    /// The place in which each renderer of the painting under way is drawn, from its sorting.
    std::vector<uint32_t> _places;
    /// Of the painting under way, the still renderers after the boundary that the tiles keep but that do not draw
    /// opaque or nothing, with their cells in view: they are held on the cells where nothing else comes before them.
    struct KeptCells {
        size_t place = 0;
        CellBox cells;
    };
    std::vector<KeptCells> _keptAfterBoundary;
    /// What a tile draws, kept so that a frame allocates nothing.
    std::vector<VisibleRenderer> _inTile;
    std::vector<std::pair<TileKey, Tile*>> _shown;
    std::vector<StillDepth::NamingTile> _namingTiles;
    std::vector<CellBox> _boxes;
};

}  // namespace cinder
