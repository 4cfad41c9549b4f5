/*
 * Supplies the icons of map symbols and decides which symbol a quest or an exit gets. Loaded
 * sprites and the atlas bounds share one service object, Slots. SetAtlasLocations must have filled
 * the bounds before the short form of ExitAt can tell directions; until then it answers Passage.
 */
#include "client/maps/map_symbols.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/enum_names.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

constexpr size_t kSymbolCount = static_cast<size_t>(MapSymbol::Captain) + 1;

/// The size of a symbol on a map, in canvas units.
constexpr float kIconUnits = 40;
/// Within this share of the half-size around its middle a location's exits are passages.
constexpr float kPassageCore = 0.42f;

struct Slots {
    std::array<Asset<Sprite>, kSymbolCount> sprites;
    std::vector<AtlasLocationBounds> locations;
};

}  // namespace

Asset<Sprite> MapSymbols::Get(MapSymbol role) {
    const auto index = static_cast<size_t>(role);
    // A value outside the enum gives an empty handle instead of reading past the array.
    if (index >= kSymbolCount) return {};
    Asset<Sprite>& slot = Service<Slots>().sprites[index];
    if (!slot) slot = Resources::Probe<Sprite>("MapSymbols/" + std::string(NameOf(role)));
    return slot;
}

MapSymbol MapSymbols::Quest(bool turnIn, bool inProgress, bool available) {
    // The order is the priority: a quest to turn in outranks one in progress, and the combined
    // symbol must be tested before the plain one.
    if (turnIn && available) return MapSymbol::TurnInAndAvailable;
    if (turnIn) return MapSymbol::TurnIn;
    if (inProgress) return MapSymbol::Progress;
    return MapSymbol::Available;
}

void MapSymbols::SetAtlasLocations(std::vector<AtlasLocationBounds> locations) {
    Service<Slots>().locations = std::move(locations);
}

MapSymbol MapSymbols::ExitAt(std::string_view sceneName, Vec2 position) {
    return ExitAt(Service<Slots>().locations, sceneName, position);
}

MapSymbol MapSymbols::ExitAt(std::span<const AtlasLocationBounds> locations, std::string_view sceneName,
                             Vec2 position) {
    const auto found = std::ranges::find(locations, sceneName, &AtlasLocationBounds::key);
    if (found == locations.end()) return MapSymbol::Passage;
    // Rescales the position so that the middle of the location is 0 and its edges are -1 and 1. In
    // bounds from 0 to 100, x = 85 gives 0.7, beyond the 0.42 core, so with y in the middle the
    // symbol is ExitRight.
    const float cx = 2 * InverseLerp(found->minX, found->maxX, position.x) - 1;
    const float cy = 2 * InverseLerp(found->minY, found->maxY, position.y) - 1;
    if (std::max(std::abs(cx), std::abs(cy)) < kPassageCore) return MapSymbol::Passage;
    // On a tie, as in an exact corner, the horizontal side wins.
    if (std::abs(cx) >= std::abs(cy)) return cx < 0 ? MapSymbol::ExitLeft : MapSymbol::ExitRight;
    return cy < 0 ? MapSymbol::ExitDown : MapSymbol::ExitUp;
}

Vec2 MapSymbols::WorldSize(const Camera& camera, const UiRect& surface, const Rect& uv) {
    Vec2 r(1);
    if (const Canvas* canvas = surface.Owner().FindInParents<Canvas>(Include::Inactive)) {
        r = Vec2(canvas->Root().Owner().WorldScale());
    }
    const Vec2 s(surface.Owner().WorldScale());
    const Vec2 size = surface.Size();
    const float h = 2 * camera.Size() * kIconUnits;
    // With equal scales, a camera size of 350, a surface 700 units high and the full uv, the
    // height is 2 * 350 * 40 / 700 = 40. Half the uv height gives 20, so icons keep their screen
    // size under zoom. The floor of 0.001 prevents division by zero on a collapsed surface.
    return {std::abs(uv.width * r.x) * camera.Aspect() * h / std::max(0.001f, size.x * std::abs(s.x)),
            std::abs(uv.height * r.y) * h / std::max(0.001f, size.y * std::abs(s.y))};
}

void MapSymbols::StyleImage(UiRect& rect, MapSymbol role) {
    if (Image* image = rect.Owner().Get<Image>()) {
        image->SetSprite(Get(role));
        image->SetColor(colors::kWhite);
        image->SetPreserveAspect(true);
    }
    rect.SetSize({kIconUnits, kIconUnits});
}

}  // namespace cinder
