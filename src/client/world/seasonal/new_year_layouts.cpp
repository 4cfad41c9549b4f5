// The village of "NewYear SafeZone" and the hunters' forest of "NewYear Wilds", in world units of those scenes. Groves
// keep off only the trails laid before them, so the order of the steps matters.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "client/world/depth/decor_transparency_zone.h"
#include "client/world/depth/fades_with.h"
#include "client/world/depth/world_depth_surface.h"
#include "client/world/seasonal/new_year_scene_decor.h"
#include "engine/assets/pack/entry.h"
#include "engine/assets/resources.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "shared/grid/walk_grid.h"

namespace cinder {
namespace {

// Holds the coordinates of both locations as tables and walks through them to place props, trails,
// lanterns and firs under the generated object. The tables feed `Prop`, which rounds the
// coordinates to whole pixels, and `Trail`, which stores the routes that the groves are later
// tested against. The order within a table can carry meaning, as some names, flips and random
// seeds come from an entry's index. `PlaceStreetPosts` works differently: it moves posts that the
// scene already has and stands them on cells of the scene's walk grid.
struct PropPlace {
    std::string_view key;
    std::string_view name;
    double x;
    double y;
    // Asks `Prop` for a collider at the foot of the picture; without it `Prop` adds none.
    bool solid;
    bool flip;
};

// The points are joined by a smooth curve through them, not by straight lines. A list whose last
// point lies within 0.05 units of its first is drawn as a closed ring.
struct TrailPlan {
    std::string_view name;
    // The mean width in world units; the drawn edge wavers by up to a tenth either way.
    float width;
    std::vector<Vec2> points;
};

// `count` is the most firs that the grove can get, since those near a route or over the arrival
// point are dropped. `seed` fixes their places and also names the group, so two groves of one
// scene need different seeds to have different names and shapes.
struct GrovePlace {
    float x;
    float y;
    int count;
    int seed;
};

// `BuildVillage` finds the festival tree by its name and hangs the garlands at its coordinates, so
// a new name here has to be repeated there. The tree stands inside the ring of `Plaza_Loop`, which
// has its points between -274.5 and -266 in x and between 214.8 and 222.2 in y.
const std::array<PropPlace, 6> kVillageLandmarks{{
    {"Structures/ChiefLodge", "North_Chief_Lodge", -270, 235, true, false},
    {"Structures/TraderShelter", "East_Market_Stall", -250.5, 224.5, true, false},
    {"Structures/Warehouse", "West_Wood_Store", -296.8, 227, true, true},
    {"Structures/FestivalTree", "Central_Festival_Tree", -270, 218.8, true, false},
    {"Structures/CoveredBonfire", "West_Warming_Pavilion", -281, 212, true, false},
    {"Structures/FrozenShrine", "Quiet_Snow_Shrine", -285, 206.5, true, false},
}};

// Built on the first call and kept, so the returned reference stays valid. Several trails start on
// a point of another one: `North_Chief_Approach` on the ring at (-270, 222.2), `Quiet_Corner` on
// `Warming_Corner` at (-277, 211). A shared point has to be moved in each trail that lists it, or
// the two come apart.
const std::vector<TrailPlan>& VillageTrails() {
    static const std::vector<TrailPlan> trails{
        {"Plaza_Loop",
         2.7f,
         {{-270, 214.8f},
          {-274, 216},
          {-274.5f, 218.8f},
          {-272.8f, 221.6f},
          {-270, 222.2f},
          {-267.6f, 221.8f},
          {-266, 218.5f},
          {-267, 215.6f},
          {-270, 214.8f}}},
        {"North_Chief_Approach", 3.1f, {{-270, 222.2f}, {-269.3f, 227.5f}, {-270, 233}}},
        {"East_Trader_Approach",
         3.1f,
         {{-266, 218.5f}, {-258.5f, 218.5f}, {-254, 216.7f}, {-250, 217.2f}, {-248.5f, 220.5f}}},
        {"West_Store_Approach",
         3.1f,
         {{-274.5f, 218.8f}, {-284, 218}, {-291, 218}, {-295.3f, 220.5f}, {-295.3f, 224}, {-295, 225}}},
        {"South_Arrival_Walk", 3.2f, {{-270, 214.8f}, {-270, 210}, {-271, 204}, {-272, 199}}},
        {"Warming_Corner", 2.3f, {{-273.8f, 215.5f}, {-277, 211}, {-281, 211}}},
        {"Quiet_Corner", 2, {{-277, 211}, {-281, 207}, {-285, 205}}},
    };
    return trails;
}

// The tree gifts stand 1.6 units to either side of the tree's x of -270, the east one mirrored.
const std::array<PropPlace, 3> kVillagePresents{{
    {"Decor/Presents", "Tree_Gifts_West", -271.6, 218, false, false},
    {"Decor/Presents", "Tree_Gifts_East", -268.4, 218, false, true},
    {"Decor/Presents", "Market_Delivery", -253.4, 224.6, false, false},
}};

// The index numbers the lantern, and odd ones are mirrored, so an entry put in the middle renames
// and flips those after it.
const std::array<Vec2, 9> kVillageLanterns{{{-273, 225},
                                            {-266.5f, 228.8f},
                                            {-282.5f, 221},
                                            {-292, 222},
                                            {-256.4f, 221},
                                            {-246, 222.6f},
                                            {-267.2f, 209},
                                            {-274, 203.2f},
                                            {-278.4f, 213}}};

// `Warming_Fire` belongs with the light that `OnCreate` sets at (-281, 210.6), half a unit above
// it. The two places are written separately and have to be moved together.
const std::array<PropPlace, 8> kVillageDetails{{
    {"Decor/Sign", "Gate_Directions", -267.8, 201.2, false, false},
    {"Decor/Sign", "Market_Directions", -260, 216.5, false, false},
    {"Decor/Campfire", "Warming_Fire", -281, 210.1, false, false},
    {"Decor/FirewoodRack", "Warming_Firewood_Rack", -288, 214.3, true, false},
    {"Decor/CargoSled", "Store_Delivery_Sled", -292.5, 227.4, true, false},
    {"Decor/Snowman", "Arrival_Snowman", -275.8, 201.8, true, false},
    {"Decor/SnowBench", "Warming_Winter_Bench", -284, 211, true, true},
    {"Decor/SkiRack", "Store_Winter_Equipment", -300.5, 226.4, true, false},
}};

// The counts add up to 27 firs at the most. A grove spreads 2.5 units in x and 1.4 in y around its
// point, so one set close to a trail loses part of its firs.
constexpr std::array<GrovePlace, 8> kVillageGroves{{{-300, 231, 3, 1},
                                                    {-284, 235, 4, 2},
                                                    {-258, 236, 3, 3},
                                                    {-241, 227, 4, 4},
                                                    {-299, 213, 3, 5},
                                                    {-289, 203, 3, 6},
                                                    {-257, 205, 4, 7},
                                                    {-248, 211, 3, 8}}};

// Handed out in the order in which the scene's posts are found, not by nearness, so a change of
// order here or in the scene swaps the posts. With fewer than 11 posts the last targets go unused;
// with more, the remaining posts keep their places.
const std::array<Vec2, 11> kStreetPostTargets{{{-298.3f, 223},
                                               {-288, 220.8f},
                                               {-290, 215.7f},
                                               {-272.3f, 231},
                                               {-266.5f, 232.5f},
                                               {-265.7f, 224},
                                               {-262, 221.6f},
                                               {-259, 215.8f},
                                               {-252, 219.8f},
                                               {-267, 213},
                                               {-282.3f, 204}}};

// The trails stop 1.5 units below two of these: `Hunter_Camp_Trail` at y = -89.5 for the log
// shelter at -88, and `Shrine_Trail` at -96.5 for the shrine at -95.
const std::array<PropPlace, 3> kForestLandmarks{{
    {"Structures/Warehouse", "Hunter_Log_Shelter", -188, -88, true, false},
    {"Structures/CoveredBonfire", "Hunter_Warming_Shelter", -194, -90, true, false},
    {"Structures/FrozenShrine", "Ice_Shrine_Inside_Boundary", -160, -95, true, false},
}};

// `Forest_Loop` runs from the point (-188, -95) of the camp trail to the point (-167, -106) of the
// shrine trail. Its two ends differ, so it is drawn as an open trail, not as a ring.
const std::vector<TrailPlan>& ForestTrails() {
    static const std::vector<TrailPlan> trails{
        {"Winter_Trunk_Road",
         3.5f,
         {{-220, -111},
          {-219.5f, -108},
          {-217, -105.5f},
          {-211, -108},
          {-205, -111},
          {-200, -114},
          {-187, -117},
          {-175, -118},
          {-163, -116},
          {-149, -114}}},
        {"Hunter_Camp_Trail", 2.6f, {{-201, -113.5f}, {-199, -107}, {-194, -101}, {-188, -95}, {-188, -89.5f}}},
        {"Shrine_Trail", 2.8f, {{-177, -118}, {-173, -111}, {-167, -106}, {-160, -101}, {-160, -96.5f}}},
        {"Forest_Loop", 2.2f, {{-188, -95}, {-181, -95}, {-173, -98}, {-167, -106}}},
        {"Camp_Fire_Approach", 1.9f, {{-188, -92}, {-191, -92}, {-194, -91.5f}}},
    };
    return trails;
}

const std::array<Vec2, 10> kForestLanterns{{{-208.4f, -106.1f},
                                            {-204, -107.8f},
                                            {-194.8f, -119},
                                            {-186, -120.4f},
                                            {-172.2f, -114.8f},
                                            {-169.4f, -114},
                                            {-156.9f, -99},
                                            {-197.4f, -100.8f},
                                            {-191, -94.8f},
                                            {-191, -89.7f}}};

// `Hunter_Camp_Fire` has its light set by `OnCreate` at (-194, -91.5); a move of the fire needs
// the same move there.
const std::array<PropPlace, 9> kForestWayfinding{{
    {"Decor/Sign", "Arrival_Sign", -216.5, -109, false, false},
    {"Decor/Sign", "Camp_Fork_Sign", -201, -110.2, false, false},
    {"Decor/Sign", "Shrine_Fork_Sign", -175, -120.5, false, false},
    {"Decor/Campfire", "Hunter_Camp_Fire", -194, -92, false, false},
    {"Decor/Presents", "Lost_Expedition_Cargo", -186, -88.7, false, false},
    {"Decor/FirewoodRack", "Hunter_Firewood_Rack", -198, -89.2, true, false},
    {"Decor/CargoSled", "Hunter_Cargo_Sled", -185, -91.7, true, true},
    {"Decor/SnowBench", "Hunter_Winter_Bench", -200.2, -92.8, true, false},
    {"Decor/SkiRack", "Hunter_Winter_Equipment", -182.9, -92.8, true, true},
}};

// Only the places are listed, as count and seed come from the index. A point put in the middle
// regrows the groves after it, while one added at the end leaves the others as they are.
constexpr std::array<Vec2, 22> kForestGroves{
    {{-231, -113}, {-219, -101}, {-211, -104}, {-203, -99},  {-195, -94},  {-184, -86},  {-178, -90},  {-168, -88},
     {-154, -91},  {-154, -102}, {-150, -109}, {-213, -119}, {-204, -123}, {-194, -125}, {-185, -125}, {-176, -126},
     {-165, -123}, {-186, -105}, {-181, -109}, {-173, -103}, {-158, -119}, {-145, -121}}};

// Compared as a prefix, so that copies with a number after the name are found too.
constexpr std::string_view kStreetPostName = "Фонарный столб";

}  // namespace

void NewYearSceneDecor::BuildVillage() {
    Object& landmarks = Group(*generated, "Village_Landmarks");
    for (const PropPlace& place : kVillageLandmarks) {
        SpriteRenderer* prop = Prop(landmarks, place.key, place.name, place.x, place.y, place.solid, place.flip);
        if (place.name != "Central_Festival_Tree") continue;
        // The bulbs hang on the tree: they turn see-through with it over a player behind it.
        MeshRenderer* lights = FestivalLights(place.x, place.y);
        // Either can be null, when the prefab or the snow shader is not found, and then there is
        // nothing to tie together.
        if (prop && lights) lights->Owner().Add<FadesWith>().source = prop;
    }
    // Spans `South_Arrival_Walk` at its point (-271, 204), with two fence sections on each side.
    Gate(landmarks, -271, 204, 2);

    for (const TrailPlan& trail : VillageTrails()) Trail(trail.name, trail.width, trail.points);

    Object& details = Group(*generated, "Village_Details");
    for (const PropPlace& place : kVillagePresents)
        Prop(details, place.key, place.name, place.x, place.y, place.solid, place.flip);
    Lanterns(details, kVillageLanterns);
    for (const PropPlace& place : kVillageDetails)
        Prop(details, place.key, place.name, place.x, place.y, place.solid, place.flip);

    Object& gardens = Group(*generated, "Village_Snow_Gardens");
    for (const GrovePlace& grove : kVillageGroves) Grove(gardens, grove.x, grove.y, grove.count, grove.seed);
}

void NewYearSceneDecor::BuildForest() {
    Object& landmarks = Group(*generated, "Forest_Landmarks");
    Gate(landmarks, -219.5, -108, 1);
    for (const PropPlace& place : kForestLandmarks)
        Prop(landmarks, place.key, place.name, place.x, place.y, place.solid, place.flip);

    for (const TrailPlan& trail : ForestTrails()) Trail(trail.name, trail.width, trail.points);

    Object& wayfinding = Group(*generated, "Forest_Wayfinding");
    Lanterns(wayfinding, kForestLanterns);
    for (const PropPlace& place : kForestWayfinding)
        Prop(wayfinding, place.key, place.name, place.x, place.y, place.solid, place.flip);

    Object& groves = Group(*generated, "Forest_Groves");
    for (size_t i = 0; i < kForestGroves.size(); ++i) {
        const int index = static_cast<int>(i);
        // The counts cycle through 3, 4 and 5, and the seeds run from 100 to 121: index 4 gets up
        // to 4 firs and seed 104.
        Grove(groves, kForestGroves[i].x, kForestGroves[i].y, index % 3 + 3, index + 100);
    }
}

void NewYearSceneDecor::PlaceStreetPosts() {
    Scene* scene = Owner().GetScene();
    if (!scene) return;
    // A walker is stopped by the cell that a post claims where it is put, the one counted from the grid corner nearest
    // to its place, as for every placed object; so a post stands over the middle of that cell, on its pivot, the foot
    // of its picture, rather than at the bare target, which lies anywhere in the cell.
    std::optional<WalkGrid> grid;
    // Without a grid for this scene `grid` stays empty, and the posts stand at the bare targets.
    if (const auto bytes = Resources::Read(EntryKind::Binary, fmt::format("BaseGrids/{}", KeyName(scene->Name()))))
        grid = WalkGrid::FromBytes(AsBytes(bytes->bytes));
    const auto standing = [&](Vec2 target) {
        if (!grid) return target;
        const GridFrame& frame = grid->Frame();
        // Adding 0.5 before the floor picks the nearest corner: 3.2 cells along an axis gives 3,
        // and 3.6 gives 4. That corner's index is then used as the cell's index.
        return frame.GridToWorld(GridCell(glm::floor(frame.ToAxes(target) / frame.CellSize() + 0.5f)));
    };
    size_t next = 0;
    for (Object& root : scene->Roots()) {
        if (root.Name() != "Декорации") continue;
        for (SpriteRenderer* renderer : root.FindAllInChildren<SpriteRenderer>(Include::Inactive)) {
            // Tested before a target is taken, so `next++` cannot run past the list.
            if (next == kStreetPostTargets.size()) return;
            // A renderer with another name or without a sprite is passed over and does not use up
            // a target.
            if (!renderer->Owner().Name().starts_with(kStreetPostName) || !renderer->GetSprite()) continue;
            const Vec2 target = kStreetPostTargets[next++];
            Object& post = renderer->Owner();
            // Its shadow too.
            for (auto* drawn : post.FindAllInChildren<SpriteRenderer>(Include::Inactive))
                drawn->SetFlipX(target.x < -270);
            // Sorted by where it stands now, as the rest of the scenery is, and faded where it stands now.
            const Vec2 at = standing(target);
            // The depth comes from the y where the post really stands, not from the target's, so
            // that sorting agrees with the picture.
            post.SetPosition(Vec3(at, at.y * WorldDepthSurface::kDepthPerUnit));
            if (auto* zone = post.Get<DecorTransparencyZone>()) {
                // Read before `DestroyNow` ends the old zone. The post is off while the new zone
                // is added, so `baked` is set before the zone becomes active, and a post that was
                // inactive stays so.
                const bool baked = zone->baked;
                zone->DestroyNow();
                const bool active = post.IsActiveSelf();
                post.SetActive(false);
                post.Add<DecorTransparencyZone>().baked = baked;
                post.SetActive(active);
            }
        }
    }
}

}  // namespace cinder
