/*
 * Draws the ink behind a doll's parts as textured quads. Each late frame the main graphic collects
 * a quad in world space for every visible part that has ink, groups them by texture, and turns
 * each group into the space of the graphic that draws it. It draws the first group itself and
 * hands the others to child pages, which are the same component with `_isPage` set. A mesh is
 * rebuilt only when its texture or quads differ from the last ones.
 */
#include "client/player/view/doll/doll_ink.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

#include "client/player/view/figure/figure_ink.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

/// A part's picture grown by its ink's ring and carried by `toWorld`; nothing when the ink does not fit around it.
std::optional<std::array<Vec2, 4>> InkCorners(const Image& part, const Sprite& ink, const Mat4& toWorld) {
    // The part must have a sprite; WorldQuads ensures it, since ink is kept only for a shown
    // sprite.
    const Sprite& shown = *part.GetSprite();
    const auto ring = FigureInk::RingOf(shown, ink);
    const Rect area = part.GetRect().Area();
    if (!ring || area.IsEmpty()) return std::nullopt;
    // The picture is stretched over the rectangle, and its ring with it.
    const Vec2 reach = *ring * area.Size() / shown.Area().Size();
    const Rect grown = Rect::FromMinMax(area.Min() - reach, area.Max() + reach);
    // Lower left, upper left, upper right, lower right: BuildMesh pairs its texture coordinates
    // with the corners in this order.
    const std::array<Vec2, 4> local{grown.Min(), Vec2(grown.x, grown.Top()), grown.Max(), Vec2(grown.Right(), grown.y)};
    std::array<Vec2, 4> corners;
    std::ranges::transform(local, corners.begin(), [&](Vec2 corner) { return Vec2(toWorld * Vec4(corner, 0, 1)); });
    return corners;
}

}  // namespace

void DollInk::Describe(TypeBuilder<DollInk>& type) {
    type.Base<Graphic>();
    // After the animator and the doll have chosen and placed what it shows this frame.
    type.Order(2000);
}

void DollInk::Follow(Image& part) {
    // The nearest ancestor with an ink among its children wins, so a part may sit at any depth.
    // Without an ink nothing happens.
    for (const Object* figure = part.Owner().Parent(); figure; figure = figure->Parent()) {
        for (const Object& child : figure->Children()) {
            if (auto* ink = child.Get<DollInk>()) return ink->Add(part);
        }
    }
}

void DollInk::Add(Image& part) {
    // A layer may be reported by Follow and found again by OnStart. Listed twice, its ink would be
    // drawn twice and look darker where it is translucent.
    if (std::ranges::none_of(_parts, [&](const Part& known) { return known.image == &part; })) {
        _parts.push_back({.image = &part});
    }
}

void DollInk::OnStart() {
    SetHitTarget(false);
    const Object* body = Owner().Parent();
    if (_isPage || !body) return;
    // Inactive images are listed too, so a part shown later gets its ink without being reported.
    for (Image* image : body->FindAllInChildren<Image>(Include::Inactive)) Add(*image);
}

void DollInk::OnLateFrame() {
    if (_isPage) return;  // It draws what the doll's ink gives it.
    // In the world's space first, as a page may lie elsewhere than this graphic.
    ShowOnPages(WorldQuads());
}

DollInk::QuadsByTexture DollInk::WorldQuads() {
    QuadsByTexture byTexture;
    // A pack mounted since may ring what a part shows already otherwise.
    const uint64_t mounts = Resources::Mounts();
    const bool remounted = mounts != _mounts;
    _mounts = mounts;
    for (Part& part : _parts) {
        const Image* image = part.image.Get();
        const Asset<Sprite> shown = image ? image->GetSprite() : nullptr;
        // The ink is looked up only when the sprite or the mounts change, not every frame.
        if (shown != part.shown || remounted) {
            part.shown = shown;
            part.ink = shown ? FigureInk::InkOf(shown) : nullptr;
        }
        // The ink test comes first for a reason: a destroyed part has no sprite, so its ink was
        // just cleared and the null image is not touched. Only simple images qualify, because the
        // ring is scaled as if the whole picture filled the rectangle.
        if (!part.ink || !image->IsActiveAndEnabled() || image->GetImageType() != ImageType::Simple) continue;
        // The part's alpha goes with the quad, so the ink fades together with its part.
        const float alpha = image->GetColor().a;
        if (alpha <= 0) continue;
        if (const auto corners = InkCorners(*image, *part.ink, image->Owner().WorldMatrix())) {
            byTexture[part.ink->GetTexture()].push_back({*corners, part.ink->Uv(), alpha});
        }
    }
    return byTexture;
}

void DollInk::ShowOnPages(QuadsByTexture byTexture) {
    std::vector<DollInk*> pages{this};
    // One page for each texture after the first: three textures give this graphic and pages 0 and
    // 1. An empty map adds none.
    for (auto texture = byTexture.begin(); texture != byTexture.end() && std::next(texture) != byTexture.end();
         ++texture) {
        pages.push_back(&PageFor(pages.size() - 1));
    }
    auto texture = byTexture.begin();
    for (DollInk* page : pages) {
        if (texture == byTexture.end()) {
            page->Show(nullptr, {});
            continue;
        }
        const Mat4 toPage = glm::inverse(page->Owner().WorldMatrix());
        for (Quad& quad : texture->second) {
            for (Vec2& corner : quad.corners) corner = Vec2(toPage * Vec4(corner, 0, 1));
        }
        page->Show(texture->first, std::move(texture->second));
        ++texture;
    }
    // One entry of `pages` is this graphic, so size minus one child pages are in use. Those beyond
    // would otherwise keep showing ink from an earlier frame.
    for (size_t index = pages.size() - 1; index < _pages.size(); ++index) {
        if (_pages[index]) _pages[index]->Show(nullptr, {});
    }
}

void DollInk::Show(const Asset<Texture>& texture, std::vector<Quad> quads) {
    // The quads are in this graphic's own space, so a doll that stands still in it costs no new
    // mesh.
    if (_texture == texture && _quads == quads) return;
    _texture = texture;
    _quads = std::move(quads);
    InvalidateMesh();
}

DollInk& DollInk::PageFor(size_t index) {
    if (index < _pages.size() && _pages[index]) return *_pages[index];
    Object& object = Object::Create("Страница туши", &Owner());
    auto& page = object.Add<DollInk>();
    // Without this flag the page would collect parts itself each late frame and replace the quads
    // given to it.
    page._isPage = true;
    page.GetRect().SetAnchors({0, 0}, {1, 1});
    // A page that was destroyed is replaced at its own index. Otherwise the index equals the
    // list's size, as pages are asked for in ascending order.
    if (index < _pages.size()) {
        _pages[index] = page;
    } else {
        _pages.emplace_back(page);
    }
    return page;
}

void DollInk::BuildMesh(UiMesh& mesh) {
    mesh.texture = _texture;
    for (const Quad& quad : _quads) {
        // The two alphas multiply: a graphic at 0.5 with a part at 0.5 draws ink at 0.25.
        const Color32 color = GetColor().WithAlpha(GetColor().a * quad.alpha).ToBytes();
        const uint32_t first = mesh.AddVertex(quad.corners[0], color, quad.uv.Min());
        mesh.AddVertex(quad.corners[1], color, {quad.uv.x, quad.uv.Top()});
        mesh.AddVertex(quad.corners[2], color, quad.uv.Max());
        mesh.AddVertex(quad.corners[3], color, {quad.uv.Right(), quad.uv.y});
        mesh.JoinQuad(first);
    }
}

}  // namespace cinder
