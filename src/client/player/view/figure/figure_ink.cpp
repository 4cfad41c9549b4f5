#include "client/player/view/figure/figure_ink.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/player/look/derived_sprites.h"
#include "engine/assets/resources.h"
#include "engine/render/painter.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

constexpr std::string_view kInkFolder = "Ink/";
/// How much farther than its parts reach in the pose it starts in a figure may reach in another: a downed one lies
/// on its side, a walking one swings its arms.
constexpr float kPoseMargin = 1.25f;
/// How far ahead of the part being drawn a coming one's object's placement is fetched, and its corners.
constexpr size_t kPlacementsAhead = 2;
constexpr size_t kCornersAhead = 3;
/// A part's corners start with the ink's whole quad.
constexpr size_t kWhole = 4;
constexpr size_t kCacheLine = 64;

/// Fetches every line that `corners` lie on.
void PrefetchCorners(std::span<const Vertex> corners) {
    if (corners.empty()) return;
    const char* const first = reinterpret_cast<const char*>(corners.data());
    const char* const last = reinterpret_cast<const char*>(corners.data() + corners.size()) - 1;
    for (const char* line = first; line < last; line += kCacheLine) __builtin_prefetch(line);
    __builtin_prefetch(last);
}

/// The inks already found, by the sprite that they ring, and the sprites found to have none, so that a part's
/// animation swapping its frames looks no key up. Holding neither, it lets both be freed; a sprite's address is
/// another's only once it is gone, which the weak pointer tells. A pack mounted or unmounted since (`mounts`) may
/// bring another ink for a key, or one where there was none, so then all are looked up again.
struct KnownInks {
    static constexpr size_t kSweepPast = 4096;

    struct Known {
        std::weak_ptr<Sprite> shown;
        std::weak_ptr<Sprite> ink;
        bool inked = false;
    };
    std::unordered_map<const Sprite*, Known> bySprite;
    uint64_t mounts = 0;
};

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
    if (!sprite) return nullptr;
    auto& inks = Service<KnownInks>();
    auto& known = inks.bySprite;
    if (const uint64_t mounts = Resources::Mounts(); mounts != inks.mounts) {
        known.clear();
        inks.mounts = mounts;
    }
    if (const auto found = known.find(sprite.get()); found != known.end() && !found->second.shown.expired()) {
        if (!found->second.inked) return nullptr;
        if (Asset<Sprite> ink = found->second.ink.lock()) return ink;
    }
    const Asset<Sprite> original = OriginalOf(sprite);
    Asset<Sprite> ink = original && !original->Key().empty()
                            ? Resources::Probe<Sprite>(std::string(kInkFolder) + original->Key())
                            : nullptr;
    if (known.size() >= KnownInks::kSweepPast) {
        std::erase_if(known, [](const auto& entry) {
            return entry.second.shown.expired() || (entry.second.inked && entry.second.ink.expired());
        });
    }
    known[sprite.get()] = {.shown = sprite, .ink = ink, .inked = ink != nullptr};
    return ink;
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
    if (std::ranges::any_of(_held, [&](const Held& known) { return known.renderer == &part; })) return;
    const auto slot = static_cast<uint32_t>(_parts.size());
    _parts.push_back({.owner = &part.Owner()});
    _held.push_back({.renderer = &part});
    part.Watch(Ref<SpriteWatcher>(static_cast<SpriteWatcher&>(*this), *this), slot);
    SpriteChanged(part, slot);
}

void FigureInk::SpriteChanged(const SpriteRenderer& renderer, uint32_t slot) {
    Part& part = _parts[slot];
    part.drawn =
        renderer.IsActiveAndEnabled() && !renderer.IsForcedHidden() && renderer.DrawMode() == SpriteDrawMode::Simple;
    part.alpha = renderer.GetColor().a;
    part.flipX = renderer.FlipX();
    part.flipY = renderer.FlipY();
    part.stale = renderer.GetSprite() != _held[slot].shown;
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

void FigureInk::FollowSprite(size_t index) {
    Part& part = _parts[index];
    Held& held = _held[index];
    part.stale = false;
    const SpriteRenderer* renderer = held.renderer.Get();
    held.shown = renderer ? renderer->GetSprite() : nullptr;
    held.ink = InkOf(held.shown);
    part.texture = held.ink ? held.ink->GetTexture().get() : nullptr;
    std::array<Vertex, kWhole> whole;
    if (!held.ink || !InkCorners(*held.shown, *held.ink, whole)) {
        part.count = 0;
        return;
    }
    // After the ink's quad around the sprite come those of it that hold every pixel that can show: that quad itself
    // unless the ink is shown at its own scale, where its own quads moved onto that one are those.
    const bool ownScale = held.ink->PixelsPerUnit() == held.shown->PixelsPerUnit();
    const std::span<const Vertex> shownInk = ownScale ? held.ink->ShownCorners() : std::span<const Vertex>(whole);
    const std::span<Vertex> corners = Room(part, kWhole + shownInk.size());
    std::ranges::copy(whole, corners.begin());
    std::ranges::copy(shownInk, corners.begin() + kWhole);
    if (ownScale) {
        const Vec3 shift = whole[0].position - held.ink->Corners()[0].position;
        for (Vertex& corner : corners.subspan(kWhole)) corner.position += shift;
    }
}

std::span<Vertex> FigureInk::Room(Part& part, size_t count) {
    static_assert(sizeof(Part) == 32, "two parts' inks take one line of memory");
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
    // A pack mounted since may ring what a part shows already otherwise.
    if (const uint64_t mounts = Resources::Mounts(); mounts != _mounts) {
        _mounts = mounts;
        for (Part& part : _parts) part.stale = true;
    }
    // The corners that the painter reads of a part: of its whole quad, or of those that hold what can show.
    const auto drawnCorners = [&](const Part& part) {
        const std::span<const Vertex> corners = std::span(_corners).subspan(part.first, part.count);
        return clearIsNothing ? corners.subspan(kWhole) : corners.first(kWhole);
    };
    // The corners of the figures, a few lines a part, are rarely still at hand from the frame before, and their
    // objects lie all over memory: those of the parts coming up are fetched while one is drawn.
    const auto prefetchCorners = [&](size_t index) {
        if (index >= _parts.size()) return;
        const Part& coming = _parts[index];
        if (coming.drawn && !coming.stale && coming.count > 0) PrefetchCorners(drawnCorners(coming));
    };
    for (size_t index = 0; index < kCornersAhead; ++index) prefetchCorners(index);
    for (size_t index = 0; index < _parts.size(); ++index) {
        prefetchCorners(index + kCornersAhead);
        if (index + kPlacementsAhead < _parts.size()) {
            const Part& next = _parts[index + kPlacementsAhead];
            if (next.drawn) next.owner->PrefetchPlacement();
        }
        Part& part = _parts[index];
        if (!part.drawn || part.alpha <= 0) continue;
        // What each part shows is chosen by the time the figure is drawn; following it here, rather than as it
        // changes, takes the ink of only the last of the sprites that an animation showed in between.
        if (part.stale) FollowSprite(index);
        if (part.count == 0) continue;

        paint.texture = part.texture;
        paint.tint = Color{1, 1, 1, part.alpha};
        Mat4 toWorld = part.owner->WorldMatrix();
        if (part.flipX) toWorld[0] *= -1;
        if (part.flipY) toWorld[1] *= -1;
        painter.DrawSpriteQuads(drawnCorners(part), toWorld, paint);
    }
}

void FigureInk::FetchDrawingAhead() const {
    const std::span<const Part> parts = std::span(_parts).first(std::min<size_t>(_parts.size(), 4));
    for (const Part& part : parts) __builtin_prefetch(&part);
}

const Asset<Material>& FigureInk::DefaultMaterial() const {
    return Material::Lit();
}

}  // namespace cinder
