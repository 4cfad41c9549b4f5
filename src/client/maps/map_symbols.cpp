#include "client/maps/map_symbols.h"

#include <array>
#include <string>

#include "base/enum_names.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

constexpr size_t kSymbolCount = static_cast<size_t>(MapSymbol::Captain) + 1;

struct Slots {
    std::array<Asset<Sprite>, kSymbolCount> sprites;
};

}  // namespace

Asset<Sprite> MapSymbols::Get(MapSymbol role) {
    const auto index = static_cast<size_t>(role);
    if (index >= kSymbolCount) return {};
    Asset<Sprite>& slot = Service<Slots>().sprites[index];
    if (!slot) slot = Resources::Probe<Sprite>("MapSymbols/" + std::string(NameOf(role)));
    return slot;
}

MapSymbol MapSymbols::Quest(bool turnIn, bool inProgress, bool available) {
    if (turnIn && available) return MapSymbol::TurnInAndAvailable;
    if (turnIn) return MapSymbol::TurnIn;
    if (inProgress) return MapSymbol::Progress;
    return MapSymbol::Available;
}

}  // namespace cinder
