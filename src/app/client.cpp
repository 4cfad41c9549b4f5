/*
 * Puts the client's long-lived components on its own object in two steps: the sign-in component
 * when the object is created, unless it already has one, and the world components when it starts.
 * Both steps add by type name, so this code needs none of their headers.
 */
#include "app/client.h"

#include <string_view>

#include "engine/scene/object.h"

namespace cinder {
namespace {

constexpr std::string_view kSignIn = "LocalEntrance";

/// In the order in which they subscribe, and so hear of each message.
constexpr std::string_view kWorldComponents[] = {
    "BerryBushClientRegistry",
    "BonfireClientRegistry",
    "NpcClientRegistry",
    "CorpseClientRegistry",
    "RadioStationClientRegistry",
    "CompanionClientRegistry",
    "FenceClientRegistry",
    "BarrelClientRegistry",
    "BikeClientRegistry",
    "PlayerClientRegistry",
    "GridClient",
    "MedicalCenterClientRegistry",
    "AllyNpcClientRegistry",
    "MarkerManager",
    "DefenseClientController",
    "CaptureModeClientController",
    "WeatherClientController",
    "BurnEffectsClient",
    "DungeonClientRegistry",
    "WorkbenchClientRegistry",
    "RecyclerClientRegistry",
    "BaseTerrainClient",
};

}  // namespace

void Client::OnCreate() {
    if (!Owner().Get(kSignIn)) Owner().Add(kSignIn);
}

void Client::OnStart() {
    // Walking the table from the front is what fixes who hears a message first.
    for (const std::string_view type : kWorldComponents) Owner().Add(type);
}

}  // namespace cinder
