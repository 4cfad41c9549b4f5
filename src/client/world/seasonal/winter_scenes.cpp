/*
 * Compares the active scene's name with two constants; other loaded scenes do not count.
 */
#include "client/world/seasonal/winter_scenes.h"

#include "engine/scene/scenes.h"

namespace cinder::WinterScenes {

bool IsWinterActive() {
    const std::string_view name = Scenes::Active().Name();
    return name == kSafeZone || name == kWilds;
}

}  // namespace cinder::WinterScenes
