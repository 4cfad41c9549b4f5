#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/rect.h"
#include "engine/render/draw_list.h"
#include "engine/render/vertex.h"

namespace cinder {

class Camera;

/// What triangles are drawn with. Everything named here must stay alive until the frame has been drawn.
struct Paint {
    /// Null takes "_MainTex" from the properties or the material, else plain white.
    const Texture* texture = nullptr;
    /// Null is the unlit material.
    const Material* material = nullptr;
    const ShaderProperties* properties = nullptr;
    /// Multiplies the vertex colours.
    Color tint = colors::kWhite;
    MaskInteraction maskInteraction = MaskInteraction::None;
};

/// Where the world falls on the pixels of a target. Positions are taken relative to `eye` before they are
/// scaled, so that precision does not depend on the distance from the world's origin.
struct View {
    Vec2i size{0};
    Vec3 eye{0};
    /// The pixel on which `eye` falls.
    Vec2 eyePixel{0};
    /// Pixels to the right and upwards for a step of one unit along each world axis.
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};

    Vec2 StepToPixels(Vec3 step) const { return {glm::dot(step, right), glm::dot(step, up)}; }
    Vec2 ToPixel(Vec3 point) const { return StepToPixels(point - eye) + eyePixel; }
    /// The box around what is in view of the plane z = 0 that `toWorld` places; empty if it is seen edge on.
    Rect VisibleArea(const Mat4& toWorld) const;
};

/// Collects triangles in drawing order and merges those that share their paint into one batch: neighbours, and
/// also a piece that joins an earlier batch because it overlaps none of the pieces drawn since, which is the same
/// picture. In an overlay the "world" is the screen in pixels, with y up.
class Painter {
public:
    /// Starts a new picture, keeping the memory of the last one. An overlay has no camera.
    void Begin(const View& view, const Camera* camera = nullptr);
    /// Starts a new picture that draws only inside `area` of the view's pixels, as one of many that share a target.
    void Begin(const View& view, const Camera* camera, const PixelBox& area);

    const View& GetView() const { return _view; }
    /// Changes how what is drawn next falls on the same target, for one that works out its pixels itself.
    void SetView(const View& view) { _view = view; }
    const Camera* GetCamera() const { return _camera; }
    /// The picture so far, each batch's indices together.
    const DrawList& List() const;

    /// Three indices a triangle. Nothing is drawn when one of them names no vertex.
    void Draw(std::span<const Vertex> vertices, std::span<const uint32_t> indices, const Mat4& toWorld,
              const Paint& paint);
    /// Every four vertices go round one quad.
    void DrawQuads(std::span<const Vertex> corners, const Mat4& toWorld, const Paint& paint);
    /// `DrawQuads` for corners in the order of `Sprite::Corners`. Pixel art that is shown upright at a whole
    /// multiple of its size is moved onto the nearest pixel, where it is exact and cheapest to draw.
    void DrawSpriteQuads(std::span<const Vertex> corners, const Mat4& toWorld, const Paint& paint);
    /// Whether `DrawSpriteQuads` in `view` puts these corners of a texture of `textureSize` on the pixels, where each
    /// pixel shows one texel as it is.
    static bool SpriteQuadsFitPixelGrid(const View& view, std::span<const Vertex> corners, const Mat4& toWorld,
                                        Vec2 textureSize);

    /// Until `PopClip`, draws only inside the upright box around `area`. Clips nest.
    void PushClip(const Rect& area, const Mat4& toWorld = Mat4(1));
    void PopClip();

    /// Until `PopCut`, keeps of what is drawn only what lies inside `area`, in pixels of the target, by cutting its
    /// triangles where the box's edges cross them. Unlike a clip, this leaves what is drawn free to join the batches
    /// of its paint, and a box on whole pixels draws the same pixels as a clip would. Cuts nest.
    void PushCut(const PixelBox& area);
    void PopCut();

    /// Until `PopMask`, draws only inside these triangles, and only where their texture is not transparent. The shape
    /// itself is not shown. Masks nest, and are pushed and popped under the same clip.
    void PushMask(std::span<const Vertex> vertices, std::span<const uint32_t> indices, const Mat4& toWorld,
                  const Texture* texture);
    void PopMask();

    /// Adds quads to the area that `Paint::maskInteraction` refers to.
    void AddSpriteMask(std::span<const Vertex> corners, const Mat4& toWorld, const Texture* texture);

    /// Until it is set again, what is drawn meets the target's depth so (`Begin` ignores it), lying at `depth`, from 0
    /// to 1 and in front as it grows, where it is tested.
    void SetDepth(Depth use, float depth = 0);
    /// Until `PaintAsGiven`, draws whatever is drawn with `material` and in `color` in place of its own paint and
    /// colours, keeping its texture and shape: a picture of which pixels each thing drawn covers.
    void PaintAs(const Material* material, Color32 color);
    void PaintAsGiven() { _standIn = nullptr; }

private:
    DrawState StateFor(const Paint& paint) const;
    void AppendTriangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices, const Mat4& toWorld,
                         Color tint);
    void AppendQuads(std::span<const Vertex> corners, const Mat4& toWorld, Color tint);
    uint32_t AppendVertices(std::span<const Vertex> vertices, const Mat4& toWorld, Color tint);
    /// Cuts the triangles from `firstIndex`, whose vertices lie from `firstVertex` on, to the innermost cut.
    void Cut(size_t firstVertex, size_t firstIndex);
    /// The pixels that a piece covers at most.
    struct Area {
        Vec2 low;
        Vec2 high;

        bool Overlaps(const Area& other) const {
            return low.x < other.high.x && other.low.x < high.x && low.y < other.high.y && other.low.y < high.y;
        }
    };
    static constexpr uint32_t kNoPiece = UINT32_MAX;
    /// A piece of a batch: where it draws, where its indices lie in the list, and the piece of the batch before it.
    struct Piece {
        Area area;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        uint32_t previous = kNoPiece;
    };
    static constexpr uint32_t kNoBatch = UINT32_MAX;
    /// Where a batch draws: the box around all of it, and its pieces, the last first. One that leaves a mask has no
    /// pieces, and draws those of the batch that entered it again.
    struct Extent {
        Area box;
        uint32_t lastPiece = kNoPiece;
        uint32_t pieces = 0;
        uint32_t enteredBy = kNoBatch;
    };

    /// Draws the vertices from `firstVertex` and the indices from `firstIndex` to the end with `state`.
    void Commit(const DrawState& state, size_t firstVertex, size_t firstIndex);
    /// Whether the batch draws on any pixel of `area`.
    bool Covers(size_t batch, const Area& area) const;
    /// Makes the piece from `firstVertex` or the batch `into` take plain colour from the other's texture, if both can
    /// be drawn in one call that way, and then joins them.
    bool JoinThroughPlainTexel(size_t into, const DrawState& state, size_t firstVertex, size_t firstIndex,
                               const Area& area);
    /// Makes the piece of pixel art from `firstVertex` be drawn in the call of the batch `into`, which reads its
    /// texture as a second page, if that comes out the same, and then joins them.
    bool JoinThroughSecondPage(size_t into, const DrawState& state, size_t firstVertex, size_t firstIndex,
                               const Area& area);
    /// Which texture the vertices from `firstVertex` on read in a batch with a second page.
    static constexpr float kOwnPage = 0;
    static constexpr float kSecondPage = 1;
    void ReadFromPage(size_t firstVertex, float page);
    /// Adds the indices from `firstIndex` to the end to the batch `into`.
    void Join(size_t into, const DrawState& state, size_t firstIndex, const Area& area);
    void AddPiece(size_t batch, const Area& area, size_t firstIndex);
    /// Calls `visit` with each index of the batch.
    template <typename Visit>
    void VisitIndicesOf(size_t batch, Visit&& visit);
    /// Lays the indices of each batch out together, in the order of the batches, from the first one that a piece
    /// joined after later ones had come.
    void Arrange() const;

    View _view;
    const Camera* _camera = nullptr;
    const Material* _defaultMaterial = nullptr;
    Depth _depth = Depth::Ignored;
    /// The depth of what is drawn, in the target's clip space.
    float _depthInClipSpace = 0;
    const Material* _standIn = nullptr;
    Color32 _standInColor;
    /// From `_firstDisplaced` on, the indices lie in the order in which they were drawn until the list is asked for,
    /// since a piece that joins an earlier batch would otherwise move all the indices drawn since.
    mutable DrawList _list;
    mutable uint32_t _firstDisplaced = kNoBatch;
    /// The indices that `Arrange` lays out, kept so that a frame allocates nothing.
    mutable std::vector<uint32_t> _displaced;
    /// One for each batch of the list.
    std::vector<Extent> _extents;
    mutable std::vector<Piece> _pieces;
    std::vector<PixelBox> _clips;
    std::vector<PixelBox> _cuts;
    /// What `Cut` works on, kept so that a frame allocates nothing.
    std::vector<Vertex> _uncutVertices;
    std::vector<uint32_t> _uncutIndices;
    std::vector<uint32_t> _cutPlaces;
    /// The batches that entered the masks still open.
    std::vector<uint32_t> _masks;
};

}  // namespace cinder
