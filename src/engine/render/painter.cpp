#include "engine/render/painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/render/resources/material.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/vertex_placing.h"

namespace cinder {
namespace {

/// A distance too small to see, in pixels.
constexpr float kPixelTolerance = 0.05f;
/// How many batches a piece may pass to join an earlier one.
constexpr size_t kJoinReach = 16;
/// How many pieces of a batch that it passes a piece looks at, one by one, before it takes the box around them all.
constexpr uint32_t kPieceReach = 32;

const Texture* MainTextureOf(const ShaderProperties* properties) {
    const auto* property = properties ? properties->Find(kMainTextureProperty) : nullptr;
    return property ? property->texture.get() : nullptr;
}

/// The pixel edge at or below `position`, from `low` to `high`; `low` for NaN. An edge that rounding errors moved
/// off a pixel's edge stays on it.
int EdgeBelow(float position, int low, int high) {
    if (!(position > static_cast<float>(low))) return low;
    return position < static_cast<float>(high) ? static_cast<int>(std::floor(position + kPixelTolerance)) : high;
}

/// The pixel edge at or above `position`, from `low` to `high`; `low` for NaN.
int EdgeAbove(float position, int low, int high) {
    if (!(position > static_cast<float>(low))) return low;
    return position < static_cast<float>(high) ? static_cast<int>(std::ceil(position - kPixelTolerance)) : high;
}

/// Whether an edge that is `pixels` long shows its `texels` at a whole multiple of their size.
bool IsWholeMultiple(float pixels, float texels) {
    const float scale = Round(pixels / texels);
    return scale != 0 && std::abs(pixels - scale * texels) < kPixelTolerance;
}

bool FitsPixelGrid(std::span<const Vertex> corners, Vec2 textureSize) {
    for (; !corners.empty(); corners = corners.subspan(4)) {
        const Vec3 up = corners[1].position - corners[0].position;
        const Vec3 across = corners[3].position - corners[0].position;
        const Vec2 texels = (corners[2].uv - corners[0].uv) * textureSize;
        const bool upright = std::abs(up.x) < kPixelTolerance && std::abs(across.y) < kPixelTolerance;
        if (!upright || !IsWholeMultiple(across.x, texels.x) || !IsWholeMultiple(up.y, texels.y)) return false;
    }
    return true;
}

bool IsWhole(float value, float scale = 1) {
    return std::abs(value - Round(value)) * std::abs(scale) < kPixelTolerance;
}

/// Whether triangles already lie where each texel covers whole pixels: their texels map onto pixels upright, at a
/// whole multiple of their size, from a texel's corner on a pixel's corner.
bool LiesOnPixelGrid(std::span<const Vertex> vertices, Vec2 textureSize) {
    if (vertices.empty()) return false;
    const Vec2 origin(vertices.front().position);
    const Vec2 originTexel = vertices.front().uv * textureSize;
    Vec2 reach(0);
    Vec2 scale(0);
    for (const Vertex& vertex : vertices) {
        const Vec2 texels = vertex.uv * textureSize - originTexel;
        const Vec2 pixels = Vec2(vertex.position) - origin;
        for (const int axis : {0, 1}) {
            if (std::abs(texels[axis]) <= reach[axis]) continue;
            reach[axis] = std::abs(texels[axis]);
            scale[axis] = Round(pixels[axis] / texels[axis]);
        }
    }
    if (scale.x == 0 || scale.y == 0 || !IsWhole(origin.x) || !IsWhole(origin.y) || !IsWhole(originTexel.x, scale.x) ||
        !IsWhole(originTexel.y, scale.y)) {
        return false;
    }
    return std::ranges::all_of(vertices, [&](const Vertex& vertex) {
        const Vec2 away = Vec2(vertex.position) - origin - (vertex.uv * textureSize - originTexel) * scale;
        return std::abs(away.x) < kPixelTolerance && std::abs(away.y) < kPixelTolerance;
    });
}

/// Whether a piece with `piece` can be drawn in the call of `batch`. Pixel art's filter draws what lies on the
/// pixel grid exactly as well, so that does not need to match; nor does a second page, which the piece does not read.
bool CanJoin(const DrawState& batch, DrawState piece) {
    piece.onPixelGrid = batch.onPixelGrid;
    piece.secondPage = batch.secondPage;
    return piece == batch;
}

/// Whether a piece of pixel art with `piece` comes out the same when `batch` reads its texture as a second page: the
/// batch's own texture is smooth, so that its program applies no filter of its own, and the two differ in nothing else.
bool TakesSecondPage(const DrawState& batch, DrawState piece) {
    const Texture* page = piece.texture;
    const Texture* own = batch.texture;
    if (!page || !own || page == own || piece.onPixelGrid) return false;
    if (page->Filter() != TextureFilter::Point || page->Options().holdsData) return false;
    if (own->Filter() == TextureFilter::Point || own->Options().holdsData) return false;
    if ((batch.secondPage && batch.secondPage != page) || batch.material->GetShader()->HasShadeFunction()) return false;
    piece.texture = own;
    piece.secondPage = page;
    piece.onPixelGrid = batch.onPixelGrid;
    DrawState reading = batch;
    reading.secondPage = page;
    return piece == reading;
}

/// Whether plain colour drawn with `plain` comes out the same from the plain texel of `texture`: only the texture
/// tells them apart, and the shader reads the texture where the vertices point and nothing else of them.
bool TakesPlainTexelOf(const DrawState& plain, const Texture* texture, DrawState textured) {
    if (plain.texture || !texture || !texture->PlainTexel() || texture->Options().holdsData) return false;
    if (plain.material->GetShader()->HasShadeFunction()) return false;
    textured.texture = nullptr;
    textured.secondPage = nullptr;
    textured.onPixelGrid = plain.onPixelGrid;
    return textured == plain;
}

Vec2 PlainUv(const Texture& texture) {
    return (Vec2(*texture.PlainTexel()) + 0.5f) / Vec2(texture.Size());
}

void MoveOntoPixelGrid(std::span<Vertex> corners) {
    // A centred sprite of odd size lies exactly between two pixels; rounding errors must not decide which it takes.
    const Vec2 first(corners.front().position);
    const Vec3 shift(glm::floor(first + 0.5f + kPixelTolerance) - first, 0);
    for (Vertex& corner : corners) corner.position += shift;
}

Color32 Mix(Color32 from, Color32 to, float t) {
    const auto channel = [t](uint8_t a, uint8_t b) {
        if (a == b) return a;
        return static_cast<uint8_t>(std::clamp(std::lround(a + (b - a) * t), 0L, 255L));
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

/// Where the edge from `a` to `b` crosses the line on which `axis` is `at`. It is worked out from the same end
/// whichever way round the edge is taken, so that two triangles that share an edge share the point, and no pixel
/// along it is drawn twice or left out.
Vertex Crossing(const Vertex& a, const Vertex& b, int axis, float at) {
    const bool swapped = b.position.x < a.position.x || (b.position.x == a.position.x && b.position.y < a.position.y);
    const Vertex& from = swapped ? b : a;
    const Vertex& to = swapped ? a : b;
    const float t = (at - from.position[axis]) / (to.position[axis] - from.position[axis]);
    Vertex crossing{
        .position = glm::mix(from.position, to.position, t),
        .color = Mix(from.color, to.color, t),
        .uv = glm::mix(from.uv, to.uv, t),
        .uv2 = glm::mix(from.uv2, to.uv2, t),
    };
    crossing.position[axis] = at;
    return crossing;
}

/// A triangle cut to a box is a convex polygon of at most seven corners.
struct Polygon {
    std::array<Vertex, 8> corners;
    size_t count = 0;
};

/// Keeps what lies on the side of the line where `axis` is `at` that `below` names.
void CutAlong(const Polygon& polygon, Polygon& kept, int axis, float at, bool below) {
    kept.count = 0;
    const auto inside = [&](const Vertex& vertex) {
        return below ? vertex.position[axis] <= at : vertex.position[axis] >= at;
    };
    for (size_t index = 0; index < polygon.count; ++index) {
        const Vertex& corner = polygon.corners[index];
        const Vertex& next = polygon.corners[(index + 1) % polygon.count];
        if (inside(corner)) kept.corners[kept.count++] = corner;
        if (inside(corner) != inside(next)) kept.corners[kept.count++] = Crossing(corner, next, axis, at);
    }
}

}  // namespace

Rect View::VisibleArea(const Mat4& toWorld) const {
    const glm::mat2 toPixels(StepToPixels(Vec3(toWorld[0])), StepToPixels(Vec3(toWorld[1])));
    if (glm::determinant(toPixels) == 0) return {};
    const glm::mat2 toLocal = glm::inverse(toPixels);
    const Vec2 half = Vec2(size) / 2.0f;
    const Vec2 reach = glm::abs(toLocal[0]) * half.x + glm::abs(toLocal[1]) * half.y;
    return Rect::FromCenter(toLocal * (half - ToPixel(Vec3(toWorld[3]))), reach * 2.0f);
}

void Painter::Begin(const View& view, const Camera* camera) {
    _view = view;
    _camera = camera;
    _defaultMaterial = Material::Unlit().get();
    _depth = Depth::Ignored;
    _depthInClipSpace = 0;
    _standIn = nullptr;
    _list.vertices.clear();
    _list.indices.clear();
    _list.batches.clear();
    _firstDisplaced = kNoBatch;
    _extents.clear();
    _pieces.clear();
    _masks.clear();
    _clips.assign(1, {0, 0, view.size.x, view.size.y});
    _cuts.clear();
}

void Painter::Begin(const View& view, const Camera* camera, const PixelBox& area) {
    Begin(view, camera);
    _clips.front() = {std::clamp(area.left, 0, view.size.x), std::clamp(area.bottom, 0, view.size.y),
                      std::clamp(area.right, 0, view.size.x), std::clamp(area.top, 0, view.size.y)};
}

const DrawList& Painter::List() const {
    Arrange();
    return _list;
}

void Painter::Draw(std::span<const Vertex> vertices, std::span<const uint32_t> indices, const Mat4& toWorld,
                   const Paint& paint) {
    if (paint.tint.a <= 0 || _clips.back().Empty() || (!_cuts.empty() && _cuts.back().Empty())) return;
    const size_t firstVertex = _list.vertices.size();
    const size_t firstIndex = _list.indices.size();
    AppendTriangles(vertices, indices, toWorld, paint.tint);

    // Pictures of pixel art that lie on the grid as they are are sampled exactly, as sprites put there are.
    DrawState state = StateFor(paint);
    const auto placed = std::span(_list.vertices).subspan(firstVertex);
    state.onPixelGrid = state.texture && state.texture->Filter() == TextureFilter::Point &&
                        LiesOnPixelGrid(placed, state.texture->Size());
    Commit(state, firstVertex, firstIndex);
}

void Painter::DrawQuads(std::span<const Vertex> corners, const Mat4& toWorld, const Paint& paint) {
    if (paint.tint.a <= 0 || _clips.back().Empty() || (!_cuts.empty() && _cuts.back().Empty())) return;
    const size_t firstVertex = _list.vertices.size();
    const size_t firstIndex = _list.indices.size();
    AppendQuads(corners, toWorld, paint.tint);
    Commit(StateFor(paint), firstVertex, firstIndex);
}

void Painter::DrawSpriteQuads(std::span<const Vertex> corners, const Mat4& toWorld, const Paint& paint) {
    if (paint.tint.a <= 0 || _clips.back().Empty() || (!_cuts.empty() && _cuts.back().Empty())) return;
    const size_t firstVertex = _list.vertices.size();
    const size_t firstIndex = _list.indices.size();
    AppendQuads(corners, toWorld, paint.tint);

    DrawState state = StateFor(paint);
    const auto placed = std::span(_list.vertices).subspan(firstVertex);
    const bool isPixelArt = state.texture && state.texture->Filter() == TextureFilter::Point;
    state.onPixelGrid = isPixelArt && !placed.empty() && FitsPixelGrid(placed, state.texture->Size());
    if (state.onPixelGrid) MoveOntoPixelGrid(placed);
    Commit(state, firstVertex, firstIndex);
}

bool Painter::SpriteQuadsFitPixelGrid(const View& view, std::span<const Vertex> corners, const Mat4& toWorld,
                                      Vec2 textureSize) {
    std::array<Vertex, 4> placed;
    for (; corners.size() >= placed.size(); corners = corners.subspan(placed.size())) {
        for (size_t corner = 0; corner < placed.size(); ++corner) {
            const Vec3 world(toWorld * Vec4(corners[corner].position, 1));
            placed[corner] = {.position = Vec3(view.ToPixel(world), 0), .uv = corners[corner].uv};
        }
        if (!FitsPixelGrid(placed, textureSize)) return false;
    }
    return true;
}

void Painter::PushClip(const Rect& area, const Mat4& toWorld) {
    Vec2 low(std::numeric_limits<float>::max());
    Vec2 high(std::numeric_limits<float>::lowest());
    for (const float x : {area.x, area.x + area.width}) {
        for (const float y : {area.y, area.y + area.height}) {
            const Vec2 corner = _view.ToPixel(Vec3(toWorld * Vec4(x, y, 0, 1)));
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
    }
    const PixelBox outer = _clips.back();
    // Every pixel that the area touches stays: text laid out flush with a mask's edge at a scale that puts the edge
    // inside a pixel keeps the soft column of its first letters.
    _clips.push_back({EdgeBelow(low.x, outer.left, outer.right), EdgeBelow(low.y, outer.bottom, outer.top),
                      EdgeAbove(high.x, outer.left, outer.right), EdgeAbove(high.y, outer.bottom, outer.top)});
}

void Painter::PopClip() {
    if (_clips.size() > 1) _clips.pop_back();
}

void Painter::PushCut(const PixelBox& area) {
    if (_cuts.empty()) return _cuts.push_back(area);
    const PixelBox& outer = _cuts.back();
    _cuts.push_back({std::max(area.left, outer.left), std::max(area.bottom, outer.bottom),
                     std::min(area.right, outer.right), std::min(area.top, outer.top)});
}

void Painter::PopCut() {
    if (!_cuts.empty()) _cuts.pop_back();
}

void Painter::Cut(size_t firstVertex, size_t firstIndex) {
    const PixelBox& box = _cuts.back();
    const Vec2 low(static_cast<float>(box.left), static_cast<float>(box.bottom));
    const Vec2 high(static_cast<float>(box.right), static_cast<float>(box.top));
    Vec2 least(std::numeric_limits<float>::max());
    Vec2 most(std::numeric_limits<float>::lowest());
    for (const Vertex& vertex : std::span(_list.vertices).subspan(firstVertex)) {
        least = glm::min(least, Vec2(vertex.position));
        most = glm::max(most, Vec2(vertex.position));
    }
    if (glm::all(glm::greaterThanEqual(least, low)) && glm::all(glm::lessThanEqual(most, high))) return;

    _uncutVertices.assign(_list.vertices.begin() + static_cast<std::ptrdiff_t>(firstVertex), _list.vertices.end());
    _uncutIndices.assign(_list.indices.begin() + static_cast<std::ptrdiff_t>(firstIndex), _list.indices.end());
    _list.vertices.resize(firstVertex);
    _list.indices.resize(firstIndex);
    if (!(least.x < high.x && low.x < most.x && least.y < high.y && low.y < most.y)) return;

    // A corner of a triangle that lies inside is kept once for all the triangles that share it.
    constexpr uint32_t kNotKept = UINT32_MAX;
    _cutPlaces.assign(_uncutVertices.size(), kNotKept);
    Polygon polygon;
    Polygon kept;
    for (size_t index = 0; index + 3 <= _uncutIndices.size(); index += 3) {
        const std::array corners{_uncutIndices[index] - firstVertex, _uncutIndices[index + 1] - firstVertex,
                                 _uncutIndices[index + 2] - firstVertex};
        Vec2 from(std::numeric_limits<float>::max());
        Vec2 to(std::numeric_limits<float>::lowest());
        for (const size_t corner : corners) {
            from = glm::min(from, Vec2(_uncutVertices[corner].position));
            to = glm::max(to, Vec2(_uncutVertices[corner].position));
        }
        if (!(from.x < high.x && low.x < to.x && from.y < high.y && low.y < to.y)) continue;
        if (glm::all(glm::greaterThanEqual(from, low)) && glm::all(glm::lessThanEqual(to, high))) {
            for (const size_t corner : corners) {
                if (_cutPlaces[corner] == kNotKept) {
                    _cutPlaces[corner] = static_cast<uint32_t>(_list.vertices.size());
                    _list.vertices.push_back(_uncutVertices[corner]);
                }
                _list.indices.push_back(_cutPlaces[corner]);
            }
            continue;
        }
        polygon.count = 3;
        for (size_t corner = 0; corner < 3; ++corner) polygon.corners[corner] = _uncutVertices[corners[corner]];
        CutAlong(polygon, kept, 0, low.x, false);
        CutAlong(kept, polygon, 0, high.x, true);
        CutAlong(polygon, kept, 1, low.y, false);
        CutAlong(kept, polygon, 1, high.y, true);
        if (polygon.count < 3) continue;
        const auto first = static_cast<uint32_t>(_list.vertices.size());
        _list.vertices.insert(_list.vertices.end(), polygon.corners.begin(),
                              polygon.corners.begin() + static_cast<std::ptrdiff_t>(polygon.count));
        for (uint32_t corner = 1; corner + 1 < polygon.count; ++corner) {
            _list.indices.insert(_list.indices.end(), {first, first + corner, first + corner + 1});
        }
    }
}

void Painter::PushMask(std::span<const Vertex> vertices, std::span<const uint32_t> indices, const Mat4& toWorld,
                       const Texture* texture) {
    const size_t firstIndex = _list.indices.size();
    Batch mask{.state = StateFor({.texture = texture}), .firstIndex = static_cast<uint32_t>(firstIndex)};
    mask.state.kind = BatchKind::EnterMask;
    AppendTriangles(vertices, indices, toWorld, colors::kWhite);
    mask.indexCount = static_cast<uint32_t>(_list.indices.size() - firstIndex);
    _masks.push_back(static_cast<uint32_t>(_list.batches.size()));
    _list.batches.push_back(mask);
    _extents.push_back({});
    AddPiece(_list.batches.size() - 1, {}, firstIndex);
}

void Painter::PopMask() {
    if (_masks.empty()) return;
    Batch mask = _list.batches[_masks.back()];
    mask.state.kind = BatchKind::LeaveMask;
    mask.state.maskDepth = static_cast<uint8_t>(_masks.size());
    _list.batches.push_back(mask);
    _extents.push_back({.enteredBy = _masks.back()});
    _masks.pop_back();
}

void Painter::AddSpriteMask(std::span<const Vertex> corners, const Mat4& toWorld, const Texture* texture) {
    const size_t firstVertex = _list.vertices.size();
    const size_t firstIndex = _list.indices.size();
    AppendQuads(corners, toWorld, colors::kWhite);
    DrawState state = StateFor({.texture = texture});
    state.kind = BatchKind::SpriteMask;
    Commit(state, firstVertex, firstIndex);
}

DrawState Painter::StateFor(const Paint& paint) const {
    const Material* material = paint.material ? paint.material : _defaultMaterial;
    const ShaderProperties* properties = paint.properties && !paint.properties->Empty() ? paint.properties : nullptr;
    const Texture* texture = paint.texture ? paint.texture : MainTextureOf(properties);
    return {
        .material = _standIn ? _standIn : material,
        .texture = texture ? texture : MainTextureOf(material),
        .properties = _standIn ? nullptr : properties,
        .clip = _clips.back(),
        .maskDepth = static_cast<uint8_t>(_masks.size()),
        .maskInteraction = _standIn ? MaskInteraction::None : paint.maskInteraction,
        .depth = _depth,
    };
}

void Painter::SetDepth(Depth use, float depth) {
    _depth = use;
    // Exact for the depths of whole steps of 2^-24 that the still world gives, as it is for the rasteriser's way back.
    _depthInClipSpace = depth * 2 - 1;
    if (use != Depth::Tested) _depthInClipSpace = 0;
}

void Painter::PaintAs(const Material* material, Color32 color) {
    _standIn = material;
    _standInColor = color;
}

void Painter::AppendTriangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices, const Mat4& toWorld,
                              Color tint) {
    indices = indices.first(indices.size() - indices.size() % 3);
    if (indices.empty()) return;
    // A sub-mesh usually names one stretch of its mesh's vertices; the rest need not be sent.
    const auto [lowest, highest] = std::ranges::minmax(indices);
    if (highest >= vertices.size()) return;
    const uint32_t first = AppendVertices(vertices.subspan(lowest, highest - lowest + 1), toWorld, tint);
    const size_t start = _list.indices.size();
    _list.indices.resize(start + indices.size());
    std::ranges::transform(indices, _list.indices.begin() + static_cast<std::ptrdiff_t>(start),
                           [&](uint32_t index) { return first + (index - lowest); });
}

void Painter::AppendQuads(std::span<const Vertex> corners, const Mat4& toWorld, Color tint) {
    corners = corners.first(corners.size() - corners.size() % 4);
    const uint32_t first = AppendVertices(corners, toWorld, tint);
    auto index = _list.indices.size();
    _list.indices.resize(index + corners.size() / 4 * Sprite::kTriangles.size());
    for (uint32_t corner = first; corner < _list.vertices.size(); corner += 4) {
        for (const uint32_t offset : Sprite::kTriangles) _list.indices[index++] = corner + offset;
    }
}

uint32_t Painter::AppendVertices(std::span<const Vertex> vertices, const Mat4& toWorld, Color tint) {
    const size_t first = _list.vertices.size();
    _list.vertices.resize(first + vertices.size());
    const std::span<Vertex> placed = std::span(_list.vertices).subspan(first);
    painting::Placing(_view, toWorld, _depthInClipSpace).Place(vertices, placed);
    if (_standIn) {
        for (Vertex& vertex : placed) vertex.color = _standInColor;
    } else if (tint != colors::kWhite) {
        const painting::Tinter tinted(tint);
        for (Vertex& vertex : placed) vertex.color = tinted(vertex.color);
    }
    return static_cast<uint32_t>(first);
}

void Painter::Commit(const DrawState& state, size_t firstVertex, size_t firstIndex) {
    if (!_cuts.empty()) Cut(firstVertex, firstIndex);
    const auto count = static_cast<uint32_t>(_list.indices.size() - firstIndex);
    if (count == 0) return;
    Area area{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vertex& vertex : std::span(_list.vertices).subspan(firstVertex)) {
        area.low = glm::min(area.low, Vec2(vertex.position));
        area.high = glm::max(area.high, Vec2(vertex.position));
    }
    area.low = glm::max(area.low, Vec2(static_cast<float>(state.clip.left), static_cast<float>(state.clip.bottom)));
    area.high = glm::min(area.high, Vec2(static_cast<float>(state.clip.right), static_cast<float>(state.clip.top)));

    // Only colour moves: what changes the stencil stays where it was, and nothing passes it.
    const size_t reach = state.kind == BatchKind::Color ? kJoinReach : 1;
    const size_t batches = _list.batches.size();
    for (size_t back = 1; back <= std::min(reach, batches); ++back) {
        const size_t batch = batches - back;
        if (CanJoin(_list.batches[batch].state, state)) {
            if (_list.batches[batch].state.secondPage) ReadFromPage(firstVertex, kOwnPage);
            return Join(batch, state, firstIndex, area);
        }
        if (JoinThroughPlainTexel(batch, state, firstVertex, firstIndex, area)) return;
        if (JoinThroughSecondPage(batch, state, firstVertex, firstIndex, area)) return;
        if (_list.batches[batch].state.kind != BatchKind::Color || Covers(batch, area)) break;
    }
    _list.batches.push_back({state, static_cast<uint32_t>(firstIndex), count});
    _extents.push_back({});
    AddPiece(_list.batches.size() - 1, area, firstIndex);
}

bool Painter::Covers(size_t batch, const Area& area) const {
    const Extent& extent = _extents[batch];
    if (!extent.box.Overlaps(area)) return false;
    if (extent.pieces > kPieceReach) return true;
    for (uint32_t piece = extent.lastPiece; piece != kNoPiece; piece = _pieces[piece].previous) {
        if (_pieces[piece].area.Overlaps(area)) return true;
    }
    return false;
}

bool Painter::JoinThroughPlainTexel(size_t into, const DrawState& state, size_t firstVertex, size_t firstIndex,
                                    const Area& area) {
    Batch& batch = _list.batches[into];
    if (TakesPlainTexelOf(state, batch.state.texture, batch.state)) {
        const Vec2 uv = PlainUv(*batch.state.texture);
        for (Vertex& vertex : std::span(_list.vertices).subspan(firstVertex)) vertex.uv = uv;
        if (batch.state.secondPage) ReadFromPage(firstVertex, kOwnPage);
        // Plain colour comes out the same on and off the pixel grid, so the batch keeps its own.
        const DrawState joining = batch.state;
        Join(into, joining, firstIndex, area);
        return true;
    }
    if (TakesPlainTexelOf(batch.state, state.texture, state)) {
        const Vec2 uv = PlainUv(*state.texture);
        VisitIndicesOf(into, [&](uint32_t index) { _list.vertices[index].uv = uv; });
        batch.state.texture = state.texture;
        batch.state.onPixelGrid = state.onPixelGrid;
        Join(into, state, firstIndex, area);
        return true;
    }
    return false;
}

bool Painter::JoinThroughSecondPage(size_t into, const DrawState& state, size_t firstVertex, size_t firstIndex,
                                    const Area& area) {
    Batch& batch = _list.batches[into];
    if (batch.state.kind != BatchKind::Color || !TakesSecondPage(batch.state, state)) return false;
    if (!batch.state.secondPage) {
        VisitIndicesOf(into, [&](uint32_t index) { _list.vertices[index].uv2.x = kOwnPage; });
        batch.state.secondPage = state.texture;
    }
    ReadFromPage(firstVertex, kSecondPage);
    const DrawState joining = batch.state;
    Join(into, joining, firstIndex, area);
    return true;
}

void Painter::ReadFromPage(size_t firstVertex, float page) {
    for (Vertex& vertex : std::span(_list.vertices).subspan(firstVertex)) vertex.uv2.x = page;
}

void Painter::Join(size_t into, const DrawState& state, size_t firstIndex, const Area& area) {
    if (into + 1 < _list.batches.size()) _firstDisplaced = std::min(_firstDisplaced, static_cast<uint32_t>(into));
    Batch& batch = _list.batches[into];
    batch.indexCount += static_cast<uint32_t>(_list.indices.size() - firstIndex);
    batch.state.onPixelGrid = batch.state.onPixelGrid && state.onPixelGrid;
    AddPiece(into, area, firstIndex);
}

void Painter::AddPiece(size_t batch, const Area& area, size_t firstIndex) {
    Extent& extent = _extents[batch];
    extent.box =
        extent.pieces == 0 ? area : Area{glm::min(extent.box.low, area.low), glm::max(extent.box.high, area.high)};
    _pieces.push_back({.area = area,
                       .firstIndex = static_cast<uint32_t>(firstIndex),
                       .indexCount = static_cast<uint32_t>(_list.indices.size() - firstIndex),
                       .previous = extent.lastPiece});
    extent.lastPiece = static_cast<uint32_t>(_pieces.size() - 1);
    ++extent.pieces;
}

template <typename Visit>
void Painter::VisitIndicesOf(size_t batch, Visit&& visit) {
    for (uint32_t piece = _extents[batch].lastPiece; piece != kNoPiece; piece = _pieces[piece].previous) {
        const Piece& drawn = _pieces[piece];
        for (const uint32_t index : std::span(_list.indices).subspan(drawn.firstIndex, drawn.indexCount)) {
            visit(index);
        }
    }
}

void Painter::Arrange() const {
    if (_firstDisplaced == kNoBatch) return;
    // Every batch before it holds indices only in one stretch ahead of all the later ones.
    const uint32_t from = _list.batches[_firstDisplaced].firstIndex;
    _displaced.assign(_list.indices.begin() + from, _list.indices.end());
    uint32_t next = from;
    for (size_t index = _firstDisplaced; index < _list.batches.size(); ++index) {
        Batch& batch = _list.batches[index];
        const Extent& extent = _extents[index];
        if (extent.enteredBy != kNoBatch) {
            batch.firstIndex = _list.batches[extent.enteredBy].firstIndex;
            continue;
        }
        batch.firstIndex = next;
        next += batch.indexCount;
        // The pieces come last first, so they are laid out from the batch's end.
        uint32_t end = next;
        for (uint32_t piece = extent.lastPiece; piece != kNoPiece; piece = _pieces[piece].previous) {
            Piece& laid = _pieces[piece];
            end -= laid.indexCount;
            std::copy_n(_displaced.begin() + (laid.firstIndex - from), laid.indexCount, _list.indices.begin() + end);
            laid.firstIndex = end;
        }
    }
    _firstDisplaced = kNoBatch;
}

}  // namespace cinder
