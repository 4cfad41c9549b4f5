/*
 * Builds decoration and ground as child objects of the component's owner and maps an event key to
 * a folder name and a ground colour. Add cuts a sprite out of an atlas and places it by a point
 * just above its lower edge, optionally with a box collider at the foot. The key prefixes object
 * names, while safeZone selects scale and drawing order. Folder and Ground depend on nothing but
 * the key they are given.
 */
#include "client/world/seasonal/seasonal_scene_decor.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/text.h"
#include "engine/physics/colliders.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

constexpr float kPixelsPerUnit = 50;
constexpr Vec2 kDecorPivot(0.5f, 0.06f);
constexpr float kBaseLift = 0.06f;

}  // namespace

void SeasonalSceneDecor::Describe(TypeBuilder<SeasonalSceneDecor>& type) {
    type.Field("eventKey", &SeasonalSceneDecor::eventKey);
    type.Field("safeZone", &SeasonalSceneDecor::safeZone);
}

SpriteRenderer& SeasonalSceneDecor::Add(const Asset<Texture>& atlas, std::string_view objectName, Rect rect,
                                        Vec2 position, bool collision) {
    const auto width = static_cast<float>(atlas->Width());
    const auto height = static_cast<float>(atlas->Height());
    // Keeps the cut inside the atlas: on one 512 pixels wide, a rect at x 500 with width 100
    // shrinks to width 12, and one starting at 600 is moved to 511 with width 1.
    rect.x = std::clamp(rect.x, 0.0f, width - 1);
    rect.y = std::clamp(rect.y, 0.0f, height - 1);
    rect.width = std::min(rect.width, width - rect.x);
    rect.height = std::min(rect.height, height - rect.y);
    auto sprite = std::make_shared<Sprite>(eventKey + "_" + std::string(objectName), atlas, rect,
                                           SpriteLayout{.pivot = kDecorPivot, .pixelsPerUnit = kPixelsPerUnit});

    Object& object = Object::Create(eventKey + "_" + std::string(objectName), &Owner());
    object.SetLocalPosition(Vec3(position, 0));
    object.SetLocalScale(Vec3(safeZone ? 2.7f : 3.1f));
    auto& renderer = object.Add<SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetSortingOrder(safeZone ? 18 : 5);
    if (collision) {
        const Vec2 size = sprite->Size();
        // The minimums keep small props blocking. For a sprite of 4 by 2 units the box is 2.48
        // wide and 0.35 high, as 0.15 * 2 gives only 0.3; its bottom lies at -0.06 and its centre
        // at 0.115.
        const Vec2 box(std::max(0.8f, 0.62f * size.x), std::max(0.35f, 0.15f * size.y));
        // The bottom edge of the box stands a little above the sprite's own.
        const float bottom = -kDecorPivot.y * size.y + kBaseLift;
        auto& collider = object.Add<BoxCollider>();
        collider.SetSize(box);
        collider.SetOffset(Vec2(0, bottom + box.y / 2));
    }
    return renderer;
}

SpriteRenderer& SeasonalSceneDecor::AddGround(Vec2 position, Vec2 size, Color32 colour) {
    const std::array<Color32, 4> pixels{colour, colour, colour, colour};
    auto texture = Texture::Create(eventKey + "_Ground", 2, 2, {.filter = TextureFilter::Point});
    texture->SetPixels(pixels);
    Object& object = Object::Create(eventKey + "_Ground", &Owner());
    object.SetLocalPosition(Vec3(position, 0));
    object.SetLocalScale(Vec3(size, 1));
    auto& renderer = object.Add<SpriteRenderer>();
    // Two pixels at 2 pixels per unit make a sprite one unit square, so the object's scale is
    // directly the ground's size in units.
    renderer.SetSprite(Sprite::Create(texture, {.pivot = Vec2(0.5f), .pixelsPerUnit = 2}));
    renderer.SetSortingOrder(-60);
    return renderer;
}

// The table holds keys whose folder has a capital inside the word, which raising the first letter
// cannot produce. Other keys get just that: "halloween" becomes "Halloween", and an empty key
// stays empty.
std::string SeasonalSceneDecor::Folder(std::string_view key) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kFolders{{
        {"womensday", "WomensDay"},
        {"springlabor", "SpringLabor"},
        {"russiaday", "RussiaDay"},
        {"catsday", "CatsDay"},
        {"unityday", "UnityDay"},
    }};
    for (const auto& [event, folder] : kFolders)
        if (event == key) return std::string(folder);
    std::string folder(key);
    if (!folder.empty() && folder[0] >= 'a' && folder[0] <= 'z') folder[0] = static_cast<char>(folder[0] - 'a' + 'A');
    return folder;
}

Color32 SeasonalSceneDecor::Ground(std::string_view key) {
    if (key == "kupala") return {51, 72, 52, 255};
    if (key == "cosmonautics") return {61, 65, 72, 255};
    if (key == "halloween") return {48, 43, 46, 255};
    if (key == "christmas") return {176, 192, 198, 255};
    if (key == "knowledge") return {83, 75, 62, 255};
    // Shared by every key not listed above, among them "womensday" and "catsday".
    return {82, 78, 63, 255};
}

}  // namespace cinder
