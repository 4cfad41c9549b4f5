#include "tools/bake/locations/locations.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "base/json.h"
#include "base/text.h"
#include "editor/core/document/map_editor_map.h"
#include "shared/grid/base_grids_binary.h"
#include "tools/bake/locations/catalog_recipes.h"
#include "tools/bake/locations/location_plan.h"
#include "tools/bake/locations/map_picture.h"

namespace cinder::bake {
namespace {

using Cell = MapEditorCatalog::Cell;

constexpr int kBlock = 16;
/// How far the ground goes on beyond the map, in cells: a whole number of blocks.
constexpr int kGroundSkirt = LocationPlan::kGroundMargin;
static_assert(kGroundSkirt % kBlock == 0);
/// The side of a culling cell, in world units.
constexpr float kChunkSide = 10;
constexpr float kDepthPerUnit = 0.01f;
constexpr float kExitRadius = 1.4f;

std::string Number(float value) {
    return fmt::format("{:.3f}", value);
}

std::string PointText(Vec2 point) {
    return Number(point.x) + " " + Number(point.y);
}

/// Ten hexadecimal digits that stay the same from bake to bake.
std::string StableId(std::string_view seed) {
    uint64_t hash = 1469598103934665603ull;
    for (const char c : seed) hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    return fmt::format("{:010x}", hash & 0xFFFFFFFFFFull);
}

/// Plans name grounds by their pictures, which the catalog may name otherwise.
const MapEditorCatalog::Ground& GroundOf(const MapEditorCatalog& catalog, const std::string& name) {
    auto found = std::ranges::find(catalog.grounds, "Grounds/" + name, &MapEditorCatalog::Ground::sprite);
    if (found == catalog.grounds.end())
        found = std::ranges::find(catalog.grounds, name, &MapEditorCatalog::Ground::name);
    return *found;
}

void WriteGround(const LocationPlan& plan, const MapEditorCatalog& catalog, std::string& xml) {
    std::vector<std::string> sprites;
    for (const std::string& name : plan.grounds) sprites.push_back(GroundOf(catalog, name).sprite);
    // Every block also carries the grid's first corner, from which it places its own corners: two blocks then put the
    // corners they share at exactly the same point, whichever way their rounded positions fall.
    const std::string corner = PointText(plan.WorldOf(Vec2(0)));
    // A ring of blocks of the base ground lies around the map, under the skirt of its edge scatter.
    for (int by = -kGroundSkirt; by < plan.size.y + kGroundSkirt; by += kBlock) {
        for (int bx = -kGroundSkirt; bx < plan.size.x + kGroundSkirt; bx += kBlock) {
            const int side = kBlock;
            std::string cells;
            for (int y = by - 1; y <= by + side; ++y) {
                for (int x = bx - 1; x <= bx + side; ++x) {
                    // Beyond the map the base ground goes on, but where the skirt's trees grow from earth.
                    cells += static_cast<char>('0' + plan.GroundWithMarginAt({x, y}));
                }
            }
            xml += fmt::format(
                "  <object name=\"Земля {} {}\" tag=\"Чанк\" position=\"{} 0\" component=\"MeshRenderer "
                "LocationGround\" "
                "sortingOrder=\"-100\" grounds=\"{}\" cells=\"{}\" side=\"{}\" first=\"{} {}\" corner=\"{}\"/>\n",
                bx, by, PointText(plan.WorldOf(Vec2(bx, by))), EscapeMarkup(Join(sprites, ", ")), cells, side, bx, by,
                corner);
        }
    }
}

/// What can hide a player standing behind it, and so turns see-through then: what its sprite draws is where. Trees and
/// houses, and whatever else walls its cells off, for what a player cannot walk through stands as tall as he does:
/// tents, boards, lamp posts, cars. Low cover and flat things stay as they are.
bool Fades(const MapEditorCatalog::Item& item) {
    return item.category == "Деревья" || item.category == "Дома" || item.Has(MapEditorCatalog::Cell::Wall);
}

/// Bushes and herbs stand no higher than a creature's back: whoever stands among them is drawn over them, so that a
/// wolf beside a bush stays in sight, which the fade of what hides the player would not give him. They are sorted as
/// if they stood as far back as the tallest of them reaches up, in world units, so that what stands behind that still
/// draws behind them.
bool IsUndergrowth(const MapEditorCatalog::Item& item) {
    return item.category == "Кусты" || item.category == "Травы";
}
constexpr float kUndergrowthReach = 1.6f;
/// How far, as a share of the way to it, a place halfway between two corners of the grid moves to the one it counts
/// its cells from: far less than a pixel.
constexpr float kTieNudge = 0.002f;

/// The grid corner that an object's footprint is counted from: the nearest one to its place, found as the grid finds
/// it.
Vec2 AnchorCorner(const LocationPlan& plan, const MapEditorCatalog::Item& item, const LocationPlan::Placed& object) {
    if (!item.HasCells()) return object.corner;
    return Vec2(plan.frame.WorldToAnchor(plan.frame.CornerToWorld(object.corner)));
}

/// Where a placed object's picture stands, in cells, as the sprite's pivot is the middle of what it stands on: the
/// centre of the cells it claims, which start from the grid corner nearest to its place, for a footprint of an odd
/// number of cells a side has no corner in its middle. What claims no cells stands where it was put.
Vec2 PictureCorner(const LocationPlan& plan, const MapEditorCatalog::Item& item, const LocationPlan::Placed& object) {
    if (!item.HasCells()) return object.corner;
    const Vec2 centre(static_cast<float>(item.w) / 2 - static_cast<float>(item.anchorX),
                      static_cast<float>(item.h) / 2 - static_cast<float>(item.anchorY));
    // A mirrored object lays its footprint's rows along x.
    return AnchorCorner(plan, item, object) + (object.flip ? Vec2(centre.y, centre.x) : centre);
}

void WriteObject(const LocationPlan& plan, const LocationPlan::Placed& object, const MapEditorCatalog& catalog,
                 std::string& xml) {
    const MapEditorCatalog::Item& item = *catalog.Find(object.key);
    const Vec2 corner = PictureCorner(plan, item, object);
    const Vec2 world = plan.WorldOf(corner) + item.PicOffset(object.flip);
    const float depthY = world.y + (IsUndergrowth(item) ? kUndergrowthReach : 0);
    xml += fmt::format(
        "      <object name=\"{}\" position=\"{} {}\" component=\"SpriteRenderer\" sprite=\"{}\" "
        "sortingLayer=\"Дома\"{}>\n",
        EscapeMarkup(object.key), PointText(world), Number(depthY * kDepthPerUnit), EscapeMarkup(item.icon),
        object.flip ? " flipX=\"true\"" : "");
    if (object.surface) {
        // The near edges of the footprint, left to right.
        const Vec2 low = AnchorCorner(plan, item, object) - corner -
                         Vec2(static_cast<float>(item.anchorX), static_cast<float>(item.anchorY));
        const Vec2 high = low + Vec2(item.w, item.h);
        const auto local = [&](float gx, float gy) { return plan.frame.CornerToWorld(gx, gy); };
        xml += fmt::format("        <WorldDepthSurface source=\".\" localFoot=\"{}, {}, {}\"/>\n",
                           PointText(local(low.x, high.y)), PointText(local(low.x, low.y)),
                           PointText(local(high.x, low.y)));
    }
    // The skirt's trees too: those beyond the near edges reach over players who stand at the edge.
    if (Fades(item)) xml += "        <DecorTransparencyZone baked=\"true\"/>\n";
    xml += "      </object>\n";
}

/// The trigger of a way out: a square about its point, or, for one as wide as the road that ends in it, a box that lies
/// along the border that it stands by and reaches across the whole of the road's opening. Its depth stays the square's,
/// so that it reaches no farther into the location than a point's does, nor over where the way from the next location
/// brings players in.
struct Zone {
    Vec2 size;
    /// The box's turn, anticlockwise.
    float degrees = 0;
};

Zone ZoneOf(const LocationPlan& plan, const LocationPlan::Exit& exit) {
    const float side = 2 * kExitRadius;
    if (exit.width <= 0) return {Vec2(side), 0};
    // Along the nearer of the borders: x = 0 or the far one runs along the grid's y, and the others along its x.
    const Vec2 cell = exit.cell;
    const Vec2 size(plan.size);
    const bool byLeftOrRight = std::min(cell.x, size.x - cell.x) <= std::min(cell.y, size.y - cell.y);
    const Vec2 along =
        plan.frame.CornerToWorld(byLeftOrRight ? Vec2(0, 1) : Vec2(1, 0)) - plan.frame.CornerToWorld(Vec2(0));
    float degrees = glm::degrees(std::atan2(along.y, along.x));
    // A box turned half round is the same box.
    if (degrees > 90) degrees -= 180;
    if (degrees <= -90) degrees += 180;
    return {Vec2(std::max(exit.width * glm::length(along), side), side), degrees};
}

std::string SceneOf(const LocationPlan& plan, const MapEditorCatalog& catalog, const MapPicture& map) {
    std::string xml = "<scene streamed=\"true\">\n";
    xml += "  <object name=\"Менеджер чанков\" component=\"SpatialHashingManager2D\"/>\n";
    // Players may place stashes and chests in every location.
    xml += "  <object name=\"Хранилища\" component=\"StorageClientRegistry\"/>\n";
    WriteGround(plan, catalog, xml);
    // Seen by the map's camera alone.
    xml += fmt::format(
        "  <object name=\"Карта\" layer=\"MiniMap\" position=\"{} 0\" component=\"SpriteRenderer\" sprite=\"{}\" "
        "sortingOrder=\"-1000\"/>\n",
        PointText(map.centre), EscapeMarkup(map.key));

    std::map<std::pair<int, int>, std::vector<const LocationPlan::Placed*>> chunks;
    for (const auto* objects : {&plan.objects, &plan.skirt}) {
        for (const LocationPlan::Placed& object : *objects) {
            const Vec2 world = plan.WorldOf(object.corner);
            chunks[{static_cast<int>(std::floor(world.x / kChunkSide)),
                    static_cast<int>(std::floor(world.y / kChunkSide))}]
                .push_back(&object);
        }
    }
    const bool dressed = std::ranges::any_of(plan.dressing, &LocationPlan::Dressing::dresses);
    if (dressed) xml += "  <object name=\"Декорации\">\n";
    for (const auto& [chunk, objects] : chunks) {
        xml += fmt::format("  <object name=\"Чанк {} {}\" tag=\"Чанк\" component=\"SceneryShadows\">\n", chunk.first,
                           chunk.second);
        for (const LocationPlan::Placed* object : objects) WriteObject(plan, *object, catalog, xml);
        xml += "  </object>\n";
    }
    if (dressed) xml += "  </object>\n";

    xml +=
        fmt::format("  <object name=\"Вход\" tag=\"Respawn\" position=\"{}\"/>\n", PointText(plan.WorldOf(plan.entry)));
    for (const LocationPlan::Exit& exit : plan.exits) {
        const Zone zone = ZoneOf(plan, exit);
        const std::string turn = zone.degrees != 0 ? fmt::format(" rotation=\"{}\"", Number(zone.degrees)) : "";
        xml += fmt::format(
            "  <object name=\"Переход {}\" tag=\"PerehodScen\" position=\"{}\"{} component=\"PerehodScens\" "
            "nameScene=\"{}\" "
            "scenId=\"{}\" scenPosition=\"{}\">\n    <BoxCollider size=\"{}\" trigger=\"true\"/>\n  </object>\n",
            exit.targetIndex, PointText(plan.WorldOf(exit.cell)), turn, EscapeMarkup(exit.targetName), exit.targetIndex,
            PointText(exit.arrival), PointText(zone.size));
    }
    for (const LocationPlan::Goal& goal : plan.goals) {
        xml += fmt::format(
            "  <object name=\"Цель задания {0}\" position=\"{1}\" component=\"MissionTriggerZone\" "
            "missionIds=\"{0}\">\n    <BoxCollider size=\"{2} {2}\" trigger=\"true\"/>\n  </object>\n",
            goal.missionId, PointText(plan.WorldOf(goal.cell)), Number(goal.size));
    }
    xml += "  <object name=\"Места НПС\">\n";
    for (const LocationPlan::Person& person : plan.people) {
        xml += fmt::format("    <object name=\"{}\" position=\"{}\"/>\n", EscapeMarkup(person.key),
                           PointText(plan.WorldOf(person.cell)));
    }
    xml += "  </object>\n";
    // Last, so that the dressing finds the rest of the scene built.
    for (const LocationPlan::Dressing& dressing : plan.dressing) {
        xml += fmt::format("  <object name=\"{0}\" component=\"{0}\"", EscapeMarkup(dressing.component));
        // Only the seasonal dressings know whether they dress a safe camp.
        if (dressing.safeZone) xml += " safeZone=\"true\"";
        for (const auto& [name, value] : dressing.fields) xml += fmt::format(" {}=\"{}\"", name, EscapeMarkup(value));
        xml += "/>\n";
    }
    std::map<std::string, std::vector<const LocationPlan::Light*>> keepers;
    for (const LocationPlan::Light& light : plan.lights) keepers[light.component].push_back(&light);
    for (const auto& [component, lights] : keepers) {
        xml += fmt::format("  <object name=\"{0}\">\n    <{0}>\n      <fixtures>\n", component);
        for (const LocationPlan::Light* light : lights) {
            xml += fmt::format("        <item position=\"{}\" color=\"{}\" radius=\"{}\"/>\n",
                               PointText(plan.WorldOf(light->cell)), EscapeMarkup(light->color), Number(light->radius));
        }
        xml += fmt::format("      </fixtures>\n    </{}>\n  </object>\n", component);
    }
    xml += "</scene>\n";
    return xml;
}

Bytes GridOf(const LocationPlan& plan) {
    using namespace BaseGridsBinary;
    File file;
    file.header.gridOffset = plan.origin;
    file.header.rotateZDegrees = plan.frame.rotateZDegrees;
    Record& record = file.records.emplace_back();
    record.locationKey = plan.name;
    record.minG = GridCell(0);
    record.maxG = plan.size - 1;
    record.worldMin = plan.origin + Vec2(plan.frame.CornerToWorld(0, static_cast<float>(plan.size.y)).x, 0);
    record.worldMax = plan.origin + Vec2(plan.frame.CornerToWorld(static_cast<float>(plan.size.x), 0).x,
                                         plan.frame.CornerToWorld(Vec2(plan.size)).y);

    const size_t bytes = (plan.kinds.size() + 7) / 8;
    Bytes wall(bytes), water(bytes), shoot(bytes), noBuild(bytes);
    for (size_t index = 0; index < plan.kinds.size(); ++index) {
        const auto bit = static_cast<uint8_t>(1 << index % 8);
        switch (plan.kinds[index]) {
            case Cell::Wall: wall[index / 8] |= bit; break;
            case Cell::Water: water[index / 8] |= bit; break;
            case Cell::Shoot: shoot[index / 8] |= bit; break;
            case Cell::NoBuild: noBuild[index / 8] |= bit; break;
            default: break;
        }
    }
    record.blockedBitset = std::move(wall);
    record.layers = {{LayerKind::Water, std::move(water)},
                     {LayerKind::Shoot, std::move(shoot)},
                     {LayerKind::NoBuild, std::move(noBuild)}};
    return Write(file);
}

MapEditorMap DocumentOf(const LocationPlan& plan, const MapEditorCatalog& catalog) {
    MapEditorMap map;
    map.name = plan.name;
    map.baseLocation = plan.name;
    map.sizeX = static_cast<float>(plan.size.x);
    map.sizeY = static_cast<float>(plan.size.y);
    // The plan counts its cells from its corner, the map editor from the map's middle.
    const Vec2i half(plan.size.x / 2, plan.size.y / 2);
    const auto onMap = [&](Vec2 corner) { return plan.frame.CornerToWorld(corner - Vec2(half)); };
    // Painted water is the editor's own and keeps its name.
    const auto terrainName = [&](const std::string& name) {
        return name == LocationPlan::kWater ? name : GroundOf(catalog, name).name;
    };
    map.ground = static_cast<int32_t>(&GroundOf(catalog, plan.grounds[0]) - catalog.grounds.data());
    for (int y = 0; y < plan.size.y; ++y) {
        for (int x = 0; x < plan.size.x; ++x) {
            const uint8_t ground = plan.GroundAt({x, y});
            if (ground == 0) continue;
            const std::string name = terrainName(plan.grounds[ground]);
            auto terrain = std::ranges::find(map.terrains, name);
            if (terrain == map.terrains.end()) terrain = map.terrains.insert(map.terrains.end(), name);
            map.paint.push_back(
                MapEditorMap::PackCell(x - half.x, y - half.y, static_cast<int32_t>(terrain - map.terrains.begin())));
        }
    }
    for (const LocationPlan::Placed& object : plan.objects) {
        Vec2 at = onMap(object.corner);
        // A place halfway between two corners of the grid claims its cells from the one that the location's grid counts
        // them from: moved by a whole number of cells, it may round to the other.
        const MapEditorCatalog::Item& item = *catalog.Find(object.key);
        const Vec2i anchor = Vec2i(AnchorCorner(plan, item, object)) - half;
        if (item.HasCells() && plan.frame.WorldToAnchor(at) != anchor) {
            const Vec2 corner = object.corner - Vec2(half);
            at = plan.frame.CornerToWorld(corner + (Vec2(anchor) - corner) * kTieNudge);
        }
        map.objects.push_back({object.key, at.x, at.y, object.flip});
    }
    for (const LocationPlan::Person& person : plan.people) {
        MapEditorMap::Npc& npc = map.npcs.emplace_back();
        npc.id = StableId(plan.name + "/" + person.key);
        npc.name = person.name;
        const Vec2 at = onMap(person.cell);
        map.objects.push_back({std::string(MapEditorMap::kNpcPrefix) + npc.id, at.x, at.y, false});
    }
    map.hasSpawn = true;
    const Vec2 spawn = onMap(plan.entry);
    map.spawnX = spawn.x;
    map.spawnY = spawn.y;
    return map;
}

}  // namespace

std::vector<Entry> BakeLocation(const Source& source) {
    const RecipeBook book(source);
    const MapEditorCatalog catalog = ReadCatalog(book);
    std::vector<Entry> entries;
    for (const Recipe& recipe : book.Recipes()) {
        if (recipe.included || recipe.Kind() != "location") continue;
        const LocationPlan plan = ReadPlan(book, recipe, catalog);
        const std::string folder = plan.downloaded ? "Scenes/Seasonal/" : "Scenes/";
        const MapPicture map = AddMapPicture(plan, catalog, source.path, entries);
        entries.push_back({EntryKind::Xml, folder + plan.name, source.path, SceneOf(plan, catalog, map)});
        const Bytes grid = GridOf(plan);
        entries.push_back({EntryKind::Binary, "BaseGrids/" + plan.name, source.path,
                           std::string(reinterpret_cast<const char*>(grid.data()), grid.size())});
        if (!plan.document) continue;
        entries.push_back({EntryKind::Text, std::string(MapEditorMap::kLocationsFolder) + "/" + plan.name, source.path,
                           DocumentOf(plan, catalog).ToJson()});
    }
    if (entries.empty()) throw BakeError({source.path}, "a location file holds a location recipe");
    return entries;
}

}  // namespace cinder::bake
