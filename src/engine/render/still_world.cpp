#include "engine/render/still_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "base/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl/device.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/sorting/draw_order.h"
#include "engine/render/sorting/renderer_index.h"
#include "engine/render/window.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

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
/// The places in a painting's order that the depth can tell apart.
constexpr size_t kMostPlaces = (size_t{1} << 23) - 1;
/// The numbers of renderers and their places are kept in rows of this many pixels.
constexpr int kPlacesAcross = 256;

/// Draws, where a renderer's texture is opaque, the number that its colour holds, and nothing where it is clear.
constexpr std::string_view kNamingShader = R"(#pragma blend opaque
vec4 Shade() {
    if (MainTexture(vUv).a < 0.5) discard;
    return vColor;
}
)";
/// Sets the depth to the place of the renderer whose number the picture holds, which `_Places` tells, as the frame
/// draws it at: 0 where it holds none, behind all.
constexpr std::string_view kDepthShader = R"(#pragma blend opaque
uniform sampler2D _Places;
vec4 Shade() {
    ivec2 id = ivec2(round(MainTexture(vUv).rg * 255.0));
    vec3 place = round(texelFetch(_Places, id.yx, 0).rgb * 255.0);
    gl_FragDepth = dot(place, vec3(65536.0, 256.0, 1.0)) / 16777216.0;
    return vec4(0.0);
}
)";

/// A number of up to 24 bits in the colour channels, the highest byte first.
Color32 Encoded(uint32_t number) {
    return {static_cast<uint8_t>(number >> 16), static_cast<uint8_t>(number >> 8), static_cast<uint8_t>(number), 255};
}
/// A renderer's number in red and green, the higher byte first, which is all that a picture of them keeps.
Color32 EncodedId(uint32_t id) {
    return {static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id), 0, 255};
}
/// Pictures of which renderer each pixel shows.
constexpr TextureOptions kIdPicture{.filter = TextureFilter::Point, .twoChannels = true};
/// The pages, which tiles' pictures are copied to.
constexpr TextureOptions kPage{.filter = TextureFilter::Point, .copiedIntoOnly = true};
constexpr TextureOptions kIdPage{.filter = TextureFilter::Point, .twoChannels = true, .copiedIntoOnly = true};

int FloorDiv(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

/// Calls `each` with boxes of whole cells of the range from `first` to `last` that together are its cells that are
/// `covered`, each once: a run of a row grows upward for as long as the rows above have the same run. `open` is
/// what it works on, kept by the caller so that a frame allocates nothing.
template <typename Box, typename Covered, typename Each>
void ForEachBox(Vec2i first, Vec2i last, std::vector<Box>& open, const Covered& covered, const Each& each) {
    open.clear();
    for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x) {
            if (!covered(x, y)) continue;
            const int from = x;
            while (x < last.x && covered(x + 1, y)) ++x;
            const auto grows = std::ranges::find_if(
                open, [&](const Box& box) { return box.left == from && box.right == x && box.top == y - 1; });
            if (grows != open.end()) {
                grows->top = y;
            } else {
                open.push_back({from, y, x, y});
            }
        }
        size_t kept = 0;
        for (const Box& box : open) {
            if (box.top == y) {
                open[kept++] = box;
            } else {
                each(box);
            }
        }
        open.resize(kept);
    }
    for (const Box& box : open) each(box);
}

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

int StillWorld::CellIndex(int x, int y) {
    const int across = x - FloorDiv(x, kTileCells) * kTileCells;
    const int up = y - FloorDiv(y, kTileCells) * kTileCells;
    return up * kTileCells + across;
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
    for (auto& [key, tile] : cache.tiles) Release(tile.slot);
    cache.tiles.clear();
}

bool StillWorld::RedrawsOwed() const {
    return std::ranges::any_of(_caches, [](const Cache& cache) { return cache.owed > 0; });
}

size_t StillWorld::Pages() const {
    return static_cast<size_t>(std::ranges::count_if(_pages, [](const Page& page) { return page.texture != nullptr; }));
}

StillWorld::Slot StillWorld::TakeSlot() {
    auto page = std::ranges::find_if(_pages, [](const Page& page) { return page.used < kPageTiles * kPageTiles; });
    if (page == _pages.end()) page = _pages.emplace(_pages.end());
    if (!page->texture) {
        constexpr int kSide = kTileSide * kPageTiles;
        page->texture = Texture::CreateTarget("Still world", kSide, kSide, kPage);
    }
    const auto free = std::ranges::find(page->taken, false);
    *free = true;
    page->opaque[free - page->taken.begin()] = 0;
    ++page->used;
    return {static_cast<uint32_t>(page - _pages.begin()), static_cast<uint32_t>(free - page->taken.begin())};
}

void StillWorld::Release(const Slot& slot) {
    if (slot.IsEmpty()) return;
    if (_rowsDrawn && _rowsDrawn->slot == slot) _rowsDrawn.reset();
    Page& page = _pages[slot.page];
    page.taken[slot.place] = false;
    if (--page.used == 0) {
        page.texture.reset();
        page.ids.reset();
    }
}

PixelBox StillWorld::AreaOf(const Slot& slot) {
    const int left = static_cast<int>(slot.place % kPageTiles) * kTileSide;
    const int bottom = static_cast<int>(slot.place / kPageTiles) * kTileSide;
    return {left, bottom, left + kTileSide, bottom + kTileSide};
}

void StillWorld::PlaceRowsDrawn() {
    if (!_rowsDrawn) return;
    const auto [slot, area, ids] = *std::exchange(_rowsDrawn, std::nullopt);
    const PixelBox place = AreaOf(slot);
    gl::Device& device = Service<Window>().Device();
    Page& page = _pages[slot.page];
    device.Copy(*_canvas, area, *page.texture, {place.left, place.bottom + area.bottom});
    if (ids) {
        constexpr int kSide = kTileSide * kPageTiles;
        if (!page.ids) page.ids = Texture::CreateTarget("Still world's names", kSide, kSide, kIdPage);
        device.Copy(*_idCanvas, area, *page.ids, {place.left, place.bottom + area.bottom});
    }
    // The rows are whole rows of cells of the tile, which lies at the canvas's origin.
    const std::vector<uint8_t> alpha = device.ReadAlpha(*_canvas, area);
    Cells& opaque = page.opaque[slot.place];
    for (int row = area.bottom / kCellSide; row < area.top / kCellSide; ++row) {
        for (int column = 0; column < kTileCells; ++column) {
            bool whole = true;
            for (int y = row * kCellSide; y < (row + 1) * kCellSide && whole; ++y) {
                const auto first = alpha.begin() + (y - area.bottom) * kTileSide + column * kCellSide;
                whole = std::all_of(first, first + kCellSide, [](uint8_t value) { return value == UINT8_MAX; });
            }
            const Cells bit = CellBit(column, row);
            opaque = static_cast<Cells>(whole ? opaque | bit : opaque & ~bit);
        }
    }
}

uint32_t StillWorld::IdOf(Renderer& renderer) {
    if (renderer._stillIdRound != _idRound || renderer._stillId == 0) {
        if (_lastId + 1 >= kIdsInRound) return 0;
        renderer._stillId = ++_lastId;
        renderer._stillIdRound = _idRound;
    }
    return renderer._stillId;
}

void StillWorld::NotePlaces(Cache& cache, std::span<Renderer* const> sorted, size_t first) {
    if (!cache.places) {
        cache.places =
            Texture::Create("Still world's places", kPlacesAcross, kIdsInRound / kPlacesAcross, {.holdsData = true});
        cache.depthProperties = std::make_unique<ShaderProperties>();
        cache.depthProperties->SetTexture("_Places", cache.places);
    }
    Texture& places = *cache.places;
    _placedNow.clear();
    _placedAgain.resize(kIdsInRound);
    for (size_t index = first; index < sorted.size(); ++index) {
        if (!_opaqueOrNothing[index]) continue;
        const Renderer& renderer = *sorted[index];
        if (renderer._stillIdRound != _idRound || renderer._stillId == 0) continue;
        const uint32_t id = renderer._stillId;
        const int x = static_cast<int>(id % kPlacesAcross);
        const int y = static_cast<int>(id / kPlacesAcross);
        const Color32 place = Encoded(static_cast<uint32_t>(index + 1));
        if (places.Pixel(x, y) != place) places.SetPixel(x, y, place);
        _placedNow.push_back(id);
        _placedAgain[id] = true;
    }
    // Those no longer in view are behind all.
    for (const uint32_t id : cache.placed) {
        if (!_placedAgain[id]) {
            places.SetPixel(static_cast<int>(id % kPlacesAcross), static_cast<int>(id / kPlacesAcross), {});
        }
    }
    for (const uint32_t id : _placedNow) _placedAgain[id] = false;
    std::swap(cache.placed, _placedNow);
}

bool StillWorld::PaintDepth(Painter& painter, const Cache& cache, Vec2i origin, Vec2i firstCell, int cellsAcross) {
    if (!_depth) {
        _depth = std::make_shared<Material>("Still world's depth",
                                            Shader::Create("Still world's depth", std::string(kDepthShader)));
    }
    painter.SetDepth(Depth::Written);
    bool drawn = false;
    for (const auto& [key, tile] : _shown) {
        if (tile->slot.IsEmpty() || !tile->namesAny) continue;
        const Page& page = _pages[tile->slot.page];
        if (!page.ids) continue;
        const Vec2i tileCell = Vec2i(key.x, key.y) * kTileCells - firstCell;
        const struct Paint paint{
            .texture = page.ids.get(), .material = _depth.get(), .properties = cache.depthProperties.get()};
        ForEachBox(
            Vec2i(0), Vec2i(kTileCells - 1), _boxes,
            [&](int x, int y) {
                const auto cell = static_cast<size_t>((tileCell.y + y) * cellsAcross + tileCell.x + x);
                return cache.firstLoose[cell] != kNoPlace;
            },
            [&](const CellBox& box) {
                DrawCells(painter, origin, key, tile->slot, paint, box);
                drawn = true;
            });
    }
    painter.SetDepth(Depth::Ignored);
    return drawn;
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
    if (_idRound == 0 || _lastId >= kIdsInRound / 2) {
        if (_idRound != 0) {
            for (Cache& each : _caches) Forget(each);
        }
        _idRound = NextPainting();
        _lastId = 0;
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
    const Vec2i first(FloorDiv(-origin.x, kTileSide), FloorDiv(-origin.y, kTileSide));
    const Vec2i last(FloorDiv(view.size.x - 1 - origin.x, kTileSide), FloorDiv(view.size.y - 1 - origin.y, kTileSide));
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
        for (int x = FloorDiv(low.x, kTileCells); x <= FloorDiv(high.x, kTileCells); ++x) {
            for (int y = FloorDiv(low.y, kTileCells); y <= FloorDiv(high.y, kTileCells); ++y) {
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
            PlaceRowsDrawn();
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
            const Page& page = _pages[tile->slot.page];
            const Cells opaqueCells = page.opaque[tile->slot.place];
            const struct Paint paint{.texture = page.texture.get(),
                                     .material = opaque ? _opaque.get() : Material::Lit().get()};
            const auto draw = [&](const CellBox& box) { DrawCells(painter, origin, key, tile->slot, paint, box); };
            const Cells drawn = opaque ? opaqueCells : static_cast<Cells>(kAllCells & ~opaqueCells);
            if (drawn == kAllCells) {
                draw({0, 0, kTileCells - 1, kTileCells - 1});
            } else if (drawn != 0) {
                ForEachBox(
                    Vec2i(0), Vec2i(kTileCells - 1), _boxes, [&](int x, int y) { return (drawn & CellBit(x, y)) != 0; },
                    draw);
            }
        }
    }
    cache.setsDepth = false;
    if (sorted.size() < kMostPlaces && std::ranges::any_of(_shown, [](const auto& shown) {
            return shown.second->namesAny && !shown.second->slot.IsEmpty();
        })) {
        NotePlaces(cache, sorted, kept);
        cache.setsDepth = PaintDepth(painter, cache, origin, firstCell, across.x);
    }
    painter.SetView(view);

    std::erase_if(cache.tiles, [&](const auto& entry) {
        if (entry.second.lastShown + kFramesKept >= _frame) return false;
        Release(entry.second.slot);
        return true;
    });
    return kept;
}

void StillWorld::DrawCells(Painter& painter, Vec2i origin, TileKey key, const Slot& slot, const struct Paint& paint,
                           const CellBox& box) {
    constexpr float kPageSide = kTileSide * kPageTiles;
    const Vec2 corner(origin + Vec2i(key.x, key.y) * kTileSide);
    const PixelBox area = AreaOf(slot);
    const Vec2 onPage(area.left, area.bottom);
    const auto at = [&](Vec2i cell) {
        const Vec2 pixels(cell * kCellSide);
        return Vertex{.position = Vec3(corner + pixels, 0), .uv = (onPage + pixels) / kPageSide};
    };
    const std::array corners{at({box.left, box.bottom}), at({box.left, box.top + 1}), at({box.right + 1, box.top + 1}),
                             at({box.right + 1, box.bottom})};
    painter.Draw(corners, Sprite::kTriangles, Mat4(1), paint);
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
        Release(std::exchange(tile.slot, {}));
        tile.namesAny = false;
        return;
    }
    if (tile.slot.IsEmpty()) tile.slot = TakeSlot();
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
    if (!_canvas) _canvas = Texture::CreateTarget("Still world canvas", kTileSide, kTileSide, TextureFilter::Point);
    PlaceRowsDrawn();
    // All of it, though only the rows are copied to their page: the software renderer makes its clear of a part of a
    // target ready apart, which cost the first rows drawn in a run several milliseconds of the main thread.
    device.Clear(_canvas.get(), Color(0, 0, 0, 0));
    device.Draw(_canvas.get(), _painter);

    // Which of them each pixel shows, for the frame's depth.
    _painter.Begin(onTile, &camera, part);
    if (!_named.empty() && !_naming) {
        _naming = std::make_shared<Material>("Still world's names",
                                             Shader::Create("Still world's names", std::string(kNamingShader)));
    }
    for (Renderer* renderer : _named) {
        const uint32_t id = IdOf(*renderer);
        if (id == 0) continue;
        _painter.PaintAs(_naming.get(), EncodedId(id));
        Log::Guard("naming the still world", [&] { renderer->Draw(_painter); });
    }
    _painter.PaintAsGiven();
    const bool names = !_painter.List().indices.empty();
    tile.namesAny = names || (!whole && tile.namesAny);
    // Names that the page holds of an earlier picture are cleared.
    const bool ids = names || _pages[tile.slot.page].ids;
    if (ids) {
        if (!_idCanvas) {
            _idCanvas = Texture::CreateTarget("Still world's names", kTileSide, kTileSide, kIdPicture);
        }
        device.Clear(_idCanvas.get(), Color(0, 0, 0, 0));
        device.Draw(_idCanvas.get(), _painter);
    }
    _rowsDrawn = RowsDrawn{tile.slot, part, ids};
}

void StillWorld::DrawRowsOwed() {
    PlaceRowsDrawn();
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
    if (found->setsDepth) painter.SetDepth(Depth::Tested, DepthOf(place));
    if (!Keeps(renderer)) return renderer.Draw(painter);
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
