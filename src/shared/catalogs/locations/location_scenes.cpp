/*
 * Keeps a constant list that pairs scene indices with names, and searches it from the front for
 * the name of an index.
 */
#include "shared/catalogs/locations/location_scenes.h"

#include <algorithm>

namespace cinder::LocationScenes {
namespace {

// The rows rise by index but leave gaps, such as 9, 15, 18 and 22, so a row's position is not its
// index: "Online" comes first and has index 3. The pairs must agree with LocationLevelTable, which
// repeats the hunting scenes up to "Online 11", and with the ids in SafeCamps.
constexpr Scene kScenes[] = {
    {3, "Online"},
    {4, "Online 1"},
    {5, "Online 2"},
    {6, "Online 3"},
    {7, "Online 0.5"},
    {8, "Online 4"},
    {10, "Online S"},
    {11, "Online 1 S"},
    {12, "Online 2 S"},
    {13, "Online 3 S"},
    {14, "Online 4 S"},
    {16, "Online 0.5 S"},
    {17, "OnlineModerator"},
    {19, "Online 6 S"},
    {20, "Online 6"},
    {21, "Online 7"},
    {23, "Home"},
    {24, "Online 8"},
    {25, "Online 9"},
    {26, "Online 10 S"},
    {27, "Online 10"},
    {28, "Online 11"},
    {29, "Online 12 S"},
    {30, "Online 12"},
    {31, "Online 13"},
    {32, "Online 14"},
    {33, "Online 15"},
    {34, "Online 16 S"},
    {35, "Online 16"},
    {36, "Online 17"},
    {37, "Online 18"},
    {38, "Online 19"},
    {39, "ClanBase"},
    {40, "NewYear SafeZone"},
    {41, "NewYear Wilds"},
    {42, "Valentine Haven"},
    {43, "Valentine Ruins"},
    {44, "Spring Garden"},
    {45, "Thorn Conservatory"},
    {46, "Cosmodrome Camp"},
    {47, "Orbital Wreck"},
    {48, "May Fair"},
    {49, "Abandoned Works"},
    {50, "Unity Square"},
    {51, "Frontier Redoubt"},
    {52, "Kupala Village"},
    {53, "Fern Marsh"},
    {54, "Cat Yard"},
    {55, "Moonlit Alleys"},
    {56, "Academy Camp"},
    {57, "Forbidden Archive"},
    {58, "Pumpkin Refuge"},
    {59, "Haunted Cemetery"},
    {60, "Common Hearth"},
    {61, "Shattered Bastion"},
    {62, "Christmas Market"},
    {63, "Yuletide Pass"},
};

}  // namespace

// The span covers a constant array, so it stays valid for the whole run.
std::span<const Scene> All() {
    return kScenes;
}

// Index 16 gives "Online 0.5 S", while a gap such as 9 gives nullopt. No index occurs twice, so
// the first match is the only one.
std::optional<std::string_view> NameOf(int32_t index) {
    const auto found = std::ranges::find(kScenes, index, &Scene::index);
    if (found == std::end(kScenes)) return std::nullopt;
    return found->name;
}

}  // namespace cinder::LocationScenes
