#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/ui/graphics/graphic.h"

namespace cinder {

class Image;
class Sprite;
class Texture;

/// The dark line around a figure in a window, as `FigureInk` rings one in the world: behind every part of the doll,
/// that part's ink. It goes first under the doll's body, so that all the parts cover it. A graphic draws from one
/// texture, so inks that lie on another page of the atlas are drawn by a page of its own below it.
class DollInk final : public Graphic {
public:
    static void Describe(TypeBuilder<DollInk>& type);

    /// Rings a part that was added to a doll after it started, as a hair or beard layer, too.
    static void Follow(Image& part);

protected:
    void BuildMesh(UiMesh& mesh) override;

private:
    struct Part {
        Ref<Image> image;
        /// The sprite whose ink `ink` is, held so that its address stays its own.
        Asset<Sprite> shown;
        Asset<Sprite> ink;
    };
    struct Quad {
        /// In the order of `UiMesh::AddQuad`, in this graphic's space.
        std::array<Vec2, 4> corners;
        Rect uv;
        float alpha = 1;

        bool operator==(const Quad&) const = default;
    };
    using QuadsByTexture = std::map<Asset<Texture>, std::vector<Quad>>;

    void OnStart() override;
    void OnLateFrame() override;

    void Add(Image& part);
    /// The page that draws the inks of the texture after this graphic's `index` others, made when there is none yet.
    DollInk& PageFor(size_t index);
    void Show(const Asset<Texture>& texture, std::vector<Quad> quads);
    /// The inks of the parts that show, in the world's space, by texture. A part whose sprite changed learns its ink.
    QuadsByTexture WorldQuads();
    /// Gives the quads of each texture to a page of its own, this graphic first, and leaves the pages after them empty.
    void ShowOnPages(QuadsByTexture byTexture);

    std::vector<Part> _parts;
    /// The asset library's mounts when the parts last learnt their inks.
    uint64_t _mounts = 0;
    /// Below this graphic, for the textures after its own.
    std::vector<Ref<DollInk>> _pages;
    bool _isPage = false;
    Asset<Texture> _texture;
    std::vector<Quad> _quads;
};

}  // namespace cinder
