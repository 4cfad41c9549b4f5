#include "client/maps/install.h"

#include "client/maps/location_names.h"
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
};

}  // namespace

void InstallMaps(Application& /*app*/) {
    ProvideService<MapsOutlet, Maps>();
}

}  // namespace cinder
