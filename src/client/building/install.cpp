#include "client/building/install.h"

#include "client/building/grid/build_grid_occupancy.h"
#include "client/building/grid/grid_client.h"
#include "client/outlets/building_outlet.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

/// What the core game asks of building. The world stations' questions keep their defaults here.
struct Building final : BuildingOutlet {
    void RefreshOccupancy(OccupiedCells& occupied, int32_t id, std::string_view itemName, Vec2 position,
                          bool flipX) override {
        BuildGridOccupancy::Refresh(id, itemName, position, flipX, &occupied);
    }
    void ReleaseOccupancy(OccupiedCells& occupied, int32_t id) override { BuildGridOccupancy::Remove(id, &occupied); }
    void ClearOccupancy(OccupiedCells& occupied) override { BuildGridOccupancy::ClearAll(&occupied); }
};

}  // namespace

void InstallBuilding(Application& app) {
    app.RegisterComponents<GridClient>();
    ProvideService<BuildingOutlet, Building>();
}

}  // namespace cinder
