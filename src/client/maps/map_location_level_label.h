#pragma once

#include <cstdint>

#include "base/ref.h"
#include "client/maps/map_location_tables.h"
#include "engine/scene/component.h"

namespace cinder {

class Label;

/// The recommended levels under a location's button of the world map: "Ур. 10-15", hidden where none is known.
class MapLocationLevelLabel final : public Component {
public:
    static void Describe(TypeBuilder<MapLocationLevelLabel>& type);

    MapLocation location = MapLocation::Нет;
    /// Used when at least 1.
    int32_t levelOverride = 0;
    Ref<Label> levelLabel;

    void Refresh();

protected:
    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace cinder
