#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/color.h"
#include "base/ref.h"
#include "engine/render/draw_list.h"
#include "engine/render/geometry/sprite_quads.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/sprite.h"

namespace cinder {

/// The point whose z sorts a sprite; the two differ only when it is tilted. The numbers are stored in map documents.
enum class SpriteSortPoint : int32_t { Center = 0, Pivot = 1 };

class SpriteRenderer;

/// Hears of every change to what a sprite renderer shows: its sprite, colour, flips and draw mode, whether it is
/// forced hidden and whether it runs. What draws beside it each frame, as a figure's ink, keeps its own copy of those
/// rather than reading the renderer again in every frame.
class SpriteWatcher {
public:
    /// `slot` is the number given to `SpriteRenderer::Watch`.
    virtual void SpriteChanged(const SpriteRenderer& renderer, uint32_t slot) = 0;

protected:
    ~SpriteWatcher() = default;
};

/// Shows a sprite in the world, under the 2D lights unless it is given another material.
class SpriteRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<SpriteRenderer>& type);

    SpriteRenderer() = default;
    explicit SpriteRenderer(Asset<Sprite> sprite) : _sprite(std::move(sprite)) {}

    const Asset<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(Asset<Sprite> sprite);
    Color GetColor() const { return _color; }
    void SetColor(Color color) {
        _color = color;
        AppearanceChanged();
        TellWatchers();
    }

    /// Flips mirror the picture about its pivot and leave the object's children alone.
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip);
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip);

    SpriteDrawMode DrawMode() const { return _drawMode; }
    void SetDrawMode(SpriteDrawMode mode);
    /// What a sliced or tiled sprite covers, in units; the sprite's own size until it is set.
    Vec2 Size() const;
    void SetSize(Vec2 size);

    void SetSortPoint(SpriteSortPoint point);
    void SetMaskInteraction(MaskInteraction interaction) {
        _maskInteraction = interaction;
        AppearanceChanged();
    }

    /// Tells `watcher` of each change to what this shows from now on, until either is gone.
    void Watch(Ref<SpriteWatcher> watcher, uint32_t slot);

    Bounds LocalBounds() const override;
    bool CanDrawStill() const override { return _maskInteraction == MaskInteraction::None; }
    bool DrawsOpaqueOrNothing(const View& view) const override;
    void Draw(Painter& painter) override;
    float SortDepth(const Bounds& worldBounds) const override;

private:
    struct Watching {
        Ref<SpriteWatcher> watcher;
        uint32_t slot = 0;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnForcedHiddenChanged() override { TellWatchers(); }
    const Asset<Material>& DefaultMaterial() const override;
    void TellWatchers() {
        if (!_watchers.empty()) TellEachWatcher();
    }
    void TellEachWatcher();
    /// Before flipping. There must be a sprite.
    Rect Area() const;
    Vec2 Mirror() const { return {_flipX ? -1 : 1, _flipY ? -1 : 1}; }
    /// The object's matrix, flipped.
    Mat4 ToWorld() const;

    Asset<Sprite> _sprite;
    Color _color = colors::kWhite;
    std::optional<Vec2> _size;
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    SpriteSortPoint _sortPoint = SpriteSortPoint::Center;
    MaskInteraction _maskInteraction = MaskInteraction::None;
    bool _flipX = false;
    bool _flipY = false;
    std::vector<Watching> _watchers;
};

}  // namespace cinder
