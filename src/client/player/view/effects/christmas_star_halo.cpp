/*
 * Builds a ring of star sprites once, as children of the owner, and moves them every late frame
 * from the elapsed time alone. All halos share one sprite, painted when the first of them asks for
 * it.
 */
#include "client/player/view/effects/christmas_star_halo.h"

#include <cmath>

#include "base/color.h"
#include "base/math.h"
#include "client/player/view/player_view.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

constexpr int kSide = 9;
constexpr int kStarOrder = 100;

/// One star for every halo of the running game.
struct StarSprite {
    Asset<Sprite> sprite;
};

/// A nine-pixel cross with a diamond, pale in its heart.
const Asset<Sprite>& Star() {
    auto& star = Service<StarSprite>().sprite;
    if (star) return star;
    const auto texture = Texture::Paint("ChristmasStar", kSide, kSide, [](int x, int y) {
        // Steps from the centre pixel: (5, 4) is 1 away and pale, (5, 5) is 2 away and gold, (6,
        // 5) is 3 away and off both axes, so it stays clear.
        const int distance = std::abs(x - 4) + std::abs(y - 4);
        if (y != 4 && x != 4 && distance > 2) return Color32{};
        return distance < 2 ? Color32{255, 250, 213, 255} : Color32{255, 193, 76, 255};
    });
    star = std::make_shared<Sprite>("ChristmasStar", texture, Rect{0, 0, kSide, kSide},
                                    SpriteLayout{.pivot = Vec2(0.5f), .pixelsPerUnit = 45});
    return star;
}

}  // namespace

void ChristmasStarHalo::OnCreate() {
    const SpriteRenderer* player = nullptr;
    // Inactive objects count in both searches, so a hidden player still lends the stars its
    // sorting layer.
    if (const auto* view = Owner().FindInParents<PlayerView>(Include::Inactive))
        player = view->Owner().FindInChildren<SpriteRenderer>(Include::Inactive);
    for (auto& light : lights) {
        Object& star = Object::Create("Star", &Owner());
        auto& renderer = star.Add<SpriteRenderer>();
        renderer.SetSprite(Star());
        if (player) renderer.SetSortingLayerId(player->SortingLayerId());
        renderer.SetSortingOrder(kStarOrder);
        light = renderer;
    }
}

void ChristmasStarHalo::OnLateFrame() {
    elapsed += Time::Delta();
    for (int i = 0; i < kStars; ++i) {
        if (!lights[i]) continue;
        const float share = static_cast<float>(i) / kStars;
        // A climb lasts 1 / 0.45, about 2.2 seconds, and the shares space the stars evenly along
        // it. The scale below is 0.4 at both ends and 1.15 halfway, so a star jumps from top to
        // bottom at its smallest.
        const float a = Clamp01(Repeat(share + 0.45f * elapsed, 1));
        const float angle = 2 * kPi * share + 2.6f * elapsed;
        Object& star = lights[i]->Owner();
        star.SetLocalPosition(Vec3(0.52f * std::cos(angle), 0.65f + 1.55f * a + 0.12f * std::sin(angle), 0));
        star.SetLocalScale(Vec3(0.4f + 0.75f * std::sin(kPi * a)));
    }
}

}  // namespace cinder
