// The ground of each location: players arrive at its entry, walk only where its grid lets them, and are taken to the
// next location when they step into one of its transition points. The scene also says where its people stand. A
// location whose content the game downloads has its scene and grid in the pack that the content host serves.

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <queue>

#include "base/json.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/rect.h"
#include "base/text.h"
#include "base/xml.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/pack/content_catalog.h"
#include "engine/assets/pack/pack.h"
#include "engine/assets/pack/sprite_record.h"
#include "engine/assets/resources.h"
#include "shared/catalogs/locations/location_scenes.h"
#include "shared/grid/cell_bits.h"
#include "shared/grid/line_of_sight.h"
#include "shared/grid/path_finder.h"
#include "shared/grid/walk_grid.h"
#include "shared/grid/walker.h"
#include "shared/protocol/messages/world/npc.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr Seconds kCheck = 100ms;
/// How near to a transition point a player must come, in world units.
constexpr float kExitReach = 1.4f;
/// The side of a transition zone whose scene gives it no box.
constexpr float kExitZoneSide = 2.8f;

struct Exit {
    Vec2 position{0};
    int32_t scene = 0;
    Vec2 arrival{0};
    /// The zone's box as the scene has it, turned anticlockwise by `degrees` about `position`.
    Vec2 size{kExitZoneSide};
    float degrees = 0;

    /// How far `at` lies from the way out: from its point, or, in a zone longer than it is deep, from the line along
    /// its middle that ends as far from the zone's ends as the zone is deep, so that the whole of a way out as wide as
    /// its road takes a player through as the middle of a point does.
    float DistanceTo(Vec2 at) const {
        const float turn = glm::radians(degrees);
        const Vec2 offset = at - position;
        const Vec2 local(offset.x * std::cos(turn) + offset.y * std::sin(turn),
                         -offset.x * std::sin(turn) + offset.y * std::cos(turn));
        const Vec2 line = glm::max(size - Vec2(std::min(size.x, size.y)), Vec2(0)) / 2.0f;
        return Length(local - glm::clamp(local, -line, line));
    }
};

/// How far the figure of a creature, such as a wolf, reaches above where it stands, and to either side of it.
constexpr float kFigureHeight = 1.0f;
constexpr float kFigureHalfWidth = 0.3f;

/// Ground where a picture that turns see-through only for the player who stands behind it, a tree's crown or a roof,
/// is drawn over whoever else stands there: behind its foot, within what it draws, drawn down by a figure's height and
/// out by half its width.
struct Cover {
    float foot = 0;
    Rect area;
};

struct Ground {
    std::optional<WalkGrid> grid;
    std::optional<Vec2> entry;
    std::vector<Exit> exits;
    std::vector<PersonPlace> people;
    std::vector<Cover> covers;
    /// Where players arrive, the cells that they get to from there, and how far each cell lies from the nearest one
    /// where nobody stands: found when first asked for.
    std::optional<std::vector<Vec2>> arrivals;
    std::optional<CellBits> reached;
    std::optional<std::vector<float>> openness;
    std::optional<CellBits> covered;
};

Vec2 PointOf(const std::string* text) {
    const auto words = text ? Split(*text, ' ', {.dropEmpty = true}) : std::vector<std::string>();
    if (words.size() < 2) return Vec2(0);
    return {ParseFloat(words[0]).value_or(0), ParseFloat(words[1]).value_or(0)};
}

constexpr std::string_view kExitComponent = "PerehodScens";

/// The transition point that an authored object is, if it is one.
std::optional<Exit> ExitOf(const XmlElement& object) {
    const std::string* component = object.Find("component");
    if (!component || *component != kExitComponent) return std::nullopt;
    const std::string* target = object.Find("scenId");
    Exit exit{PointOf(object.Find("position")), target ? ParseInt(*target).value_or(0) : 0,
              PointOf(object.Find("scenPosition"))};
    if (const std::string* degrees = object.Find("rotation")) {
        const float turn = ParseFloat(*degrees).value_or(0);
        if (std::isfinite(turn)) exit.degrees = turn;
    }
    for (const XmlElement& part : object.children) {
        if (part.name != "BoxCollider" || !part.Find("size")) continue;
        const Vec2 size = PointOf(part.Find("size"));
        if (size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y)) exit.size = size;
    }
    return exit;
}

/// What each sprite draws, band by band, in world units from its pivot, by its key.
using Bands = std::map<std::string, std::vector<Rect>, std::less<>>;

/// What a sprite draws; nothing for a sprite that the game does not have.
const std::vector<Rect>& BandsOf(const std::string& key, Bands& known) {
    const auto found = known.find(key);
    if (found != known.end()) return found->second;
    std::vector<Rect>& bands = known[key];
    const auto entry = Resources::Read(EntryKind::Sprite, key);
    if (!entry) return bands;
    try {
        for (const std::vector<Vec2>& band : SpriteRecord::Decode(entry->bytes).silhouette) {
            if (band.empty()) continue;
            Rect area = Rect::FromMinMax(band.front(), band.front());
            for (const Vec2& corner : band) area = area.Including(corner);
            bands.push_back(area);
        }
    } catch (const PackError& error) {
        Log::Warning("[Locations] {}: {}", key, error.what());
    }
    return bands;
}

/// The covers of the scenery under `parent`, whose objects stand `offset` from where their own positions say: each
/// picture that turns see-through round the player alone.
void ReadCovers(const XmlElement& parent, Vec2 offset, Bands& bands, std::vector<Cover>& covers) {
    for (const XmlElement& object : parent.children) {
        if (object.name != "object") continue;
        const Vec2 at = offset + PointOf(object.Find("position"));
        ReadCovers(object, at, bands, covers);
        const std::string* sprite = object.Find("sprite");
        if (!sprite || std::ranges::none_of(object.children, [](const XmlElement& part) {
                return part.name == "DecorTransparencyZone";
            })) {
            continue;
        }
        const std::string* flip = object.Find("flipX");
        const float mirror = flip && *flip == "true" ? -1 : 1;
        for (const Rect& band : BandsOf(*sprite, bands)) {
            const float left = std::min(band.x * mirror, band.Right() * mirror);
            const float right = std::max(band.x * mirror, band.Right() * mirror);
            covers.push_back({at.y, Rect::FromMinMax(at + Vec2(left - kFigureHalfWidth, band.y - kFigureHeight),
                                                     at + Vec2(right + kFigureHalfWidth, band.Top()))});
        }
    }
}

/// What the scene's authored objects say: its entry, its transition points, the places of its people and what of its
/// scenery hides whoever stands behind it.
void ReadScene(const std::string& text, const std::string& name, Bands& bands, Ground& ground) {
    try {
        const XmlElement scene = XmlElement::Parse(text, name);
        ReadCovers(scene, Vec2(0), bands, ground.covers);
        for (const XmlElement& object : scene.children) {
            const std::string* label = object.Find("name");
            if (label && *label == "Вход") ground.entry = PointOf(object.Find("position"));
            if (label && *label == "Места НПС") {
                for (const XmlElement& place : object.children) {
                    if (const std::string* key = place.Find("name"))
                        ground.people.push_back({*key, PointOf(place.Find("position"))});
                }
            }
            if (auto exit = ExitOf(object)) ground.exits.push_back(*exit);
        }
    } catch (const XmlError& error) {
        Log::Warning("[Locations] {}", error.what());
    }
}

/// Only the transition points of a scene, each read from its own object in the text: far cheaper than the whole
/// scene, whose scenery makes up nearly all of it.
std::vector<Exit> ExitsIn(const std::string& text, const std::string& name) {
    std::vector<Exit> exits;
    const std::string marker = "component=\"" + std::string(kExitComponent) + "\"";
    constexpr std::string_view kOpen = "<object", kClose = "</object>";
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + marker.size())) {
        const size_t begin = text.rfind(kOpen, at);
        const size_t tagEnd = text.find('>', at);
        if (begin == std::string::npos || tagEnd == std::string::npos) continue;
        // A transition point holds its trigger and no other object.
        const size_t end = text[tagEnd - 1] == '/' ? tagEnd + 1 : text.find(kClose, tagEnd);
        if (end == std::string::npos) continue;
        const size_t length = (text[tagEnd - 1] == '/' ? end : end + kClose.size()) - begin;
        try {
            if (auto exit = ExitOf(XmlElement::Parse(std::string_view(text).substr(begin, length), name)))
                exits.push_back(*exit);
        } catch (const XmlError& error) {
            Log::Warning("[Locations] {}", error.what());
        }
    }
    return exits;
}

struct LocationFiles {
    std::optional<Entry> grid;
    std::optional<Entry> scene;
};

/// The grid and the scene of the location `name`. Those of a downloaded location lie in the pack that the content host
/// serves, which the catalogue lists as holding "Seasonal/<name>", since the game's own scene of it is an empty
/// carrier. That pack is read where the host keeps it and never mounted, so the game still downloads its own copy.
LocationFiles FilesOf(const std::string& name, const ContentCatalog& catalog, bool withGrid = true) {
    const std::string address = "Seasonal/" + name;
    for (const CatalogedPack& hosted : catalog.packs) {
        if (std::ranges::find(hosted.scenes, address) == hosted.scenes.end()) continue;
        try {
            const Pack pack =
                Pack::Open(AssetLibrary::ShippedFolder() / ContentCatalog::kHostedFolder / hosted.FileName());
            return {withGrid ? pack.Read(EntryKind::Binary, "BaseGrids/" + name) : std::nullopt,
                    pack.Read(EntryKind::Xml, "Scenes/" + address)};
        } catch (const PackError& error) {
            Log::Warning("[Locations] {}: {}", name, error.what());
            return {};
        }
    }
    return {withGrid ? Resources::Read(EntryKind::Binary, "BaseGrids/" + name) : std::nullopt,
            Resources::Read(EntryKind::Xml, "Scenes/" + name)};
}

/// What the content host serves.
ContentCatalog HostedContent() {
    const auto text = Resources::ReadText(ContentCatalog::kKey);
    return text ? FromJson<ContentCatalog>(*text).value_or(ContentCatalog{}) : ContentCatalog{};
}

struct Grounds {
    std::map<int32_t, Ground> byScene;
    PathFinder paths;
    /// Where the transition points of every location bring players, by the scene that they bring them to: read once,
    /// when a scene first needs its places of arrival.
    std::optional<std::map<int32_t, std::vector<Vec2>>> arrivalsByScene;
    Bands bands;

    const std::vector<Vec2>& ArrivalsFromOthers(int32_t scene) {
        if (!arrivalsByScene) {
            auto& byTarget = arrivalsByScene.emplace();
            const ContentCatalog hosted = HostedContent();
            for (const LocationScenes::Scene& other : LocationScenes::All()) {
                const std::string name(other.name);
                const auto text = FilesOf(name, hosted, false).scene;
                if (!text) continue;
                for (const Exit& exit : ExitsIn(text->bytes, name)) byTarget[exit.scene].push_back(exit.arrival);
            }
        }
        static const std::vector<Vec2> kNone;
        const auto found = arrivalsByScene->find(scene);
        return found == arrivalsByScene->end() ? kNone : found->second;
    }

    Ground& Of(int32_t scene) {
        const auto known = byScene.find(scene);
        if (known != byScene.end()) return known->second;
        Ground& ground = byScene[scene];
        const auto name = LocationScenes::NameOf(SceneSeen(scene));
        if (!name) return ground;
        const LocationFiles files = FilesOf(std::string(*name), HostedContent());
        if (files.grid) ground.grid = WalkGrid::FromBytes(AsBytes(files.grid->bytes));
        if (files.scene) ReadScene(files.scene->bytes, std::string(*name), bands, ground);
        return ground;
    }
};

/// Players swim, so water holds a walker; an arrival is still put on dry land.
bool IsFree(const Ground& ground, Vec2 point, bool allowWater = false) {
    return !ground.grid || ground.grid->IsWalkable(ground.grid->Frame().WorldToGrid(point), allowWater);
}

/// Whether a cell of a grid has room for a person: it is dry and open, and so are its neighbours.
bool HasRoom(const WalkGrid& grid, GridCell cell) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (!grid.IsWalkable(cell + GridCell(dx, dy), false)) return false;
        }
    }
    return true;
}

/// The cells that a swimmer gets to from `starts`, side by side, as no walker passes a corner between blocked cells.
CellBits Reached(const WalkGrid& grid, const std::vector<Vec2>& starts) {
    CellBits reached(grid.Extent());
    std::queue<GridCell> ahead;
    const auto reach = [&](GridCell cell) {
        if (!grid.IsWalkable(cell, true) || reached.BitAt(cell)) return;
        reached.Set(cell);
        ahead.push(cell);
    };
    for (const Vec2& start : starts) reach(grid.Frame().WorldToGrid(start));
    for (; !ahead.empty(); ahead.pop()) {
        const GridCell cell = ahead.front();
        for (const GridCell& side : {GridCell(1, 0), GridCell(-1, 0), GridCell(0, 1), GridCell(0, -1)}) {
            reach(cell + side);
        }
    }
    return reached;
}

/// The cells of a grid, each with the nearest cell where nobody may stand that it has learnt of and how far that lies;
/// a cell that learns of a nearer one waits to hand it on to its neighbours.
class NearestBlocked {
public:
    explicit NearestBlocked(const WalkGrid& grid)
        : _grid(grid),
          _extent(grid.Extent()),
          _open(static_cast<size_t>(_extent.Size().x) * static_cast<size_t>(_extent.Size().y), INFINITY),
          _nearest(_open.size()) {}

    /// Each cell where nobody may stand is its own nearest, and a cell on the grid's edge learns of those beyond it.
    void Seed() {
        for (int y = _extent.min.y; y <= _extent.max.y; ++y) {
            for (int x = _extent.min.x; x <= _extent.max.x; ++x) {
                const GridCell cell(x, y);
                if (!_grid.IsWalkable(cell, false)) {
                    Learn(cell, cell);
                    continue;
                }
                for (const GridCell& side : {GridCell(1, 0), GridCell(-1, 0), GridCell(0, 1), GridCell(0, -1)}) {
                    if (!_extent.Contains(cell + side)) Learn(cell, cell + side);
                }
            }
        }
    }

    /// Hands what each cell learns on to the eight around it, until none learns of a nearer one.
    void Spread() {
        for (; !_ahead.empty(); _ahead.pop()) {
            const GridCell cell = _ahead.front();
            const GridCell blocked = _nearest[IndexOf(cell)];
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const GridCell next = cell + GridCell(dx, dy);
                    if (_extent.Contains(next)) Learn(next, blocked);
                }
            }
        }
    }

    std::vector<float> TakeDistances() { return std::move(_open); }

private:
    size_t IndexOf(GridCell cell) const {
        return static_cast<size_t>(cell.x - _extent.min.x) +
               static_cast<size_t>(cell.y - _extent.min.y) * static_cast<size_t>(_extent.Size().x);
    }

    void Learn(GridCell cell, GridCell blocked) {
        const size_t index = IndexOf(cell);
        const float distance = glm::distance(_grid.Frame().GridToWorld(cell), _grid.Frame().GridToWorld(blocked));
        if (distance >= _open[index]) return;
        _open[index] = distance;
        _nearest[index] = blocked;
        _ahead.push(cell);
    }

    const WalkGrid& _grid;
    const GridExtent& _extent;
    std::vector<float> _open;
    std::vector<GridCell> _nearest;
    std::queue<GridCell> _ahead;
};

/// How far each cell of a grid lies from the nearest cell where nobody may stand, those beyond the grid's edge among
/// them: between the middles of the two, in world units, row by row. Each cell hands the nearest such cell that it
/// knows of on to its neighbours, until none learns of a nearer one.
std::vector<float> Openness(const WalkGrid& grid) {
    NearestBlocked cells(grid);
    cells.Seed();
    cells.Spread();
    return cells.TakeDistances();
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
            if (exit.scene == 0 || exit.DistanceTo(player->character->position) > kExitReach) continue;
            server.MoveTo(*player, exit.scene, exit.arrival);
            break;
        }
    }
}

}  // namespace

void UseGround(StandIn& server, int32_t scene, ByteView grid) {
    Ground& ground = server.State<Grounds>().Of(scene);
    ground = Ground{};
    ground.grid = WalkGrid::FromBytes(grid);
}

void ForgetGround(StandIn& server, int32_t scene) {
    server.State<Grounds>().byScene.erase(scene);
}

bool KeepsGround(StandIn& server, int32_t scene) {
    return server.State<Grounds>().byScene.contains(scene);
}

Vec2 WalkOnGround(StandIn& server, int32_t scene, Vec2 from, Vec2 step) {
    const Ground& ground = server.State<Grounds>().Of(scene);
    for (const Vec2& tried : {step, Vec2(step.x, 0), Vec2(0, step.y)}) {
        if (tried != Vec2(0) && IsFree(ground, from + tried, true)) return from + tried;
    }
    return from;
}

Vec2 StepOnGround(StandIn& server, int32_t scene, Vec2 from, Vec2 step, Sliding sliding) {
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
    if (sliding == Sliding::RoundObstacles) {
        // Turned aside by ever more, to either side, each at the share of the step that goes that way.
        constexpr int kTurns = 6;
        constexpr float kQuarter = std::numbers::pi_v<float> / 2;
        for (int turn = 1; turn <= kTurns; ++turn) {
            const float angle = kQuarter * static_cast<float>(turn) / kTurns;
            for (const float side : {1.0f, -1.0f}) {
                const float c = std::cos(side * angle), sn = std::sin(side * angle);
                const Vec2 tried = Vec2(c * step.x - sn * step.y, sn * step.x + c * step.y) * std::max(c, 0.2f);
                if (walker.IsLineWalkable(from, from + tried)) return from + tried;
            }
        }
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

std::vector<Vec2> ExitsOf(StandIn& server, int32_t scene) {
    std::vector<Vec2> places;
    for (const Exit& exit : server.State<Grounds>().Of(scene).exits) places.push_back(exit.position);
    return places;
}

std::optional<Vec2> ArrivalThroughExit(StandIn& server, int32_t scene, Vec2 at, int32_t toScene, float reach) {
    const Exit* nearest = nullptr;
    for (const Exit& exit : server.State<Grounds>().Of(scene).exits) {
        const float distance = exit.DistanceTo(at);
        if (exit.scene != toScene || distance > reach) continue;
        if (!nearest || distance < nearest->DistanceTo(at)) nearest = &exit;
    }
    if (!nearest) return std::nullopt;
    return nearest->arrival;
}

bool IsStandable(StandIn& server, int32_t scene, Vec2 point) {
    return IsFree(server.State<Grounds>().Of(scene), point);
}

Vec2 RoomNear(StandIn& server, int32_t scene, Vec2 wanted, std::span<const Vec2> others, float apart) {
    const Ground& ground = server.State<Grounds>().Of(scene);
    if (!ground.grid) return wanted;
    const WalkGrid& grid = *ground.grid;
    const auto hasRoom = [&](GridCell cell) {
        if (!HasRoom(grid, cell)) return false;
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

const std::vector<Vec2>& ArrivalsOf(StandIn& server, int32_t scene) {
    Grounds& grounds = server.State<Grounds>();
    Ground& ground = grounds.Of(scene);
    if (ground.arrivals) return *ground.arrivals;
    std::vector<Vec2> arrivals;
    if (ground.entry) arrivals.push_back(*ground.entry);
    for (const Vec2& arrival : grounds.ArrivalsFromOthers(scene)) {
        // One who would arrive where nobody may stand is put at the entry.
        if (IsFree(ground, arrival)) arrivals.push_back(arrival);
    }
    if (arrivals.empty()) arrivals.push_back(Vec2(0));
    return *(ground.arrivals = std::move(arrivals));
}

/// The cells of a scene's grid that one who arrives gets to.
const CellBits& ReachedIn(StandIn& server, int32_t scene) {
    Ground& ground = server.State<Grounds>().Of(scene);
    if (!ground.reached) ground.reached = Reached(*ground.grid, ArrivalsOf(server, scene));
    return *ground.reached;
}

bool IsReachable(StandIn& server, int32_t scene, Vec2 point) {
    const Ground& ground = server.State<Grounds>().Of(scene);
    return !ground.grid || ReachedIn(server, scene).BitAt(ground.grid->Frame().WorldToGrid(point));
}

/// How far each cell of a scene's grid lies from the nearest where nobody may stand.
const std::vector<float>& OpennessIn(StandIn& server, int32_t scene) {
    Ground& ground = server.State<Grounds>().Of(scene);
    if (!ground.openness) ground.openness = Openness(*ground.grid);
    return *ground.openness;
}

/// The cells of a scene's grid whose middles some picture covers.
const CellBits& CoveredIn(StandIn& server, int32_t scene) {
    Ground& ground = server.State<Grounds>().Of(scene);
    if (ground.covered) return *ground.covered;
    const WalkGrid& grid = *ground.grid;
    const GridFrame& frame = grid.Frame();
    CellBits& covered = ground.covered.emplace(grid.Extent());
    for (const Cover& cover : ground.covers) {
        const Rect& area = cover.area;
        GridCell low = frame.WorldToGrid(area.Min());
        GridCell high = low;
        for (const Vec2& corner : {Vec2(area.Right(), area.y), Vec2(area.x, area.Top()), area.Max()}) {
            low = glm::min(low, frame.WorldToGrid(corner));
            high = glm::max(high, frame.WorldToGrid(corner));
        }
        for (int y = low.y; y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x) {
                const Vec2 middle = frame.GridToWorld({x, y});
                if (middle.y > cover.foot && area.Contains(middle)) covered.Set({x, y});
            }
        }
    }
    return covered;
}

bool IsWithinMap(StandIn& server, int32_t scene, Vec2 point, float margin) {
    const Ground& ground = server.State<Grounds>().Of(scene);
    if (!ground.grid) return true;
    const GridFrame& frame = ground.grid->Frame();
    return std::ranges::all_of(
        std::initializer_list<Vec2>{{-margin, 0}, {margin, 0}, {0, -margin}, {0, margin}},
        [&](Vec2 side) { return ground.grid->Extent().Contains(frame.WorldToGrid(point + side)); });
}

bool IsUnderCover(StandIn& server, int32_t scene, Vec2 point) {
    const Ground& ground = server.State<Grounds>().Of(scene);
    if (ground.grid) return CoveredIn(server, scene).BitAt(ground.grid->Frame().WorldToGrid(point));
    return std::ranges::any_of(ground.covers,
                               [&](const Cover& cover) { return point.y > cover.foot && cover.area.Contains(point); });
}

std::optional<Vec2> ReachableRoomNear(StandIn& server, int32_t scene, Vec2 wanted, std::span<const float> clearings,
                                      const std::function<bool(Vec2)>& fits) {
    const Ground& ground = server.State<Grounds>().Of(scene);
    if (!ground.grid) return fits(wanted) ? std::optional(wanted) : std::nullopt;
    const WalkGrid& grid = *ground.grid;
    const CellBits& reached = ReachedIn(server, scene);
    const std::vector<float>& openness = OpennessIn(server, scene);
    const GridExtent& extent = grid.Extent();
    std::optional<Vec2> best;
    // The best place found so far: by the widest of `clearings` that it has, then by its nearness to `wanted`.
    size_t bestClearing = clearings.size();
    float nearest = 0;
    size_t index = 0;
    for (int y = extent.min.y; y <= extent.max.y; ++y) {
        for (int x = extent.min.x; x <= extent.max.x; ++x, ++index) {
            const size_t clearing = static_cast<size_t>(
                std::ranges::find_if(clearings, [&](float radius) { return openness[index] >= radius; }) -
                clearings.begin());
            if (clearing == clearings.size() || clearing > bestClearing) continue;
            const GridCell cell(x, y);
            const Vec2 at = grid.Frame().GridToWorld(cell);
            const float distance = glm::distance(at, wanted);
            if ((best && clearing == bestClearing && distance >= nearest) || !reached.BitAt(cell) ||
                !HasRoom(grid, cell) || !fits(at)) {
                continue;
            }
            best = at;
            bestClearing = clearing;
            nearest = distance;
        }
    }
    return best;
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
    server.OnArriving.Subscribe([&server](const Ref<Peer>& player) {
        if (player->character) Land(server, *player);
    });
    // The scene's ways out, as they are authored: each stands for its own zone, of the size that it has there, so that
    // none is resized.
    server.OnSceneEntered.Subscribe([&server](const Ref<Peer>& player) {
        if (!player->character) return;
        const int32_t scene = player->character->scene;
        SceneTransitionSnapshotMsg zones{.sceneId = SceneSeen(scene)};
        int32_t id = 0;
        for (const Exit& exit : server.State<Grounds>().Of(scene).exits) {
            zones.zones.push_back({.id = ++id,
                                   .toScene = exit.scene,
                                   .x = exit.position.x,
                                   .y = exit.position.y,
                                   .w = exit.size.x,
                                   .h = exit.size.y,
                                   .sceneX = exit.position.x,
                                   .sceneY = exit.position.y,
                                   .sceneW = exit.size.x,
                                   .sceneH = exit.size.y});
        }
        player->Send(zones);
    });
    server.Every(kCheck, [&server] { TakeThroughExits(server); });
}

}  // namespace cinder::standin
