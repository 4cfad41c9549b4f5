#include "client/player/view/figure/figure_ink.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/player/look/derived_sprites.h"
#include "engine/assets/resources.h"
#include "engine/render/painter.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

constexpr std::string_view kInkFolder = "Ink/";
/// How much farther than its parts reach in the pose it starts in a figure may reach in another: a downed one lies
/// on its side, a walking one swings its arms.
constexpr float kPoseMargin = 1.25f;
/// How far ahead of the part being drawn the next ones are fetched: the list's entry, what tells whether a part is
/// still there, then the part, then its object's placement and its ink.
constexpr size_t kListAhead = 10;
constexpr size_t kLifelinesAhead = 6;
constexpr size_t kPartsAhead = 3;
constexpr size_t kPlacementsAhead = 1;
/// A part's corners start with the ink's whole quad.
constexpr size_t kWhole = 4;

/// Starts fetching every line of memory that `renderer` lies on: a part's drawing reads whether it runs at its start,
/// whether it is hidden in its middle and what it shows, in what colour and which way round, at its end.
void PrefetchWhole(const SpriteRenderer& renderer) {
    constexpr size_t kLine = 64;
    const char* const first = reinterpret_cast<const char*>(&renderer);
    const char* const last = first + sizeof(SpriteRenderer) - 1;
    for (const char* line = first; line < last; line += kLine) __builtin_prefetch(line);
    __builtin_prefetch(last);
}

/// The corners of `shown`'s quad grown by the ink's ring, in its order (lower left, upper left, upper right, lower
/// right), with the ink's texture coordinates; false when the ink does not fit around that sprite.
bool InkCorners(const Sprite& shown, const Sprite& ink, std::array<Vertex, 4>& corners) {
    const auto ring = FigureInk::RingOf(shown, ink);
    if (!ring) return false;
    const float reach = *ring / shown.PixelsPerUnit();
    constexpr std::array<Vec2, 4> kOutwards{Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)};
    for (size_t corner = 0; corner < corners.size(); ++corner) {
        corners[corner] = shown.Corners()[corner];
        corners[corner].position += Vec3(kOutwards[corner] * reach, 0);
        corners[corner].uv = ink.Corners()[corner].uv;
    }
    return true;
}

}  // namespace

void FigureInk::Describe(TypeBuilder<FigureInk>& type) {
    type.Base<Renderer>();
    // After the animator, the clothes and the arms have placed the figure that it first measures.
    type.Order(2000);
}

Asset<Sprite> FigureInk::InkOf(const Asset<Sprite>& sprite) {
    const Asset<Sprite> original = OriginalOf(sprite);
    if (!original || original->Key().empty()) return nullptr;
    return Resources::Probe<Sprite>(std::string(kInkFolder) + original->Key());
}

std::optional<float> FigureInk::RingOf(const Sprite& shown, const Sprite& ink) {
    const Rect& area = shown.Area();
    const Rect& inked = ink.Area();
    const float ring = (inked.width - area.width) / 2;
    if (ring <= 0 || inked.height - area.height != 2 * ring) return std::nullopt;
    return ring;
}

void FigureInk::Follow(SpriteRenderer& part) {
    for (const Object* figure = part.Owner().Parent(); figure; figure = figure->Parent()) {
        for (const Object& child : figure->Children()) {
            if (auto* ink = child.Get<FigureInk>()) return ink->Add(part);
        }
    }
}

void FigureInk::Add(SpriteRenderer& part) {
    if (std::ranges::none_of(_parts, [&](const Part& known) { return known.renderer == &part; })) {
        _parts.push_back({.renderer = &part});
    }
}

void FigureInk::OnStart() {
    const Object* figure = Owner().Parent();
    if (!figure) return;
    float reach = 0;
    const Mat4 toLocal = glm::inverse(Owner().WorldMatrix());
    for (SpriteRenderer* renderer : figure->FindAllInChildren<SpriteRenderer>(Include::Inactive)) {
        Add(*renderer);
        if (!renderer->GetSprite()) continue;
        const Bounds bounds = renderer->LocalBounds().Transformed(toLocal * renderer->Owner().WorldMatrix());
        for (const Vec3& corner :
             {bounds.min, bounds.max, Vec3(bounds.min.x, bounds.max.y, 0), Vec3(bounds.max.x, bounds.min.y, 0)}) {
            reach = std::max(reach, glm::length(Vec2(corner)));
        }
    }
    // A box that holds the figure turned any way about its feet.
    reach *= kPoseMargin;
    _bounds = {Vec3(-reach, -reach, 0), Vec3(reach, reach, 0)};
    BoundsChanged();
}

void FigureInk::FollowSprite(Part& part) {
    const SpriteRenderer* renderer = part.renderer.Get();
    const Sprite* shown = renderer ? renderer->GetSprite().get() : nullptr;
    if (shown == part.shown.get()) return;
    part.shown = renderer ? renderer->GetSprite() : nullptr;
    part.ink = InkOf(part.shown);
    part.texture = part.ink ? part.ink->GetTexture().get() : nullptr;
    std::array<Vertex, kWhole> whole;
    if (!part.ink || !InkCorners(*part.shown, *part.ink, whole)) {
        part.count = 0;
        return;
    }
    // After the ink's quad around the sprite come those of it that hold every pixel that can show: that quad itself
    // unless the ink is shown at its own scale, where its own quads moved onto that one are those.
    const bool ownScale = part.ink->PixelsPerUnit() == part.shown->PixelsPerUnit();
    const std::span<const Vertex> shownInk = ownScale ? part.ink->ShownCorners() : std::span<const Vertex>(whole);
    const std::span<Vertex> corners = Room(part, kWhole + shownInk.size());
    std::ranges::copy(whole, corners.begin());
    std::ranges::copy(shownInk, corners.begin() + kWhole);
    if (ownScale) {
        const Vec3 shift = whole[0].position - part.ink->Corners()[0].position;
        for (Vertex& corner : corners.subspan(kWhole)) corner.position += shift;
    }
}

std::span<Vertex> FigureInk::Room(Part& part, size_t count) {
    static_assert(sizeof(Part) == 64, "a part's ink takes one line of memory");
    if (count > part.room) {
        part.first = static_cast<uint32_t>(_corners.size());
        part.room = static_cast<uint16_t>(count);
        _corners.resize(_corners.size() + count);
    }
    part.count = static_cast<uint16_t>(count);
    return std::span(_corners).subspan(part.first, count);
}

void FigureInk::Draw(Painter& painter) {
    Paint paint = BasePaint();
    // The ink's pixels that can show make the same picture on fewer pixels.
    const bool clearIsNothing = paint.material && paint.material->DrawsNothingWhereClear();
    for (size_t index = 0; index < _parts.size(); ++index) {
        // The parts lie all over memory: the next ones are fetched while this one is drawn, each step once the one
        // before it has come, and the list of them before that.
        if (index + kListAhead < _parts.size()) __builtin_prefetch(&_parts[index + kListAhead]);
        if (index + kLifelinesAhead < _parts.size()) {
            __builtin_prefetch(_parts[index + kLifelinesAhead].renderer.GetLifeline().Identity());
        }
        if (index + kPartsAhead < _parts.size()) {
            if (const SpriteRenderer* next = _parts[index + kPartsAhead].renderer.Get()) PrefetchWhole(*next);
        }
        if (index + kPlacementsAhead < _parts.size()) {
            const Part& next = _parts[index + kPlacementsAhead];
            if (const SpriteRenderer* renderer = next.renderer.Get()) renderer->Owner().PrefetchPlacement();
            __builtin_prefetch(_corners.data() + next.first);
        }
        Part& part = _parts[index];
        // What each part shows is chosen by the time the figure is drawn; following it here, rather than in a step of
        // its own, spares a walk of every part of every figure in each frame.
        FollowSprite(part);
        const SpriteRenderer* renderer = part.renderer.Get();
        if (part.count == 0 || !renderer || !renderer->IsActiveAndEnabled() || renderer->IsForcedHidden()) continue;
        if (renderer->DrawMode() != SpriteDrawMode::Simple) continue;
        const float alpha = renderer->GetColor().a;
        if (alpha <= 0) continue;

        paint.texture = part.texture;
        paint.tint = Color{1, 1, 1, alpha};
        Mat4 toWorld = renderer->Owner().WorldMatrix();
        if (renderer->FlipX()) toWorld[0] *= -1;
        if (renderer->FlipY()) toWorld[1] *= -1;
        const std::span<const Vertex> corners = std::span(_corners).subspan(part.first, part.count);
        painter.DrawSpriteQuads(clearIsNothing ? corners.subspan(kWhole) : corners.first(kWhole), toWorld, paint);
    }
}

const Asset<Material>& FigureInk::DefaultMaterial() const {
    return Material::Lit();
}

}  // namespace cinder
