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
#include "engine/render/resources/shader_properties.h"
#include "engine/render/resources/texture.h"
#include "engine/render/sorting/draw_order.h"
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
/// pixels shows, and the frame sets the target's depth from it on the cells that anything else reaches, to that
/// renderer's place in this frame's order (`DrawBeyondTiles`): what is drawn after the tiles is drawn at its own place
/// against that depth, and so shows only where no such renderer after it covers it, as if those had been drawn again
/// over it, and they are not. A camera that is turned
/// draws as if there were no tiles, and one that zooms lays new ones. The tiles' pictures lie side by side on a few
/// shared pages, so that those in view are drawn in as few calls as there are pages among them, mostly one, and one
/// more for their cells that are opaque, which are drawn without blending.
class StillWorld {
public:
    /// The side of a tile, in pixels.
    static constexpr int kTileSide = 256;
    /// The side of a page of tiles' pictures, in tiles: one page holds what a full HD view shows and its margins.
    static constexpr int kPageTiles = 8;
    /// The side of the cells in which a tile tells where nothing else reaches, in pixels: the tiles about a crowd
    /// hold all that is still beside it.
    static constexpr int kCellSide = 64;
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
    size_t Pages() const;

private:
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    static constexpr uint32_t kNoPlace = UINT32_MAX;
    /// Where a tile's picture lies: a page, and the place on it, counted along its rows.
    struct Slot {
        uint32_t page = kNoSlot;
        uint32_t place = 0;

        bool IsEmpty() const { return page == kNoSlot; }
        bool operator==(const Slot&) const = default;
    };
    static constexpr int kTileCells = kTileSide / kCellSide;
    /// A set of a tile's cells, a bit for each, counted along its rows from the lower left.
    using Cells = uint16_t;
    static_assert(kTileCells * kTileCells <= 16);
    static constexpr Cells kAllCells = (1u << (kTileCells * kTileCells)) - 1;
    /// A place for each of a tile's cells, in the order of their bits.
    using CellPlaces = std::array<uint32_t, kTileCells * kTileCells>;
    struct Page {
        Asset<Texture> texture;
        /// Which renderer each pixel shows of those that the tiles name (`IdOf`), made once a tile that names any
        /// lies on the page.
        Asset<Texture> ids;
        std::vector<bool> taken = std::vector<bool>(kPageTiles * kPageTiles);
        /// For each place, the cells of its picture that are wholly opaque, which are drawn without blending.
        std::vector<Cells> opaque = std::vector<Cells>(kPageTiles * kPageTiles);
        int used = 0;
    };
    /// A box of whole cells, from its first to its last.
    struct CellBox {
        int left = 0;
        int bottom = 0;
        int right = 0;
        int top = 0;
    };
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
    struct TileKey {
        int x = 0;
        int y = 0;
        bool operator==(const TileKey&) const = default;
    };
    struct TileHash {
        size_t operator()(const TileKey& key) const {
            return std::hash<uint64_t>()(static_cast<uint64_t>(static_cast<uint32_t>(key.x)) << 32 |
                                         static_cast<uint32_t>(key.y));
        }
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
        std::unordered_map<TileKey, Tile, TileHash> tiles;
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
        /// For each renderer that the tiles name, by its number, its place in the order of the last painting counted
        /// from 1, or 0 where it was not in view; and the numbers so set.
        Asset<Texture> places;
        std::unique_ptr<ShaderProperties> depthProperties;
        std::vector<uint32_t> placed;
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
    /// The number of a cell, counted over the whole grid of cells, among its tile's, and its bit in their set.
    static int CellIndex(int x, int y);
    static Cells CellBit(int x, int y) { return static_cast<Cells>(1u << CellIndex(x, y)); }
    /// Draws the tile whose lower left pixel is `corner` of the view of `painter`, or its rows of cells from
    /// `firstRow` to `lastRow`.
    void Draw(Cache& cache, Tile& tile, TileKey key, const View& view, Vec2i corner, Camera& camera, int firstRow = 0,
              int lastRow = kTileCells - 1);
    /// The number by which the tiles name `renderer`, from 1, given when first asked for in this round of the
    /// numbering; 0 once all numbers of the round are given, until the next painting begins a new round.
    uint32_t IdOf(Renderer& renderer);
    /// The depth of what is drawn at a place in the order of a painting, counted from 0: whole steps of 2^-24, which
    /// the depth of a target keeps exactly.
    static float DepthOf(size_t place) { return static_cast<float>(place + 1) * 0x1p-24f; }
    /// Sets the depth from the tiles' pictures of which renderer they show, on the cells in view that anything else
    /// reaches, once the places of the renderers that they name are noted; whether there were any.
    bool PaintDepth(Painter& painter, const Cache& cache, Vec2i origin, Vec2i firstCell, int cellsAcross);
    /// Notes in the cache's places the place of each renderer that the tiles name among `sorted`, from `first` on.
    void NotePlaces(Cache& cache, std::span<Renderer* const> sorted, size_t first);
    /// Draws the box of cells of the tile `key`, whose picture lies at `slot`, in pixels of the target.
    static void DrawCells(Painter& painter, Vec2i origin, TileKey key, const Slot& slot, const struct Paint& paint,
                          const CellBox& box);
    static void MarkTileStale(Tile& tile) {
        tile.stale = true;
        tile.rowsDrawn = 0;
    }
    void Forget(Cache& cache);
    /// Puts the rows left on the canvas by the last painting in their place on their page, and notes which of their
    /// cells are opaque.
    void PlaceRowsDrawn();
    /// A free place on the first page that has one, which the tiles in view then most likely share.
    Slot TakeSlot();
    void Release(const Slot& slot);
    /// The pixels of a page that `slot` covers.
    static PixelBox AreaOf(const Slot& slot);

    std::vector<Cache> _caches;
    /// A page that no tile uses is given back, and leaves its place in this list empty.
    std::vector<Page> _pages;
    /// Where a tile is drawn, at its lower left corner, before it is copied to its place on its page: a page that a
    /// frame reads is then never one that the device may still be drawing into, which a software renderer would
    /// otherwise finish first.
    Asset<Texture> _canvas;
    /// Rows of a tile drawn on the canvas under a limit and not yet copied to their page, where they wait for the
    /// next call of `DrawRowsOwed`, a frame later: by then the device has finished drawing them, and copying them no
    /// longer waits for it.
    struct RowsDrawn {
        Slot slot;
        PixelBox area;
        /// Whether the canvas of which renderer each pixel shows goes to the page too.
        bool ids = false;
    };
    std::optional<RowsDrawn> _rowsDrawn;
    Painter _painter;
    /// What the tiles' opaque cells are drawn with: the same as the renderers' lit material without blending, which
    /// leaves the same pixels where the picture is opaque and costs a software renderer a read of each less.
    Asset<Material> _opaque =
        std::make_shared<Material>("Still world", Shader::Create("Still world", "#pragma lit\n#pragma blend opaque"));
    /// What draws a tile's picture of which renderer each of its pixels shows, on a canvas of its own, and what sets
    /// the depth from it.
    Asset<Texture> _idCanvas;
    Asset<Material> _naming;
    Asset<Material> _depth;
    /// The numbers of renderers that the tiles name are given in rounds, each from 1, so that they stay few.
    static constexpr uint32_t kIdsInRound = 1u << 16;
    uint64_t _idRound = 0;
    uint32_t _lastId = 0;
    /// The renderers that the tile being drawn names, and the numbers whose places a painting notes.
    std::vector<Renderer*> _named;
    std::vector<uint32_t> _placedNow;
    std::vector<bool> _placedAgain;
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
    std::vector<CellBox> _boxes;
};

}  // namespace cinder
