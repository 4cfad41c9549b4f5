// The ground of each location: players arrive at its entry, walk only where its grid lets them, and are taken to the
// next location when they step into one of its transition points. The scene also says where its people stand. A
// location whose content the game downloads has its scene and grid in the pack that the content host serves.

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "base/json.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "base/xml.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/pack/content_catalog.h"
#include "engine/assets/pack/pack.h"
#include "engine/assets/resources.h"
#include "shared/catalogs/locations/location_scenes.h"
#include "shared/grid/line_of_sight.h"
#include "shared/grid/path_finder.h"
#include "shared/grid/walk_grid.h"
#include "shared/grid/walker.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr Seconds kCheck = 100ms;
/// How near to a transition point a player must come, in world units.
constexpr float kExitReach = 1.4f;

struct Exit {
    Vec2 position{0};
    int32_t scene = 0;
    Vec2 arrival{0};
};

struct Ground {
    std::optional<WalkGrid> grid;
    std::optional<Vec2> entry;
    std::vector<Exit> exits;
    std::vector<PersonPlace> people;
};

Vec2 PointOf(const std::string* text) {
    const auto words = text ? Split(*text, ' ', {.dropEmpty = true}) : std::vector<std::string>();
    if (words.size() < 2) return Vec2(0);
    return {ParseFloat(words[0]).value_or(0), ParseFloat(words[1]).value_or(0)};
}

/// What the scene's authored objects say: its entry and its transition points.
void ReadScene(const std::string& text, const std::string& name, Ground& ground) {
    try {
        const XmlElement scene = XmlElement::Parse(text, name);
        for (const XmlElement& object : scene.children) {
            const std::string* label = object.Find("name");
            if (label && *label == "Вход") ground.entry = PointOf(object.Find("position"));
            if (label && *label == "Места НПС") {
                for (const XmlElement& place : object.children) {
                    if (const std::string* key = place.Find("name"))
                        ground.people.push_back({*key, PointOf(place.Find("position"))});
                }
            }
            const std::string* component = object.Find("component");
            if (!component || *component != "PerehodScens") continue;
            const std::string* target = object.Find("scenId");
            ground.exits.push_back({PointOf(object.Find("position")), target ? ParseInt(*target).value_or(0) : 0,
                                    PointOf(object.Find("scenPosition"))});
        }
    } catch (const XmlError& error) {
        Log::Warning("[Locations] {}", error.what());
    }
}

struct LocationFiles {
    std::optional<Entry> grid;
    std::optional<Entry> scene;
};

/// The grid and the scene of the location `name`. Those of a downloaded location lie in the pack that the content host
/// serves, which the catalogue lists as holding "Seasonal/<name>", since the game's own scene of it is an empty
/// carrier. That pack is read where the host keeps it and never mounted, so the game still downloads its own copy.
LocationFiles FilesOf(const std::string& name) {
    const std::string address = "Seasonal/" + name;
    ContentCatalog catalog;
    if (const auto text = Resources::ReadText(ContentCatalog::kKey))
        catalog = FromJson<ContentCatalog>(*text).value_or(ContentCatalog{});
    for (const CatalogedPack& hosted : catalog.packs) {
        if (std::ranges::find(hosted.scenes, address) == hosted.scenes.end()) continue;
        try {
            const Pack pack =
                Pack::Open(AssetLibrary::ShippedFolder() / ContentCatalog::kHostedFolder / hosted.FileName());
            return {pack.Read(EntryKind::Binary, "BaseGrids/" + name), pack.Read(EntryKind::Xml, "Scenes/" + address)};
        } catch (const PackError& error) {
            Log::Warning("[Locations] {}: {}", name, error.what());
            return {};
        }
    }
    return {Resources::Read(EntryKind::Binary, "BaseGrids/" + name), Resources::Read(EntryKind::Xml, "Scenes/" + name)};
}

struct Grounds {
    std::map<int32_t, Ground> byScene;
    PathFinder paths;

    Ground& Of(int32_t scene) {
        const auto known = byScene.find(scene);
        if (known != byScene.end()) return known->second;
        Ground& ground = byScene[scene];
        const auto name = LocationScenes::NameOf(scene);
        if (!name) return ground;
        const LocationFiles files = FilesOf(std::string(*name));
        if (files.grid) ground.grid = WalkGrid::FromBytes(AsBytes(files.grid->bytes));
        if (files.scene) ReadScene(files.scene->bytes, std::string(*name), ground);
        return ground;
    }
};

/// Players swim, so water holds a walker; an arrival is still put on dry land.
bool IsFree(const Ground& ground, Vec2 point, bool allowWater = false) {
    return !ground.grid || ground.grid->IsWalkable(ground.grid->Frame().WorldToGrid(point), allowWater);
}

/// Puts an arriving player on the ground: at the entry, unless it stands somewhere it may.
void Land(StandIn& server, Peer& player) {
    Character& character = *player.character;
    const Ground& ground = server.State<Grounds>().Of(character.scene);
    if (!ground.grid || !ground.entry) return;
    const GridCell cell = ground.grid->Frame().WorldToGrid(character.position);
    if (!ground.grid->Extent().Contains(cell) || !IsFree(ground, character.position))
        character.position = *ground.entry;
}

/// A stretch of ground that a walker keeps to, as what blocks his way beyond its edge.
class KeepWithin final : public LiveObstacles {
public:
    explicit KeepWithin(Circle circle) : _circle(circle) {}

    bool BlocksCell(GridCell, Vec2 center) override { return glm::distance(center, _circle.centre) > _circle.radius; }
    bool LiveSegmentBlocked(Vec2, Vec2) override { return false; }

private:
    Circle _circle;
};

/// How `ground` lets a walker go: swimming, and within `within` when he keeps to it.
template <class Use>
auto WalkingOn(const Ground& ground, std::optional<Circle> within, Use use) {
    std::optional<KeepWithin> edge;
    if (within) edge.emplace(*within);
    return use(Walker{*ground.grid, true, edge ? &*edge : nullptr});
}

void TakeThroughExits(StandIn& server) {
    for (Peer* player : server.Players()) {
        if (!player->character) continue;
        const Ground& ground = server.State<Grounds>().Of(player->character->scene);
        for (const Exit& exit : ground.exits) {
            if (exit.scene == 0 || glm::distance(exit.position, player->character->position) > kExitReach) continue;
            server.MoveTo(*player, exit.scene, exit.arrival);
            break;
        }
    }
}

}  // namespace

Vec2 WalkOnGround(StandIn& server, int32_t scene, Vec2 from, Vec2 step) {
    const Ground& ground = server.State<Grounds>().Of(scene);
    for (const Vec2& tried : {step, Vec2(step.x, 0), Vec2(0, step.y)}) {
        if (tried != Vec2(0) && IsFree(ground, from + tried, true)) return from + tried;
    }
    return from;
}

Vec2 StepOnGround(StandIn& server, int32_t scene, Vec2 from, Vec2 step) {
    const Ground& ground = server.State<Grounds>().Of(scene);
    if (!ground.grid) return from + step;
    const GridFrame& frame = ground.grid->Frame();
    const Walker walker{*ground.grid, true};
    const Vec2 along = frame.VectorToAxes(step);
    const float most = Length(step);
    // A slide along a wall of the grid, no longer than the step itself.
    const auto slide = [&](Vec2 part) {
        const Vec2 world = frame.VectorToWorld(part);
        const float length = Length(world);
        return length > most ? world * (most / length) : world;
    };
    const bool xFirst = std::abs(along.x) >= std::abs(along.y);
    const Vec2 gridX = slide({along.x, 0});
    const Vec2 gridY = slide({0, along.y});
    for (const Vec2& tried : {step, xFirst ? gridX : gridY, xFirst ? gridY : gridX, Vec2(step.x, 0), Vec2(0, step.y)}) {
        if (tried != Vec2(0) && walker.IsLineWalkable(from, from + tried)) return from + tried;
    }
    return from;
}

bool IsWayOpen(StandIn& server, int32_t scene, Vec2 from, Vec2 to, std::optional<Circle> within) {
    const Ground& ground = server.State<Grounds>().Of(scene);
    if (!ground.grid) {
        return !within || (glm::distance(from, within->centre) <= within->radius &&
                           glm::distance(to, within->centre) <= within->radius);
    }
    return WalkingOn(ground, within, [&](const Walker& walker) { return walker.IsLineWalkable(from, to); });
}

bool IsShotOpen(StandIn& server, int32_t scene, Vec2 from, Vec2 to) {
    const Ground& ground = server.State<Grounds>().Of(scene);
    return !ground.grid || !LineOfSight(*ground.grid).FindShotBlocker(from, to);
}

std::vector<Vec2> WayOnGround(StandIn& server, int32_t scene, Vec2 from, Vec2 to, std::optional<Circle> within) {
    Grounds& grounds = server.State<Grounds>();
    const Ground& ground = grounds.Of(scene);
    std::vector<Vec2> way;
    if (!ground.grid || !WalkingOn(ground, within, [&](const Walker& walker) {
            return grounds.paths.TryFindPath(walker, from, to, way);
        }))
        return {};
    way.erase(way.begin());
    return way;
}

Vec2 EntryOf(StandIn& server, int32_t scene) {
    return server.State<Grounds>().Of(scene).entry.value_or(Vec2(0));
}

bool IsStandable(StandIn& server, int32_t scene, Vec2 point) {
    return IsFree(server.State<Grounds>().Of(scene), point);
}

Vec2 RoomNear(StandIn& server, int32_t scene, Vec2 wanted, std::span<const Vec2> others, float apart) {
    const Ground& ground = server.State<Grounds>().Of(scene);
    if (!ground.grid) return wanted;
    const WalkGrid& grid = *ground.grid;
    const auto hasRoom = [&](GridCell cell) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (!grid.IsWalkable(cell + GridCell(dx, dy), false)) return false;
            }
        }
        const Vec2 at = grid.Frame().GridToWorld(cell);
        return std::ranges::none_of(others, [&](Vec2 other) { return glm::distance(at, other) <= apart; });
    };
    // Far enough for the props of a camp's yard, such as a stall with its crates.
    constexpr int kReach = 12;
    const GridCell centre = grid.Frame().WorldToGrid(wanted);
    std::optional<Vec2> best;
    for (int dy = -kReach; dy <= kReach; ++dy) {
        for (int dx = -kReach; dx <= kReach; ++dx) {
            const GridCell cell = centre + GridCell(dx, dy);
            if (!hasRoom(cell)) continue;
            const Vec2 at = grid.Frame().GridToWorld(cell);
            if (!best || glm::distance(at, wanted) < glm::distance(*best, wanted)) best = at;
        }
    }
    return best.value_or(wanted);
}

Vec2 StandableBeside(StandIn& server, int32_t scene, Vec2 at, float gap) {
    constexpr int kDirections = 8;
    for (int turn = 0; turn < kDirections; ++turn) {
        const float angle = 2 * kPi * static_cast<float>(turn) / kDirections;
        const Vec2 place = at + gap * Vec2(std::cos(angle), std::sin(angle));
        if (IsStandable(server, scene, place)) return place;
    }
    return RoomNear(server, scene, at + Vec2(gap, 0));
}

const std::vector<PersonPlace>& PeopleOf(StandIn& server, int32_t scene) {
    return server.State<Grounds>().Of(scene).people;
}

void InstallLocations(StandIn& server) {
    server.OnSceneEntered.Subscribe([&server](const Ref<Peer>& player) {
        if (player->character) Land(server, *player);
    });
    server.Every(kCheck, [&server] { TakeThroughExits(server); });
}

}  // namespace cinder::standin
