#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "base/ref.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/sprite.h"

namespace cinder {

class SpriteRenderer;

/// The dark line around a whole figure, so that a person or a creature reads against any ground, a green-clad one
/// in a green forest too. It draws, behind every part of the figure that its parent holds, that part's ink: the
/// part's silhouette grown by a pixel or two, baked as `Ink/<key>` by the recipes that ask for `ink=`. Give it a
/// sorting order below the figure's parts and above its shadow; parts whose sprites have no ink are left out.
class FigureInk final : public Renderer {
public:
    static void Describe(TypeBuilder<FigureInk>& type);

    /// The ink of a sprite, found by its key; a copy that the game made of a baked sprite, recoloured, with a face
    /// stamped on it or fitted under a hat, has its original's.
    static Asset<Sprite> InkOf(const Asset<Sprite>& sprite);
    /// How many of its pixels `ink` reaches beyond `shown` on each side; nothing when it cannot be that sprite's ink.
    static std::optional<float> RingOf(const Sprite& shown, const Sprite& ink);
    /// Rings a part that was added to a figure after it started, as a hair or beard layer, too.
    static void Follow(SpriteRenderer& part);

    Bounds LocalBounds() const override { return _bounds; }
    void Draw(Painter& painter) override;

private:
    /// What each frame reads of a part lies in these few bytes, side by side with the next part's; the corners that
    /// it draws lie apart.
    struct Part {
        Ref<SpriteRenderer> renderer;
        /// The sprite whose ink `ink` is, held so that its address stays its own.
        Asset<Sprite> shown;
        Asset<Sprite> ink;
        /// The ink's quad around `shown`, in the part's space, measured when `shown` changes, then of it the quads
        /// that hold every pixel of the ink that can show; empty when the ink does not fit that sprite.
        std::vector<Vertex> corners;

        static constexpr size_t kWhole = 4;
        std::span<const Vertex> Whole() const { return std::span(corners).first(kWhole); }
        std::span<const Vertex> Shown() const { return std::span(corners).subspan(kWhole); }
    };

    void Add(SpriteRenderer& part);
    /// Takes the ink of what the part shows now, once it shows something else.
    static void FollowSprite(Part& part);
    void OnStart() override;
    const Asset<Material>& DefaultMaterial() const override;

    std::vector<Part> _parts;
    /// Around everything the figure may draw in any pose, in this object's space.
    Bounds _bounds;
};

}  // namespace cinder
