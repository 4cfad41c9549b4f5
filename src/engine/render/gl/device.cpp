#include "engine/render/gl/device.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/resources/material.h"

namespace cinder::gl {
namespace {

// The stencil counts nested masks in its low bits, and marks sprite masks in its top bit.
constexpr GLuint kMaskDepthBits = 0x7F;
constexpr GLuint kSpriteMaskBit = 0x80;
/// A software renderer starts on a picture only when it is handed over, and holds all that it was sent till then.
/// Handed over in parts of about this many triangles, the picture is filled on its threads while the rest is still
/// being sent, and the memory that it holds stays small enough to be used again rather than taken afresh each frame.
constexpr int64_t kTrianglesPerFlush = 12'000;
/// A batch that reads two pages reads both on every pixel, which costs a software renderer as much as a second layer
/// of pixels. A run of its triangles that reads one page alone and covers at least this many pixels is worth a call
/// of its own, by the program of that page alone.
constexpr float kPixelsWorthACall = 16'384;

const void* BufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

void DescribeAttribute(GLuint location, GLint components, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex), BufferOffset(offset));
}

/// Writes `items` at the start of the buffer bound to `target`, which holds `capacity` bytes: in place where they fit,
/// so that the driver neither makes nor clears fresh storage for each picture.
template <class Item>
void Fill(GLenum target, std::span<const Item> items, size_t& capacity) {
    if (items.size_bytes() > capacity) {
        capacity = std::bit_ceil(items.size_bytes());
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(items.size_bytes()), items.data());
}

void SetEnabled(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

void SetBlending(BlendMode mode) {
    SetEnabled(GL_BLEND, mode != BlendMode::Opaque);
    if (mode == BlendMode::Additive) {
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void SetClip(const PixelBox& clip, Vec2i targetSize) {
    SetEnabled(GL_SCISSOR_TEST, clip != PixelBox{0, 0, targetSize.x, targetSize.y});
    glScissor(clip.left, clip.bottom, std::max(clip.right - clip.left, 0), std::max(clip.top - clip.bottom, 0));
}

void SetWritesColor(bool writes) {
    glColorMask(writes, writes, writes, writes);
}

PixelBox Intersection(const PixelBox& a, const PixelBox& b) {
    return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right), std::min(a.top, b.top)};
}

/// The pixels within `clip` that a batch's triangles may touch: the box around their corners.
PixelBox Reach(const DrawList& list, uint32_t firstIndex, uint32_t indexCount, const PixelBox& clip) {
    Vec2 low(std::numeric_limits<float>::max());
    Vec2 high(std::numeric_limits<float>::lowest());
    for (uint32_t index = firstIndex; index < firstIndex + indexCount; ++index) {
        const Vec2 corner(list.vertices[list.indices[index]].position);
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    if (low.x > high.x) return {};
    const auto below = [](float value) { return static_cast<int>(std::max(std::floor(value), -1e9f)); };
    const auto above = [](float value) { return static_cast<int>(std::min(std::ceil(value), 1e9f)); };
    return Intersection({below(low.x), below(low.y), above(high.x), above(high.y)}, clip);
}

/// What of `area` lies outside `hidden`, in up to four boxes that do not overlap: below and above it, and beside it
/// at its height. Returns how many.
size_t PartsAround(const PixelBox& area, const PixelBox& hidden, std::array<PixelBox, 4>& parts) {
    if (area.Empty()) return 0;
    const PixelBox overlap = Intersection(area, hidden);
    if (overlap.Empty()) {
        parts[0] = area;
        return 1;
    }
    size_t count = 0;
    for (const PixelBox& part : {PixelBox{area.left, area.bottom, area.right, overlap.bottom},
                                 PixelBox{area.left, overlap.top, area.right, area.top},
                                 PixelBox{area.left, overlap.bottom, overlap.left, overlap.top},
                                 PixelBox{overlap.right, overlap.bottom, area.right, overlap.top}}) {
        if (!part.Empty()) parts[count++] = part;
    }
    return count;
}

/// Whether the triangle of `list` from its first index may cover a pixel of `box`: false only where a side of it has
/// the whole box, widened by a pixel, beyond it, as a thin diagonal line has much of the box around it.
bool MayReach(const DrawList& list, uint32_t firstIndex, const PixelBox& box) {
    const std::array<Vec2, 3> corners{Vec2(list.vertices[list.indices[firstIndex]].position),
                                      Vec2(list.vertices[list.indices[firstIndex + 1]].position),
                                      Vec2(list.vertices[list.indices[firstIndex + 2]].position)};
    const std::array<Vec2, 4> around{Vec2(box.left - 1, box.bottom - 1), Vec2(box.right + 1, box.bottom - 1),
                                     Vec2(box.right + 1, box.top + 1), Vec2(box.left - 1, box.top + 1)};
    for (size_t side = 0; side < 3; ++side) {
        const Vec2 from = corners[side];
        const Vec2 along = corners[(side + 1) % 3] - from;
        const auto beyond = [&](Vec2 point) { return along.x * (point.y - from.y) - along.y * (point.x - from.x); };
        const float inside = beyond(corners[(side + 2) % 3]);
        if (inside == 0) return true;
        if (std::ranges::all_of(around, [&](Vec2 point) { return beyond(point) * inside < 0; })) return false;
    }
    return true;
}

/// Keeps of the first `count` of `parts`, which lie within `reach`, those that a triangle of the batch reaches, in
/// their order, and returns how many: a triangle draws nothing on a part that it misses.
size_t KeepReached(const DrawList& list, uint32_t firstIndex, uint32_t indexCount, const PixelBox& reach,
                   std::array<PixelBox, 4>& parts, size_t count) {
    if (count == 0) return 0;
    const unsigned all = (1u << count) - 1;
    unsigned reached = 0;
    for (uint32_t index = firstIndex; index + 2 < firstIndex + indexCount && reached != all; index += 3) {
        const PixelBox box = Reach(list, index, 3, reach);
        if (box.Empty()) continue;
        for (size_t part = 0; part < count; ++part) {
            if ((reached & (1u << part)) == 0 && !Intersection(box, parts[part]).Empty() &&
                MayReach(list, index, parts[part])) {
                reached |= 1u << part;
            }
        }
    }
    size_t kept = 0;
    for (size_t part = 0; part < count; ++part) {
        if (reached & (1u << part)) parts[kept++] = parts[part];
    }
    return kept;
}

/// The pixels that a triangle of `list` covers, from its first index.
float AreaOf(const DrawList& list, uint32_t firstIndex) {
    const Vec2 a(list.vertices[list.indices[firstIndex]].position);
    const Vec2 b(list.vertices[list.indices[firstIndex + 1]].position);
    const Vec2 c(list.vertices[list.indices[firstIndex + 2]].position);
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

bool UsesStencil(const DrawState& state) {
    return state.kind != BatchKind::Color || state.maskDepth > 0 || state.maskInteraction != MaskInteraction::None;
}

void SetStencil(const DrawState& state) {
    SetEnabled(GL_STENCIL_TEST, UsesStencil(state));
    SetWritesColor(state.kind == BatchKind::Color);
    switch (state.kind) {
        case BatchKind::Color: {
            const GLuint inside = state.maskInteraction == MaskInteraction::VisibleInsideMask ? kSpriteMaskBit : 0;
            const GLuint tested = state.maskInteraction == MaskInteraction::None ? 0 : kSpriteMaskBit;
            glStencilFunc(GL_EQUAL, static_cast<GLint>(state.maskDepth | inside), kMaskDepthBits | tested);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            break;
        }
        case BatchKind::EnterMask:
        case BatchKind::LeaveMask:
            glStencilFunc(GL_EQUAL, state.maskDepth, kMaskDepthBits);
            glStencilOp(GL_KEEP, GL_KEEP, state.kind == BatchKind::EnterMask ? GL_INCR : GL_DECR);
            break;
        case BatchKind::SpriteMask:
            glStencilFunc(GL_ALWAYS, kSpriteMaskBit, 0);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            break;
    }
}

void SetDepth(Depth depth) {
    SetEnabled(GL_DEPTH_TEST, depth != Depth::Ignored);
    glDepthFunc(depth == Depth::Tested ? GL_GREATER : GL_ALWAYS);
    glDepthMask(depth == Depth::Written ? GL_TRUE : GL_FALSE);
    if (depth == Depth::Written) SetWritesColor(false);
}

ShaderFeatures FeaturesFor(const DrawState& state, bool lightMap) {
    const bool holdsData = state.texture && state.texture->Options().holdsData;
    // Plain colour reads its one texel as it is.
    const bool pixelArt = state.texture && state.texture->Filter() == TextureFilter::Point && !holdsData;
    return {
        .pixelArtFilter = pixelArt && !state.onPixelGrid,
        .mainTextureHoldsData = holdsData,
        .lightMap = lightMap,
        .mask = state.kind != BatchKind::Color,
        .secondPage = state.secondPage != nullptr,
    };
}

glm::mat3x2 PixelToWorld(const View& view) {
    const glm::mat2 step = glm::inverse(glm::mat2(view.right.x, view.up.x, view.right.y, view.up.y));
    return {step[0], step[1], Vec2(view.eye) - step * view.eyePixel};
}

const ShaderProperties::Property* FindProperty(std::string_view name, const DrawState& state) {
    const std::array<const ShaderProperties*, 4> sources{state.properties, state.material, &ShaderProperties::Globals(),
                                                         &state.material->GetShader()->Defaults()};
    for (const ShaderProperties* source : sources) {
        if (const auto* property = source ? source->Find(name) : nullptr) return property;
    }
    return nullptr;
}

/// Folds `value` into the fingerprint `seed`.
void Mix(uint64_t& seed, uint64_t value) {
    seed ^= value + 0x9E3779B97F4A7C15 + (seed << 6) + (seed >> 2);
}

void Mix(uint64_t& seed, std::span<const float> values) {
    for (const float value : values) Mix(seed, std::bit_cast<uint32_t>(value));
}

template <class Item>
bool SameItems(std::span<const Item> kept, std::span<const Item> drawn) {
    // Two empty lists may hold no memory at all, which memcmp may not be given.
    return kept.size() == drawn.size() &&
           (drawn.empty() || std::memcmp(kept.data(), drawn.data(), drawn.size_bytes()) == 0);
}

bool SameBatches(const std::vector<Batch>& kept, const std::vector<Batch>& drawn) {
    return std::ranges::equal(kept, drawn, [](const Batch& one, const Batch& other) {
        return one.state == other.state && one.firstIndex == other.firstIndex && one.indexCount == other.indexCount;
    });
}

Color32 WithStraightAlpha(Color32 pixel) {
    if (pixel.a == 0 || pixel.a == 255) return pixel;
    const auto restore = [&](int channel) {
        return static_cast<uint8_t>(std::min((channel * 255 + pixel.a / 2) / pixel.a, 255));
    };
    return {restore(pixel.r), restore(pixel.g), restore(pixel.b), pixel.a};
}

}  // namespace

Device::Device() {
    glBindVertexArray(_layout.Get());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.Get());
    DescribeAttribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
    DescribeAttribute(1, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    DescribeAttribute(2, 2, GL_FLOAT, offsetof(Vertex, uv));
    DescribeAttribute(3, 2, GL_FLOAT, offsetof(Vertex, uv2));
    glDisable(GL_DITHER);
    _plainColor->Fill({255, 255, 255, 255});
}

void Device::BeginFrame(float time) {
    _time = time;
    _counts = {};
    if (_recording) _recording->frameBegan = true;
    _textures.ReleaseUnused();
    _programs.ReleaseUnused();
    std::erase_if(_pictures, [](const auto& entry) { return entry.second.target.expired(); });
}

void Device::Clear(const Texture* target, Color color) {
    ForgetPicture(target);
    BindTarget(target);
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Device::Clear(const Texture* target, Color color, const PixelBox& area) {
    ForgetPicture(target);
    BindTarget(target);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.left, area.bottom, std::max(area.right - area.left, 0), std::max(area.top - area.bottom, 0));
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void Device::Draw(const Texture* target, const Painter& painter, const Lighting& lighting) {
    DrawBatches(target, painter, lighting, nullptr);
}

void Device::DrawAround(const Texture* target, const Painter& painter, const Lighting& lighting,
                        const PixelBox& hidden) {
    DrawBatches(target, painter, lighting, hidden.Empty() ? nullptr : &hidden);
}

void Device::DrawBatches(const Texture* target, const Painter& painter, const Lighting& lighting,
                         const PixelBox* hidden) {
    const DrawList& list = painter.List();
    if (list.indices.empty()) return;
    ForgetPicture(target);

    const View& view = painter.GetView();
    BindTarget(target);
    glViewport(0, 0, view.size.x, view.size.y);
    GLbitfield cleared = 0;
    if (std::ranges::any_of(list.batches, UsesStencil, &Batch::state)) cleared |= GL_STENCIL_BUFFER_BIT;
    if (std::ranges::any_of(list.batches, [](const Batch& batch) { return batch.state.depth != Depth::Ignored; })) {
        glDepthMask(GL_TRUE);
        glClearDepthf(0);
        cleared |= GL_DEPTH_BUFFER_BIT;
    }
    if (cleared != 0) glClear(cleared);
    if (lighting.map) _textures.Bind(kLightMapUnit, *lighting.map, TextureFilter::Bilinear);
    Upload(list.vertices, list.indices);
    if (_recording) Record(target, list, view.size);

    for (const Batch& batch : list.batches) {
        if (!batch.state.secondPage) {
            DrawBatch(list, batch, view, lighting, hidden);
            continue;
        }
        // Drawn in the order of its triangles all the same, each pixel takes the colour that the batch gives it.
        for (const PageRun& run : SplitByPage(list, batch)) {
            DrawBatch(list, {ReadingOnly(batch.state, run.page), run.firstIndex, run.indexCount}, view, lighting,
                      hidden);
        }
    }
}

void Device::DrawBatch(const DrawList& list, const Batch& batch, const View& view, const Lighting& lighting,
                       const PixelBox* hidden) {
    const auto& [state, firstIndex, indexCount] = batch;
    std::array<PixelBox, 4> parts;
    size_t count = 0;
    bool whole = true;
    if (hidden) {
        const PixelBox reach = Reach(list, firstIndex, indexCount, state.clip);
        count = KeepReached(list, firstIndex, indexCount, reach, parts, PartsAround(reach, *hidden, parts));
        if (count == 0) return;
        whole = count == 1 && parts[0] == reach;
    }
    if (!UseShader(state, view, lighting)) return;
    SetStencil(state);
    SetDepth(state.depth);
    if (whole) {
        SetClip(state.clip, view.size);
        DrawElements(firstIndex, indexCount);
        return;
    }
    // Each pixel lies in one part at most, so that it meets the batches in their order all the same.
    for (const PixelBox& part : std::span(parts).first(count)) {
        SetClip(part, view.size);
        DrawElements(firstIndex, indexCount);
    }
}

const std::vector<Device::PageRun>& Device::SplitByPage(const DrawList& list, const Batch& batch) {
    _runs.clear();
    // Runs of the triangles that read one page, each with the pixels that it covers.
    std::vector<float>& areas = _runAreas;
    areas.clear();
    const uint32_t end = batch.firstIndex + batch.indexCount;
    for (uint32_t index = batch.firstIndex; index + 2 < end; index += 3) {
        // As the program that reads both tells them apart.
        const Page page = list.vertices[list.indices[index]].uv2.x > 0.5f ? Page::Second : Page::Own;
        if (_runs.empty() || _runs.back().page != page) {
            _runs.push_back({page, index, 0});
            areas.push_back(0);
        }
        _runs.back().indexCount += 3;
        areas.back() += AreaOf(list, index);
    }
    // Those too small for a call of their own are drawn with their neighbours, by the program that reads both.
    size_t kept = 0;
    bool lastIsLarge = true;
    for (size_t run = 0; run < _runs.size(); ++run) {
        const bool large = areas[run] >= kPixelsWorthACall;
        if (kept == 0 || large || lastIsLarge) {
            _runs[kept++] = _runs[run];
        } else {
            PageRun& joined = _runs[kept - 1];
            joined.indexCount += _runs[run].indexCount;
            if (joined.page != _runs[run].page) joined.page = Page::Both;
        }
        lastIsLarge = large;
    }
    _runs.resize(kept);
    return _runs;
}

DrawState Device::ReadingOnly(const DrawState& state, Page page) {
    DrawState reading = state;
    switch (page) {
        case Page::Both: break;
        case Page::Own: reading.secondPage = nullptr; break;
        case Page::Second:
            // The second page is always read through the filter of pixel art, as the program that reads both does.
            reading.texture = state.secondPage;
            reading.secondPage = nullptr;
            reading.onPixelGrid = false;
            break;
    }
    return reading;
}

void Device::DrawElements(uint32_t firstIndex, uint32_t indexCount) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   BufferOffset(firstIndex * sizeof(uint32_t)));
    ++_counts.drawCalls;
    _counts.triangles += indexCount / 3;
    _trianglesSinceFlush += indexCount / 3;
    if (_trianglesSinceFlush >= kTrianglesPerFlush) Flush();
}

void Device::DrawUnlessUnchanged(const Texture& target, std::optional<Color> clear, const Painter& painter,
                                 const Lighting& lighting) {
    const uint64_t inputs = InputsOf(target, clear, painter, lighting);
    const DrawList& list = painter.List();
    Picture& picture = _pictures[&target];
    if (inputs != 0 && picture.inputs == inputs && picture.target.lock().get() == &target &&
        SameItems<Vertex>(picture.list.vertices, list.vertices) &&
        SameItems<uint32_t>(picture.list.indices, list.indices) && SameBatches(picture.list.batches, list.batches)) {
        ++_picturesKept;
        return;
    }
    if (clear) Clear(&target, *clear);
    Draw(&target, painter, lighting);
    picture.inputs = inputs;
    if (inputs == 0) return;
    picture.target = target.weak_from_this();
    picture.list.vertices.assign(list.vertices.begin(), list.vertices.end());
    picture.list.indices.assign(list.indices.begin(), list.indices.end());
    picture.list.batches.assign(list.batches.begin(), list.batches.end());
}

uint64_t Device::InputsOf(const Texture& target, std::optional<Color> clear, const Painter& painter,
                          const Lighting& lighting) {
    // A light map is drawn afresh for every camera.
    if (lighting.map) return 0;
    uint64_t inputs = 0;
    Mix(inputs, _textures.RevisionOf(target));
    Mix(inputs, clear.has_value());
    if (clear) Mix(inputs, std::array{clear->r, clear->g, clear->b, clear->a});
    const View& view = painter.GetView();
    Mix(inputs, std::array{static_cast<float>(view.size.x), static_cast<float>(view.size.y)});
    Mix(inputs, std::array{lighting.ambient.x, lighting.ambient.y, lighting.ambient.z});
    const auto mixTexture = [&](const Texture& texture) {
        if (texture.IsTarget()) return false;
        // A glyph new to its page changes nothing that was drawn from it.
        Mix(inputs, _textures.DrawnRevisionOf(texture));
        Mix(inputs, static_cast<uint64_t>(texture.Filter()) << 8 | static_cast<uint64_t>(texture.Wrap()));
        return true;
    };
    for (const Batch& batch : painter.List().batches) {
        const DrawState& state = batch.state;
        const Shader& shader = *state.material->GetShader();
        // What a shade function draws may change with the time.
        if (shader.HasShadeFunction()) return 0;
        Mix(inputs, static_cast<uint64_t>(shader.Blend()));
        if (!mixTexture(state.texture ? *state.texture : *_plainColor)) return 0;
        if (state.secondPage && !mixTexture(*state.secondPage)) return 0;
        const Program* program = _programs.Find(shader, FeaturesFor(state, false));
        if (!program) continue;
        Mix(inputs, reinterpret_cast<uintptr_t>(program));
        for (const Program::Property& uniform : program->properties) {
            const auto* property = FindProperty(uniform.name, state);
            if (uniform.type == GL_SAMPLER_2D) {
                if (!mixTexture(property && property->texture ? *property->texture : *Texture::White())) return 0;
            } else if (property) {
                for (const Vec4& value : property->values) Mix(inputs, std::array{value.x, value.y, value.z, value.w});
            }
        }
    }
    // Zero stands for a picture that cannot be kept.
    return inputs == 0 ? 1 : inputs;
}

void Device::ForgetPicture(const Texture* target) {
    if (!target) return;
    if (const auto found = _pictures.find(target); found != _pictures.end()) found->second.inputs = 0;
}

void Device::Copy(const Texture& from, const PixelBox& area, const Texture& to, Vec2i corner) {
    if (area.Empty()) return;
    ForgetPicture(&to);
    BindTarget(&to);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _textures.FramebufferOf(from));
    const Vec2i far = corner + Vec2i(area.right - area.left, area.top - area.bottom);
    glBlitFramebuffer(area.left, area.bottom, area.right, area.top, corner.x, corner.y, far.x, far.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _textures.FramebufferOf(to));
}

Bitmap Device::Read(const Texture& target) {
    BindTarget(&target);
    Bitmap bitmap(target.Width(), target.Height());
    std::vector<Color32> row(target.Width());
    for (int y = 0; y < target.Height(); ++y) {
        glReadPixels(0, y, target.Width(), 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
        std::ranges::transform(row, row.begin(), WithStraightAlpha);
        std::memcpy(bitmap.At(0, target.Height() - 1 - y), row.data(), row.size() * sizeof(Color32));
    }
    return bitmap;
}

std::vector<uint8_t> Device::ReadAlpha(const Texture& target, const PixelBox& area) {
    if (area.Empty()) return {};
    BindTarget(&target);
    const int width = area.right - area.left;
    const int height = area.top - area.bottom;
    std::vector<Color32> pixels(static_cast<size_t>(width) * height);
    glReadPixels(area.left, area.bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<uint8_t> alpha(pixels.size());
    std::ranges::transform(pixels, alpha.begin(), &Color32::a);
    return alpha;
}

void Device::RecordDrawsInto(const Texture* target) {
    _recording = std::make_unique<Recording>(Recording{.target = target});
}

const std::vector<DrawList>& Device::RecordedFrame() const {
    static const std::vector<DrawList> kNone;
    return _recording ? _recording->frame : kNone;
}

void Device::Record(const Texture* target, const DrawList& list, Vec2i size) {
    if (target != _recording->target) return;
    if (std::exchange(_recording->frameBegan, false)) _recording->frame.clear();
    DrawList& draw = _recording->frame.emplace_back();
    draw.vertices.reserve(list.vertices.size());
    for (Vertex vertex : list.vertices) {
        vertex.position = Vec3(Vec2(vertex.position) / Vec2(size) * 2.0f - 1.0f, 0);
        draw.vertices.push_back(vertex);
    }
    draw.indices = list.indices;
}

void Device::BindTarget(const Texture* target) {
    glDisable(GL_SCISSOR_TEST);
    SetWritesColor(true);
    glBindFramebuffer(GL_FRAMEBUFFER, target ? _textures.FramebufferOf(*target) : 0);
}

void Device::Upload(std::span<const Vertex> vertices, std::span<const uint32_t> indices) {
    glBindVertexArray(_layout.Get());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Get());
    Fill(GL_ARRAY_BUFFER, vertices, _vertexCapacity);
    Fill(GL_ELEMENT_ARRAY_BUFFER, indices, _indexCapacity);
}

bool Device::UseShader(const DrawState& state, const View& view, const Lighting& lighting) {
    const Shader& shader = *state.material->GetShader();
    const ShaderFeatures features = FeaturesFor(state, shader.IsLit() && lighting.map);
    const Program* program = _programs.Find(shader, features);
    if (!program) return false;

    glUseProgram(program->name.Get());
    SetBlending(shader.Blend());
    glUniform2fv(program->targetSize, 1, glm::value_ptr(Vec2(view.size)));
    glUniform3fv(program->ambient, 1, glm::value_ptr(shader.IsLit() ? lighting.ambient : Vec3(1)));
    if (shader.HasShadeFunction()) {
        glUniformMatrix3x2fv(program->pixelToWorld, 1, GL_FALSE, glm::value_ptr(PixelToWorld(view)));
        glUniform1f(program->time, _time);
    }

    const Texture& texture = state.texture ? *state.texture : *_plainColor;
    // Making a copy of a new picture takes a while, in which the device can fill what was drawn before it.
    if (_trianglesSinceFlush > 0 && !_textures.Holds(texture)) Flush();
    _textures.Bind(kMainTextureUnit, texture, features.pixelArtFilter ? TextureFilter::Bilinear : texture.Filter());
    glUniform2fv(program->mainTextureSize, 1, glm::value_ptr(Vec2(texture.Size())));
    if (state.secondPage) {
        if (_trianglesSinceFlush > 0 && !_textures.Holds(*state.secondPage)) Flush();
        _textures.Bind(kSecondPageUnit, *state.secondPage, TextureFilter::Bilinear);
        glUniform2fv(program->secondPageSize, 1, glm::value_ptr(Vec2(state.secondPage->Size())));
    }

    for (const Program::Property& uniform : program->properties) SetProperty(uniform, state);
    return true;
}

void Device::Flush() {
    glFlush();
    _trianglesSinceFlush = 0;
}

void Device::SetProperty(const Program::Property& uniform, const DrawState& state) {
    const auto* property = FindProperty(uniform.name, state);
    if (uniform.type == GL_SAMPLER_2D) {
        const Texture& texture = property && property->texture ? *property->texture : *Texture::White();
        _textures.Bind(uniform.textureUnit, texture, texture.Filter());
        return;
    }

    const Vec4 zero(0);
    const auto values = property && !property->values.empty() ? std::span(property->values) : std::span(&zero, 1);
    const float* first = glm::value_ptr(values.front());
    switch (uniform.type) {
        case GL_FLOAT: return glUniform1fv(uniform.location, 1, first);
        case GL_FLOAT_VEC2: return glUniform2fv(uniform.location, 1, first);
        case GL_FLOAT_VEC3: return glUniform3fv(uniform.location, 1, first);
        case GL_FLOAT_VEC4:
            return glUniform4fv(uniform.location, std::min(uniform.length, static_cast<GLint>(values.size())), first);
        case GL_INT:
        case GL_BOOL: return glUniform1i(uniform.location, TruncateToInt(*first));
        default: return;
    }
}

void Device::Prepare(const Shader& shader, const Texture& pixelArt, const Texture& smooth) {
    // Three corners on one point: a triangle that no pixel is inside.
    const std::array<Vertex, 3> corners{};
    const std::array<uint32_t, 3> indices{0, 1, 2};
    BindTarget(nullptr);
    Upload(corners, indices);

    // Pixel art on the pixel grid samples its texels as they are, with the smooth pictures' program; so does plain
    // colour, from a texture of the same kind.
    const std::array<DrawState, 3> states{
        {{.texture = &pixelArt, .onPixelGrid = true}, {.texture = &smooth}, {.texture = &pixelArt}}};
    for (const DrawState& state : states) {
        const Texture* picture = state.texture;
        const ShaderFeatures features = FeaturesFor(state, false);
        const Program* program = _programs.Find(shader, features);
        if (!program) return;
        glUseProgram(program->name.Get());
        SetBlending(shader.Blend());
        SetStencil(state);
        SetDepth(state.depth);
        _textures.Bind(kMainTextureUnit, *picture,
                       features.pixelArtFilter ? TextureFilter::Bilinear : picture->Filter());
        glDrawElements(GL_TRIANGLES, indices.size(), GL_UNSIGNED_INT, nullptr);
    }
}

bool Device::Send(const Texture& texture) {
    if (_textures.Holds(texture)) return false;
    // Which makes the copy.
    _textures.RevisionOf(texture);
    return true;
}

int Device::SendRows(const Texture& texture, int rows) {
    return _textures.SendRows(texture, rows);
}

std::string Device::RendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace cinder::gl
