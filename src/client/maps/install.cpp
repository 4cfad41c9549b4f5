#include "client/maps/install.h"

#include "client/maps/location_names.h"
#include "client/maps/map_symbols.h"
#include "client/maps/npc_map_service.h"
#include "client/outlets/maps_outlet.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

/// What the core game asks of the maps.
struct Maps final : MapsOutlet {
    std::string LocationNameKeyForScene(int32_t sceneId) const override {
        return std::string(LocationNames::KeyForScene(sceneId));
    }
    Asset<Sprite> SymbolIcon(MapSymbol symbol) const override { return MapSymbols::Get(symbol); }
    std::optional<MapSymbol> CampRoleSymbol(std::string_view characterKey) const override {
        const auto role = NpcMapService::TryDescribe(characterKey);
        return role ? std::optional(role->symbol) : std::nullopt;
    }
};

}  // namespace

void InstallMaps(Application& /*app*/) {
    ProvideService<MapsOutlet, Maps>();
}

}  // namespace cinder
