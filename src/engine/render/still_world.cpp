#include "engine/render/still_world.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl/device.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "engine/render/sorting/draw_order.h"
#include "engine/render/sorting/renderer_index.h"
#include "engine/render/window.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

using StillGrid::CellBit;
using StillGrid::CellIndex;
using StillGrid::ForEachBox;
using StillGrid::kAllCells;
using StillGrid::kNoPlace;
using StillGrid::kTileCells;

constexpr uint32_t kNoBoundary = std::numeric_limits<uint32_t>::max();

/// Unique among all still worlds, so that what a renderer remembers of one painting never passes for another's.
uint64_t NextPainting() {
    static uint64_t last = 0;
    return ++last;
}
/// A tile that was not in view for this many frames gives its picture back.
constexpr uint64_t kFramesKept = 300;
/// What a renderer draws may reach this many pixels past its box, as pixel art is put on the pixel grid.
constexpr float kPixelsPastBox = 2;

/// The pixel of the view on which the world's origin falls, which is whole, since the view moves in whole pixels.
Vec2i OriginPixel(const View& view) {
    const auto along = [](Vec3 eye, Vec3 axis) {
        return static_cast<int>(std::lround(glm::dot(glm::dvec3(eye), glm::dvec3(axis))));
    };
    return view.size / 2 - Vec2i(along(view.eye, view.right), along(view.eye, view.up));
}

}  // namespace

void StillWorld::MarkStale(const Rect& area) {
    for (Cache& cache : _caches) MarkStale(cache, area);
}

void StillWorld::MarkStale(std::span<const Rect> areas) {
    for (const Rect& area : areas) MarkStale(area);
}

void StillWorld::MarkStale(Cache& cache, const Rect& area) {
    if (cache.tiles.empty() || cache.pixelsPerUnit.x <= 0 || cache.pixelsPerUnit.y <= 0) return;
    const Vec2 low = area.Min() * cache.pixelsPerUnit - kPixelsPastBox;
    const Vec2 high = area.Max() * cache.pixelsPerUnit + kPixelsPastBox;
    const Vec2 first = glm::floor(low / float{kTileSide});
    const Vec2 last = glm::floor(high / float{kTileSide});
    // There are few tiles, and an area may be as large as the world.
    for (auto& [key, tile] : cache.tiles) {
        const Vec2 at(key.x, key.y);
        if (at.x >= first.x && at.x <= last.x && at.y >= first.y && at.y <= last.y) MarkTileStale(tile);
    }
}

StillWorld::TileRange StillWorld::RangeOf(const Cache& cache, const Renderer& renderer, int side) {
    // The renderers of a view were measured as the index found them, and most have not changed since.
    const RendererIndex::Box* measured = renderer._index ? renderer._index->Measured(renderer._slot) : nullptr;
    RendererIndex::Box box;
    if (measured) {
        box = *measured;
    } else {
        const Bounds bounds = renderer.WorldBounds();
        box = {Vec2(bounds.min), Vec2(bounds.max)};
    }
    const Vec2 low = box.min * cache.pixelsPerUnit - kPixelsPastBox;
    const Vec2 high = box.max * cache.pixelsPerUnit + kPixelsPastBox;
    const Vec2 first = glm::floor(low / static_cast<float>(side));
    const Vec2 last = glm::floor(high / static_cast<float>(side));
    return {{static_cast<int>(first.x), static_cast<int>(first.y)},
            {static_cast<int>(last.x), static_cast<int>(last.y)}};
}

bool StillWorld::Keeps(Renderer& renderer) const {
    if (!renderer.IsStill() || !renderer.CanDrawStill()) return false;
    // Each camera's painting asks of one renderer several times, and finding its sorting group costs a walk of it.
    if (_painting == 0) return KeepsAsItIs(renderer);
    if (renderer._keptIn != _painting) {
        renderer._kept = KeepsAsItIs(renderer);
        renderer._keptIn = _painting;
    }
    return renderer._kept;
}

bool StillWorld::KeepsAsItIs(Renderer& renderer) {
    const Material* material = renderer.GetMaterial().get();
    const Shader* shader = material ? material->GetShader().get() : nullptr;
    // Lighting multiplies the picture of them all as it would each of them, and their colour depends on nothing else.
    if (!shader || !shader->IsLit() || shader->HasShadeFunction() || shader->Blend() != BlendMode::Alpha) return false;
    // A group of its own that takes its place, as a wall's has, changes nothing of where it is drawn.
    auto& order = Service<DrawOrder>();
    return !order.IsGrouped(renderer) || order.StandsForItsGroup(renderer);
}

StillWorld::Cache& StillWorld::CacheOf(Camera& camera) {
    for (Cache& cache : _caches) {
        if (!cache.camera) Forget(cache);
    }
    std::erase_if(_caches, [](const Cache& cache) { return !cache.camera; });
    const auto found = std::ranges::find_if(_caches, [&](const Cache& cache) { return cache.camera == &camera; });
    if (found != _caches.end()) return *found;
    return _caches.emplace_back(Cache{.camera = &camera});
}

void StillWorld::Forget(Cache& cache) {
    for (auto& [key, tile] : cache.tiles) _pages.Release(tile.slot);
    cache.tiles.clear();
}

bool StillWorld::RedrawsOwed() const {
    return std::ranges::any_of(_caches, [](const Cache& cache) { return cache.owed > 0; });
}

size_t StillWorld::Paint(Painter& painter, Camera& camera, std::span<Renderer* const> sorted, LayerMask layers) {
    ++_frame;
    _painting = NextPainting();
    // Where each is drawn, which for a part of a group is the group's place; drawing the tiles sorts again.
    const std::span<const uint32_t> places = Service<DrawOrder>().Places();
    if (places.size() != sorted.size()) return 0;
    _places.assign(places.begin(), places.end());
    // The tiles stand for the still renderers before the first place that anything else takes.
    uint32_t boundary = kNoBoundary;
    size_t kept = 0;
    for (Renderer* renderer : sorted) {
        if (!Keeps(*renderer)) {
            boundary = _places[kept];
            break;
        }
        ++kept;
    }
    while (kept > 0 && _places[kept - 1] >= boundary) --kept;

    // A new round of numbers begins before any tile of a painting is drawn, and draws every tile again.
    if (_depth.BeginRoundIfDue()) {
        for (Cache& each : _caches) Forget(each);
    }
    Cache& cache = CacheOf(camera);
    cache.owed = 0;
    const View view = painter.GetView();
    const Vec2 pixelsPerUnit(view.right.x, view.up.y);
    const bool upright = view.right.y == 0 && view.right.z == 0 && view.up.x == 0 && view.up.z == 0;
    if (!upright) {
        Forget(cache);
        return 0;
    }
    // Tiles are laid on the pixels of one scale, and hold what comes before one place.
    if (pixelsPerUnit != cache.pixelsPerUnit || layers != cache.layers || boundary != cache.boundary) {
        Forget(cache);
        cache.pixelsPerUnit = pixelsPerUnit;
        cache.layers = layers;
        cache.boundary = boundary;
    }
    if (kept == 0) return 0;

    // A change of place tells the renderer's index nothing. Whether the tiles keep each renderer is noted once here,
    // as the renderers of a crowd lie all over the heap.
    _keeps.resize(sorted.size());
    _opaqueOrNothing.assign(sorted.size(), false);
    size_t lastKept = kept;
    for (size_t index = 0; index < sorted.size(); ++index) {
        Renderer* renderer = sorted[index];
        _keeps[index] = Keeps(*renderer);
        if (!_keeps[index]) continue;
        if (index >= kept) {
            lastKept = index;
            _opaqueOrNothing[index] = renderer->DrawsOpaqueOrNothing(view);
        }
        if (renderer->_stillLayer != renderer->SortingLayerId() || renderer->_stillOrder != renderer->SortingOrder()) {
            const Bounds bounds = renderer->WorldBounds();
            MarkStale(Rect::FromMinMax(Vec2(bounds.min), Vec2(bounds.max)));
            renderer->_stillLayer = renderer->SortingLayerId();
            renderer->_stillOrder = renderer->SortingOrder();
        }
    }

    cache.view = view;
    cache.painted = _frame;
    const Vec2i origin = OriginPixel(view);
    const Vec2i first(FloorDivide(-origin.x, kTileSide), FloorDivide(-origin.y, kTileSide));
    const Vec2i last(FloorDivide(view.size.x - 1 - origin.x, kTileSide),
                     FloorDivide(view.size.y - 1 - origin.y, kTileSide));
    cache.shown = {{first.x, first.y}, {last.x, last.y}};
    _shown.clear();
    for (int x = first.x; x <= last.x; ++x) {
        for (int y = first.y; y <= last.y; ++y) {
            Tile& tile = cache.tiles[{x, y}];
            tile.lastShown = _frame;
            _shown.emplace_back(TileKey{x, y}, &tile);
        }
    }
    // A cell of a tile holds every kept renderer before the first place that anything else takes on it, all of them
    // where nothing else reaches it, and everywhere those that draw opaque or nothing. Of the rest, the first place of
    // anything on it that it does not hold is noted. What comes after the last of them is drawn over the tiles as it
    // is over the renderers.
    for (auto& [key, tile] : _shown) tile->mayHoldBefore.fill(kNoPlace);
    const Vec2i firstCell = first * kTileCells;
    const Vec2i lastCell = (last + 1) * kTileCells - 1;
    const Vec2i across = lastCell - firstCell + 1;
    const auto cellAt = [&](int x, int y) {
        return static_cast<size_t>((y - firstCell.y) * across.x + x - firstCell.x);
    };
    cache.firstLoose.assign(static_cast<size_t>(across.x * across.y), kNoPlace);
    _keptAfterBoundary.clear();
    // The parts of a figure come one after another, mostly within the cells of the first: those change nothing.
    CellBox lastMoving{0, 0, -1, -1};
    const auto within = [](Vec2i low, Vec2i high, const CellBox& box) {
        return glm::all(glm::lessThanEqual(low, high)) && low.x >= box.left && low.y >= box.bottom &&
               high.x <= box.right && high.y <= box.top;
    };
    for (size_t index = kept; index < lastKept; ++index) {
        if (_opaqueOrNothing[index]) continue;
        const TileRange range = RangeOf(cache, *sorted[index], kCellSide);
        const Vec2i low = glm::max(Vec2i(range.first.x, range.first.y), firstCell);
        const Vec2i high = glm::min(Vec2i(range.last.x, range.last.y), lastCell);
        if (!glm::all(glm::lessThanEqual(low, high))) continue;
        // Whether a cell holds a kept one is known once the tiles are drawn.
        if (_keeps[index]) {
            _keptAfterBoundary.push_back({index, {low.x, low.y, high.x, high.y}});
            continue;
        }
        if (within(low, high, lastMoving)) continue;
        lastMoving = {low.x, low.y, high.x, high.y};
        const uint32_t place = _places[index];
        for (int x = FloorDivide(low.x, kTileCells); x <= FloorDivide(high.x, kTileCells); ++x) {
            for (int y = FloorDivide(low.y, kTileCells); y <= FloorDivide(high.y, kTileCells); ++y) {
                CellPlaces& reached = cache.tiles[{x, y}].mayHoldBefore;
                for (int cellY = std::max(low.y, y * kTileCells);
                     cellY <= std::min(high.y, y * kTileCells + kTileCells - 1); ++cellY) {
                    for (int cellX = std::max(low.x, x * kTileCells);
                         cellX <= std::min(high.x, x * kTileCells + kTileCells - 1); ++cellX) {
                        uint32_t& before = reached[static_cast<size_t>(CellIndex(cellX, cellY))];
                        before = std::min(before, place);
                        uint32_t& loose = cache.firstLoose[cellAt(cellX, cellY)];
                        loose = std::min(loose, static_cast<uint32_t>(index));
                    }
                }
            }
        }
    }
    for (auto& [key, tile] : _shown) {
        // A cell that something else now reaches before what it holds is drawn again at once; one that it left, once
        // it stays free.
        bool loses = false;
        bool couldHoldMore = false;
        for (size_t cell = 0; cell < tile->holdsBefore.size(); ++cell) {
            loses = loses || tile->holdsBefore[cell] > tile->mayHoldBefore[cell];
            couldHoldMore = couldHoldMore || tile->mayHoldBefore[cell] > tile->holdsBefore[cell];
        }
        if (!couldHoldMore) {
            tile->couldHoldMoreSince = 0;
        } else if (tile->couldHoldMoreSince == 0) {
            tile->couldHoldMoreSince = _frame;
        }
        const bool gains =
            tile->couldHoldMoreSince != 0 && _frame - tile->couldHoldMoreSince >= kFramesBeforeHoldingMore;
        if (loses || gains) MarkTileStale(*tile);
        const Vec2i corner = origin + Vec2i(key.x, key.y) * kTileSide;
        if (tile->stale && !loses && !tile->slot.IsEmpty() && _redrawLimit) {
            // Under a limit, a picture that only lags behind is drawn again row by row at the start of a frame.
            ++cache.owed;
        } else if (tile->stale) {
            // A tile's first picture, or one that must change at once, shows in this frame, which waits for the
            // device to finish drawing it.
            Draw(cache, *tile, key, view, corner, camera);
            _pages.PlaceRowsDrawn();
        }
        if (std::ranges::any_of(tile->holdsBefore, [&](uint32_t place) { return place > boundary; })) {
            cache.heldMoreIn = _frame;
        }
    }
    cache.holdsBefore.assign(static_cast<size_t>(across.x * across.y), boundary);
    if (cache.heldMoreIn == _frame) {
        for (const auto& [key, tile] : _shown) {
            for (int y = 0; y < kTileCells; ++y) {
                for (int x = 0; x < kTileCells; ++x) {
                    const Vec2i cell = Vec2i(key.x, key.y) * kTileCells + Vec2i(x, y);
                    cache.holdsBefore[cellAt(cell.x, cell.y)] = tile->holdsBefore[static_cast<size_t>(CellIndex(x, y))];
                }
            }
        }
    }
    // A kept renderer that a cell does not hold is drawn there again, and so is what draws opaque or nothing after
    // it where the tiles do not set the depth.
    for (const auto& [index, cells] : _keptAfterBoundary) {
        const uint32_t place = _places[index];
        for (int y = cells.bottom; y <= cells.top; ++y) {
            for (int x = cells.left; x <= cells.right; ++x) {
                const size_t cell = cellAt(x, y);
                if (place < cache.holdsBefore[cell]) continue;
                cache.firstLoose[cell] = std::min(cache.firstLoose[cell], static_cast<uint32_t>(index));
            }
        }
    }

    // In pixels of the target, where the tiles lie whole.
    painter.SetView(View{.size = view.size});
    // Where a picture is opaque, blending it over what lies behind leaves its own pixels: there it is drawn without.
    // The tiles do not overlap, so the opaque cells of all go first, in fewer calls.
    for (const bool opaque : {true, false}) {
        for (const auto& [key, tile] : _shown) {
            if (tile->slot.IsEmpty()) continue;
            const StillPages::Page& page = _pages.PageOf(tile->slot);
            const StillGrid::Cells opaqueCells = page.opaque[tile->slot.place];
            const struct Paint paint{.texture = page.texture.get(),
                                     .material = opaque ? _opaque.get() : Material::Lit().get()};
            const auto draw = [&](const CellBox& box) {
                StillPages::DrawCells(painter, origin, key, tile->slot, paint, box);
            };
            const StillGrid::Cells drawn =
                opaque ? opaqueCells : static_cast<StillGrid::Cells>(kAllCells & ~opaqueCells);
            if (drawn == kAllCells) {
                draw({0, 0, kTileCells - 1, kTileCells - 1});
            } else if (drawn != 0) {
                ForEachBox(
                    Vec2i(0), Vec2i(kTileCells - 1), _boxes, [&](int x, int y) { return (drawn & CellBit(x, y)) != 0; },
                    draw);
            }
        }
    }
    _namingTiles.clear();
    for (const auto& [key, tile] : _shown) {
        if (tile->namesAny && !tile->slot.IsEmpty()) _namingTiles.push_back({key, tile->slot});
    }
    cache.setsDepth = false;
    if (sorted.size() < StillDepth::kMostPlaces && !_namingTiles.empty()) {
        _depth.NotePlaces(cache.places, sorted, kept, _opaqueOrNothing);
        cache.setsDepth = _depth.PaintDepth(painter, cache.places, _pages, origin, _namingTiles, cache.firstLoose,
                                            firstCell, across.x);
    }
    painter.SetView(view);

    std::erase_if(cache.tiles, [&](const auto& entry) {
        if (entry.second.lastShown + kFramesKept >= _frame) return false;
        _pages.Release(entry.second.slot);
        return true;
    });
    return kept;
}

void StillWorld::Draw(Cache& cache, Tile& tile, TileKey key, const View& view, Vec2i corner, Camera& camera,
                      int firstRow, int lastRow) {
    View onTile = view;
    onTile.eyePixel -= Vec2(corner);

    const bool whole = firstRow == 0 && lastRow == kTileCells - 1;
    const Vec2 low = (Vec2(key.x, key.y) * float{kTileSide} + Vec2(0, firstRow * kCellSide)) / cache.pixelsPerUnit;
    const Vec2 high =
        (Vec2(key.x + 1, key.y) * float{kTileSide} + Vec2(0, (lastRow + 1) * kCellSide)) / cache.pixelsPerUnit;
    const Rect area =
        Rect::FromMinMax(low, high).Expanded(kPixelsPastBox / std::min(cache.pixelsPerUnit.x, cache.pixelsPerUnit.y));
    _inTile.clear();
    // The cells of the rows drawn hold what comes before the first place of anything else on them, and the latest
    // such place is of what may lie on one.
    uint32_t heldHere = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < kTileCells; ++column) {
            const auto cell = static_cast<size_t>(CellIndex(column, row));
            tile.holdsBefore[cell] = tile.mayHoldBefore[cell];
            heldHere = std::max(heldHere, tile.holdsBefore[cell]);
        }
    }
    // Before this place it lies on every cell.
    const uint32_t heldEverywhere = std::ranges::min(tile.holdsBefore);
    // What comes before the boundary, and what draws opaque or nothing in the camera's view, lies on every cell.
    const auto isHeldEverywhere = [&](const Renderer& renderer) {
        return DrawOrder::PlaceOf(renderer) < cache.boundary || renderer.DrawsOpaqueOrNothing(view);
    };
    for (const VisibleRenderer& found : Service<RendererIndex>().FindVisible(area, cache.layers)) {
        if (!Keeps(*found.renderer)) continue;
        if (DrawOrder::PlaceOf(*found.renderer) < heldHere || isHeldEverywhere(*found.renderer)) {
            _inTile.push_back(found);
        }
    }
    if (whole || lastRow == kTileCells - 1) {
        tile.stale = false;
        tile.rowsDrawn = 0;
        tile.couldHoldMoreSince = 0;
        ++_tilesDrawn;
    } else {
        tile.rowsDrawn = lastRow + 1;
    }
    if (_inTile.empty() && whole) {
        _pages.Release(std::exchange(tile.slot, {}));
        tile.namesAny = false;
        return;
    }
    if (tile.slot.IsEmpty()) tile.slot = _pages.Take();
    // The rows drawn, on the canvas, which holds the tile at its origin.
    const PixelBox part{0, firstRow * kCellSide, kTileSide, (lastRow + 1) * kCellSide};
    onTile.size = Vec2i(kTileSide);
    _painter.Begin(onTile, &camera, part);
    const Vec2i tileCorner = Vec2i(key.x, key.y) * kTileCells;
    const Vec2i tileFirst = tileCorner + Vec2i(0, firstRow);
    const Vec2i tileLast = tileCorner + Vec2i(kTileCells - 1, lastRow);
    _named.clear();
    for (Renderer* renderer : Service<DrawOrder>().Sort(_inTile)) {
        renderer->_stillLayer = renderer->SortingLayerId();
        renderer->_stillOrder = renderer->SortingOrder();
        // What draws opaque or nothing after the boundary may stand in front of what else is drawn.
        if (DrawOrder::PlaceOf(*renderer) >= cache.boundary && renderer->DrawsOpaqueOrNothing(view)) {
            _named.push_back(renderer);
        }
        Log::Guard("drawing the still world", [&] {
            const uint32_t place = DrawOrder::PlaceOf(*renderer);
            if (place < heldEverywhere || isHeldEverywhere(*renderer)) return renderer->Draw(_painter);
            // What comes after the boundary lies only on the cells that hold it.
            const TileRange range = RangeOf(cache, *renderer, kCellSide);
            ForEachBox(
                glm::max(Vec2i(range.first.x, range.first.y), tileFirst),
                glm::min(Vec2i(range.last.x, range.last.y), tileLast), _boxes,
                [&](int x, int y) { return place < tile.holdsBefore[static_cast<size_t>(CellIndex(x, y))]; },
                [&](const CellBox& box) {
                    const Vec2i low = (Vec2i(box.left, box.bottom) - tileCorner) * kCellSide;
                    const Vec2i high = (Vec2i(box.right, box.top) + 1 - tileCorner) * kCellSide;
                    _painter.PushCut({low.x, low.y, high.x, high.y});
                    renderer->Draw(_painter);
                    _painter.PopCut();
                });
        });
    }
    gl::Device& device = Service<Window>().Device();
    Texture& canvas = _pages.Canvas();
    _pages.PlaceRowsDrawn();
    // All of it, though only the rows are copied to their page: the software renderer makes its clear of a part of a
    // target ready apart, which cost the first rows drawn in a run several milliseconds of the main thread.
    device.Clear(&canvas, Color(0, 0, 0, 0));
    device.Draw(&canvas, _painter);

    // Which of them each pixel shows, for the frame's depth.
    _painter.Begin(onTile, &camera, part);
    _depth.DrawNames(_painter, _named);
    const bool names = !_painter.List().indices.empty();
    tile.namesAny = names || (!whole && tile.namesAny);
    // Names that the page holds of an earlier picture are cleared.
    const bool ids = names || _pages.PageOf(tile.slot).ids;
    if (ids) {
        Texture& idCanvas = _pages.IdCanvas();
        device.Clear(&idCanvas, Color(0, 0, 0, 0));
        device.Draw(&idCanvas, _painter);
    }
    _pages.HoldRowsDrawn(tile.slot, part, ids);
}

void StillWorld::DrawRowsOwed() {
    _pages.PlaceRowsDrawn();
    if (!_redrawLimit) return;
    bool drawn = false;
    for (Cache& cache : _caches) {
        if (!cache.camera || cache.owed == 0) continue;
        const Vec2i origin = OriginPixel(cache.view);
        int redrawn = 0;
        // In the order of the painting, each tile's rows from the bottom.
        for (int x = cache.shown.first.x; x <= cache.shown.last.x && redrawn < *_redrawLimit; ++x) {
            for (int y = cache.shown.first.y; y <= cache.shown.last.y && redrawn < *_redrawLimit; ++y) {
                const auto found = cache.tiles.find({x, y});
                if (found == cache.tiles.end()) continue;
                Tile& tile = found->second;
                if (!tile.stale || tile.slot.IsEmpty() || tile.lastShown != cache.painted) continue;
                const int rows = std::min(*_redrawLimit - redrawn, kTileCells - tile.rowsDrawn);
                Draw(cache, tile, {x, y}, cache.view, origin + Vec2i(x, y) * kTileSide, *cache.camera, tile.rowsDrawn,
                     tile.rowsDrawn + rows - 1);
                redrawn += rows;
                drawn = true;
            }
        }
    }
    if (drawn) Service<Window>().Device().Flush();
}

void StillWorld::DrawBeyondTiles(Painter& painter, Camera& camera, std::span<Renderer* const> sorted, size_t place) {
    Renderer& renderer = *sorted[place];
    const auto found = std::ranges::find_if(_caches, [&](const Cache& cache) { return cache.camera == &camera; });
    if (found == _caches.end() || found->painted != _frame) return renderer.Draw(painter);
    // What the tiles name in front of it is not drawn again over it: it is drawn only where they leave it in front.
    if (found->setsDepth) painter.SetDepth(Depth::Tested, StillDepth::DepthOf(place));
    // As the painting found it, which spares a look at each renderer drawn.
    if (place >= _keeps.size() || !_keeps[place]) return renderer.Draw(painter);
    const bool opaqueOrNothing = place < _opaqueOrNothing.size() && _opaqueOrNothing[place];
    // They hold it on every cell.
    if (opaqueOrNothing && found->setsDepth) return;
    if (!opaqueOrNothing && found->heldMoreIn != _frame) return renderer.Draw(painter);

    // Drawn again only on the cells in view that do not hold it.
    const Cache& cache = *found;
    const TileRange range = RangeOf(cache, renderer, kCellSide);
    const Vec2i first =
        glm::max(Vec2i(range.first.x, range.first.y), Vec2i(cache.shown.first.x, cache.shown.first.y) * kTileCells);
    const Vec2i last = glm::min(Vec2i(range.last.x, range.last.y),
                                (Vec2i(cache.shown.last.x, cache.shown.last.y) + 1) * kTileCells - 1);
    // Every cell from `first` to `last` is in view.
    const Vec2i firstShown = Vec2i(cache.shown.first.x, cache.shown.first.y) * kTileCells;
    const int across = (cache.shown.last.x - cache.shown.first.x + 1) * kTileCells;
    const uint32_t placeInOrder = _places[place];
    const auto holds = [&](int x, int y) {
        const auto cell = static_cast<size_t>((y - firstShown.y) * across + x - firstShown.x);
        return cache.holdsBefore[cell] > placeInOrder || (opaqueOrNothing && cache.firstLoose[cell] > place);
    };
    int held = 0;
    for (int x = first.x; x <= last.x; ++x) {
        for (int y = first.y; y <= last.y; ++y) held += holds(x, y) ? 1 : 0;
    }
    if (held == 0) return renderer.Draw(painter);
    if (held == (last.x - first.x + 1) * (last.y - first.y + 1)) return;
    // Cut to boxes of the cells that do not hold it, so that what it draws joins the batches of its paint.
    const Vec2i origin = OriginPixel(painter.GetView());
    ForEachBox(
        first, last, _boxes, [&](int x, int y) { return !holds(x, y); },
        [&](const CellBox& box) {
            const Vec2i low = origin + Vec2i(box.left, box.bottom) * kCellSide;
            const Vec2i high = origin + (Vec2i(box.right, box.top) + 1) * kCellSide;
            painter.PushCut({low.x, low.y, high.x, high.y});
            renderer.Draw(painter);
            painter.PopCut();
        });
}

}  // namespace cinder
