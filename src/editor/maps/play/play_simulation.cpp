/*
 * Holds the two static helpers that caption a thing and size a gun's magazine.
 */
#include "editor/maps/play/play_simulation.h"

#include <fmt/format.h>

#include "client/player/look/character_parts.h"

namespace cinder {

std::string PlaySimulation::ItemLabel(const MapVisitHero::Item& item) {
    std::string text = item.so ? CharacterParts::ItemName(*item.so) : item.name;
    // An item named "Axe" with upgrade 2 and quantity 3 becomes "Axe +2 ×3"; with upgrade 0 and
    // quantity 1 it stays "Axe".
    if (item.upgrade > 0) text += fmt::format(" +{}", item.upgrade);
    if (item.quantity >= 2) text += fmt::format(" ×{}", item.quantity);
    return text;
}

int PlaySimulation::MagSize(const MapVisitHero::Item& weapon) {
    const int32_t cartridges = weapon.so ? weapon.so->itemInfo.cartridges : 0;
    return cartridges > 0 ? cartridges : 30;
}

}  // namespace cinder
