/*
 * Finds the sprite that stands for a rank and remembers it by rank id. Get asks the scene's binder
 * for an icon key, then the packed list, then a picture named after the rank, and at last draws a
 * board from the recipe. A drawn board goes onto the glyph atlas's page if it fits there, else
 * into a texture of its own. The static methods share one service object, and registering or
 * removing a binder empties its cache.
 */
#include "client/progression/ranks/rank_insignia_factory.h"

#include <fmt/format.h>

#include "base/json.h"
#include "base/log.h"
#include "client/player/view/player_view.h"
#include "client/progression/ranks/rank_icons.h"
#include "client/progression/ranks/rank_insignia_drawing.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/service.h"
#include "engine/text/glyph_atlas.h"
#include "shared/catalogs/progression/rank_catalog.h"

namespace cinder {
namespace {

constexpr std::string_view kPictureKeyPrefix = "Ranks/rank_";
constexpr float kPixelsPerUnit = 100;

bool IsOnTextPage(const Sprite& sprite) {
    // Compares with the atlas's current page, so a board on an earlier page does not pass.
    return sprite.GetTexture() == Service<GlyphAtlas>().Page();
}

/// Boards drawn alike share their place on the page: the key is the picture itself.
std::string PictureKey(const std::vector<Color32>& pixels) {
    return std::string(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(Color32));
}

}  // namespace

RankInsigniaFactory& RankInsigniaFactory::State() {
    return Service<RankInsigniaFactory>();
}

Asset<Sprite> RankInsigniaFactory::Get(int32_t rankId) {
    RankInsigniaFactory& state = State();
    // A drawn board lies on the glyphs' page, and is drawn again on the page that follows a full one.
    if (const auto cached = state._cache.find(rankId);
        cached != state._cache.end() && cached->second &&
        (!cached->second->Key().empty() || IsOnTextPage(*cached->second))) {
        return cached->second;
    }
    Asset<Sprite> sprite;
    if (const std::string key = AuthoredIconKey(rankId); !key.empty()) sprite = Resources::Probe<Sprite>(key);
    // Also reached when an authored key finds no sprite. Rank 7 is looked up as "Ranks/rank_7".
    if (!sprite) sprite = Resources::Probe<Sprite>(fmt::format("{}{}", kPictureKeyPrefix, rankId));
    if (!sprite) sprite = Draw(&RankCatalog::Get(rankId));
    state._cache[rankId] = sprite;
    return sprite;
}

std::string RankInsigniaFactory::AuthoredIconKey(int32_t rankId) {
    RankInsigniaFactory& state = State();
    if (RankIconsBinder* binder = state._binder.Get()) {
        if (std::string key = binder->Get(rankId); !key.empty()) return key;
    }
    if (!state._iconsLoaded) {
        // Set before reading, so a missing or unreadable list is not read again at every call.
        // ClearCache lifts it.
        state._iconsLoaded = true;
        if (const auto text = Resources::ReadText(RankIconsAsset::kKey)) {
            if (auto read = FromJson<RankIconsAsset>(*text)) {
                state._icons = std::make_shared<RankIconsAsset>(*std::move(read));
            } else {
                Log::Warning("The rank icons could not be read: {}", read.error());
            }
        }
    }
    return state._icons ? state._icons->Get(rankId) : std::string();
}

Asset<Sprite> RankInsigniaFactory::Draw(const RankDef* rank) {
    const std::vector<Color32> pixels = RankInsigniaDrawing::Draw(rank ? &rank->insignia : nullptr);
    const std::string name = fmt::format("RankInsignia_{}", rank ? rank->id : 0);
    const SpriteLayout layout{.pivot = Vec2(0.5f), .pixelsPerUnit = kPixelsPerUnit};
    // On the page of the texts, so that a name plate's rank is drawn in the call of its name.
    auto& atlas = Service<GlyphAtlas>();
    const Vec2i size(RankInsigniaDrawing::kWidth, RankInsigniaDrawing::kHeight);
    // An empty area means the atlas did not take the board. The page is asked for after the board
    // is placed, so that it belongs to the area returned.
    if (const Rect area = atlas.Picture(PictureKey(pixels), size, pixels); !area.IsEmpty()) {
        return std::make_shared<Sprite>(name, atlas.Page(), area, layout);
    }
    auto texture = Texture::Paint(
        name, size.x, size.y,
        [&pixels](int x, int y) { return pixels[static_cast<size_t>(y) * size_t{RankInsigniaDrawing::kWidth} + x]; },
        {.filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp});
    return Sprite::Create(std::move(texture), layout);
}

void RankInsigniaFactory::SetIconsSource(RankIconsBinder* binder) {
    RankInsigniaFactory& state = State();
    // Null is ignored, so a source is removed through ClearIconsSource.
    if (!binder || state._binder == binder) return;
    state._binder = binder;
    // The remembered sprites were chosen under the former source and must go before the shown
    // players ask again.
    state._cache.clear();
    RefreshShownInsignia();
}

void RankInsigniaFactory::ClearIconsSource(RankIconsBinder* binder) {
    RankInsigniaFactory& state = State();
    // Only the current source can withdraw. If a new scene's binder registers before the old one
    // is destroyed, the old one's late call leaves the new one in place.
    if (!binder || state._binder != binder) return;
    state._binder = nullptr;
    state._cache.clear();
}

void RankInsigniaFactory::ClearCache() {
    RankInsigniaFactory& state = State();
    state._cache.clear();
    // The registered binder is kept; only what was loaded or made from resources is forgotten.
    state._icons.reset();
    state._iconsLoaded = false;
}

void RankInsigniaFactory::RefreshShownInsignia() {
    for (const auto& [id, view] : PlayerView::ById()) {
        // The map holds references to views, and one that no longer resolves is skipped.
        if (PlayerView* shown = view.Get()) shown->RefreshRankInsignia();
    }
}

}  // namespace cinder
