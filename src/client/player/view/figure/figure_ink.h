#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/ref.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"

namespace cinder {

class Object;

/// The dark line around a whole figure, so that a person or a creature reads against any ground, a green-clad one
/// in a green forest too. It draws, behind every part of the figure that its parent holds, that part's ink: the
/// part's silhouette grown by a pixel or two, baked as `Ink/<key>` by the recipes that ask for `ink=`. Give it a
/// sorting order below the figure's parts and above its shadow; parts whose sprites have no ink are left out.
class FigureInk final : public Renderer, public SpriteWatcher {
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
    /// The first lines of its list of parts, which drawing reads first.
    void FetchDrawingAhead() const override;

private:
    /// What each frame reads of a part, side by side with the next part's: the part tells it of every change
    /// (`SpriteChanged`), so that drawing reads no renderer. The corners that it draws lie in one list for all parts,
    /// in the parts' order.
    struct Part {
        /// The part's object, read only while the part runs.
        const Object* owner = nullptr;
        /// `Held::ink`'s, which a sprite keeps for good.
        const Texture* texture = nullptr;
        /// Where its corners start in `_corners`, how many there are, and how many the room there holds. The ink's
        /// quad around `Held::shown` in the part's space comes first, measured when that changes, then of it the
        /// quads that hold every pixel of the ink that can show; none when the ink does not fit that sprite.
        uint32_t first = 0;
        uint16_t count = 0;
        uint16_t room = 0;
        float alpha = 0;
        /// Whether the part runs, is not forced hidden and shows its sprite simply.
        bool drawn = false;
        bool flipX = false;
        bool flipY = false;
        /// It shows another sprite than `Held::shown`.
        bool stale = false;
    };
    /// What a part's ink holds on to, read only when its sprite changes.
    struct Held {
        Ref<SpriteRenderer> renderer;
        /// The sprite whose ink `ink` is, held so that its address stays its own.
        Asset<Sprite> shown;
        Asset<Sprite> ink;
    };

    void Add(SpriteRenderer& part);
    void SpriteChanged(const SpriteRenderer& renderer, uint32_t slot) override;
    /// Takes the ink of what the part shows now, once it shows something else.
    void FollowSprite(size_t index);
    /// Where the part's `count` corners go: its room, or new room at the end of the list once they outgrow it. A
    /// part's room grows to the most that it has shown, so the list stops growing once each has shown its largest.
    std::span<Vertex> Room(Part& part, size_t count);
    void OnStart() override;
    const Asset<Material>& DefaultMaterial() const override;

    // What drawing reads of the ink itself lies side by side, on a line of memory or two.
    /// `Resources::Mounts` when the parts last took their inks.
    uint64_t _mounts = 0;
    std::vector<Part> _parts;
    std::vector<Vertex> _corners;
    std::vector<Held> _held;
    /// Around everything the figure may draw in any pose, in this object's space.
    Bounds _bounds;
};

}  // namespace cinder
