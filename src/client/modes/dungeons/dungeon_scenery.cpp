/*
 * Dresses a generated dungeon floor in two independent steps. Apply takes the floor's packed look,
 * tints the matching sprites and makes the architecture object; it does nothing for a key that
 * ParseFloorKey rejects. ClearPaths deals with the trees in two passes that share one set of taken
 * cells: trees that already stand well reserve their ground first, then the others look for a free
 * spot near them. The walk grid is reached through the caller's callbacks alone.
 */
#include "client/modes/dungeons/dungeon_scenery.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>

#include "base/json.h"
#include "client/modes/dungeons/floor_cache.h"
#include "client/world/depth/world_depth_surface.h"
#include "engine/assets/resources.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/templates/template.h"

namespace cinder {
namespace {

constexpr std::string_view kGeneratedPrefix = "Gen_dungeon_";
constexpr std::string_view kFloorMark = "_floor";
constexpr std::string_view kLookFolder = "DungeonAppearance/";
// Surface::floors holds one bit a floor, so floor 31 takes bit 30, the last below the sign bit of
// int32_t.
constexpr int32_t kHighestFloor = 31;

/// Where a known tree's trunk meets the ground, as fractions of its sprite from the lower left corner.
struct Trunk {
    std::string_view name;
    float width;
    float height;
};
// Compared with the object's whole name; a tree named otherwise is neither moved nor counted as
// taking room.
constexpr Trunk kTrunks[] = {
    {"Дуб", 0.58f, 0.035f},
    {"Сосна", 0.35f, 0.035f},
    {"Береза", 0.54f, 0.035f},
    {"Береза 2", 0.62f, 0.035f},
    {"Дуб зараженный", 0.5f, 0.035f},
    {"Дуб зараженный 2", 0.59f, 0.035f},
    {"Сосна зараженная", 0.43f, 0.035f},
    {"Засохший_Кустарник", 0.5f, 0.012f},
};

constexpr std::string_view kForestFloors[] = {"Gen_dungeon_1_floor", "Gen_dungeon_2_floor", "Gen_dungeon_3_floor"};

}  // namespace

// Reads the last segment of the key: "Gen_dungeon_2_floor7_x" gives "Gen_dungeon_2" and 7. The
// underscore after the digits is required, so "Gen_dungeon_2_floor7" gives none.
std::optional<DungeonSceneryLook::GeneratedFloor> DungeonSceneryLook::ParseFloorKey(std::string_view floorKey) {
    if (floorKey.empty()) return std::nullopt;
    const std::string segment = DungeonRoomData::LastSegment(floorKey).value_or(std::string());
    if (!segment.starts_with(kGeneratedPrefix)) return std::nullopt;
    const size_t mark = segment.find(kFloorMark);
    if (mark == std::string::npos) return std::nullopt;
    const size_t digits = mark + kFloorMark.size();
    const size_t underscore = segment.find('_', digits);
    if (underscore == std::string::npos) return std::nullopt;
    int32_t floor = 0;
    const char* begin = segment.data() + digits;
    const char* end = segment.data() + underscore;
    // The error code catches a missing number; a pointer short of the end catches "7a", of which
    // from_chars would accept the 7.
    if (const auto parsed = std::from_chars(begin, end, floor); parsed.ec != std::errc() || parsed.ptr != end) {
        return std::nullopt;
    }
    if (floor < 1 || floor > kHighestFloor) return std::nullopt;
    return GeneratedFloor{segment.substr(0, mark), floor};
}

// The tint multiplies the colour that a renderer has now, so a second call on the same rooms
// applies it twice. A null result does not mean that nothing was tinted.
Object* DungeonSceneryLook::Apply(std::string_view floorKey, std::span<const Ref<Object>> rooms) {
    const auto generated = ParseFloorKey(floorKey);
    if (!generated) return nullptr;
    const auto text = Resources::ReadText(std::string(kLookFolder) + generated->dungeon);
    if (!text) return nullptr;
    const auto look = FromJson<DungeonSceneryLook>(*text);
    if (!look) return nullptr;
    const int32_t floor = generated->floor;

    std::map<std::string, float, std::less<>> factors;
    for (const Surface& surface : look->surfaces) {
        // Floor 3 tests 1 << 2, so a mask of 5 covers floors 1 and 3.
        if (surface.sprite.empty() || !(surface.floors & (1 << (floor - 1)))) continue;
        // If two surfaces name one sprite for this floor, the later wins. Brightness 51 gives a
        // factor of 0.2.
        factors.insert_or_assign(surface.sprite, static_cast<float>(surface.brightness) / 255.0f);
    }
    if (!factors.empty()) {
        for (const Ref<Object>& room : rooms) {
            if (!room) continue;
            for (SpriteRenderer* renderer : room->FindAllInChildren<SpriteRenderer>(Include::Inactive)) {
                const Asset<Sprite>& sprite = renderer->GetSprite();
                const auto factor = sprite ? factors.find(sprite->Key()) : factors.end();
                if (factor == factors.end()) continue;
                Color color = renderer->GetColor();
                color.r *= factor->second;
                color.g *= factor->second;
                color.b *= factor->second;
                renderer->SetColor(color);
            }
        }
    }
    if (static_cast<int32_t>(look->architecture.size()) < floor) return nullptr;
    const std::string& key = look->architecture[floor - 1];
    const Asset<Template> architecture = key.empty() ? nullptr : Resources::Probe<Template>(key);
    return architecture ? &architecture->Instantiate() : nullptr;
}

namespace DungeonForestTrees {

// Tests the last segment by prefix. The prefixes run on to "_floor", so dungeon 10 does not pass
// for dungeon 1.
bool IsForest(std::string_view floorKey) {
    if (floorKey.empty()) return false;
    const size_t slash = floorKey.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? floorKey : floorKey.substr(slash + 1);
    return std::ranges::any_of(kForestFloors, [last](std::string_view prefix) { return last.starts_with(prefix); });
}

std::optional<Vec2> TryGetTrunk(const SpriteRenderer& renderer) {
    const Asset<Sprite>& sprite = renderer.GetSprite();
    if (!sprite) return std::nullopt;
    const auto known = std::ranges::find(kTrunks, renderer.Owner().Name(), &Trunk::name);
    if (known == std::end(kTrunks)) return std::nullopt;
    const Rect& area = sprite->Area();
    const Vec2 pivot = sprite->PivotPixels();
    // Offset of the trunk from the pivot, in units: a width of 0.58 on a 200 pixel sprite with its
    // pivot at 100 and 100 pixels a unit gives (116 - 100) / 100 = 0.16.
    Vec2 local((known->width * area.width - pivot.x) / sprite->PixelsPerUnit(),
               (known->height * area.height - pivot.y) / sprite->PixelsPerUnit());
    // A flip mirrors the sprite about its pivot, so the offset changes sign: 0.16 becomes -0.16.
    if (renderer.FlipX()) local.x = -local.x;
    if (renderer.FlipY()) local.y = -local.y;
    return Vec2(renderer.Owner().LocalToWorld(Vec3(local, 0)));
}

bool SolidFoot(GridCell cell, const IsWallCell& isWall) {
    for (const GridCell& step : {GridCell(0, 0), GridCell(-1, 0), GridCell(1, 0), GridCell(0, 1), GridCell(0, -1)}) {
        if (!isWall(cell + step)) return false;
    }
    return true;
}

// A later trunk may not take a cell that touches this one, even by a corner.
void Reserve(GridCell cell, std::unordered_set<GridCell, GridCellHash>& occupied) {
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) occupied.insert(cell + GridCell(dx, dy));
    }
}

void ClearPaths(std::span<const Ref<Object>> rooms, const CellOfPoint& cellOf, const CellCentre& centreOf,
                const IsWallCell& isWall, const Changed& changed) {
    struct Mover {
        Object* tree;
        Vec2 trunk;
        GridCell cell;
    };
    std::unordered_set<GridCell, GridCellHash> occupied;
    std::vector<Mover> movers;
    // This pass ends before any tree moves, so a mover cannot settle against a standing tree of a
    // later room.
    for (const Ref<Object>& room : rooms) {
        const Object* trees = room ? room->Find(kTreesPath) : nullptr;
        if (!trees) continue;
        for (Object& tree : trees->Children()) {
            const auto* renderer = tree.Get<SpriteRenderer>();
            // A tree that is switched off or not drawn takes no room and stays as it is.
            if (!tree.IsActiveSelf() || !renderer || !renderer->IsEnabled()) continue;
            const auto trunk = TryGetTrunk(*renderer);
            if (!trunk) continue;
            const GridCell cell = cellOf(*trunk);
            if (SolidFoot(cell, isWall)) {
                Reserve(cell, occupied);
            } else {
                movers.push_back({&tree, *trunk, cell});
            }
        }
    }
    constexpr int kReach = kSearchRadius * kSearchRadius;
    // Movers choose in the order they were found. They are raw pointers, so `changed` must not
    // destroy a tree still waiting here.
    for (const Mover& mover : movers) {
        std::optional<GridCell> best;
        int bestDistance = kReach + 1;
        for (int dy = -kSearchRadius; dy <= kSearchRadius; ++dy) {
            for (int dx = -kSearchRadius; dx <= kSearchRadius; ++dx) {
                const int distance = dx * dx + dy * dy;
                // Keeps the search to a circle: (12, 0) is 144 and allowed, (12, 1) is 145 and
                // not. At equal distance the first found stays, which is the one with the lower
                // dy, then the lower dx.
                if (distance > kReach || distance >= bestDistance) continue;
                const GridCell candidate = mover.cell + GridCell(dx, dy);
                if (occupied.contains(candidate) || !SolidFoot(candidate, isWall)) continue;
                best = candidate;
                bestDistance = distance;
            }
        }
        if (!best) {
            mover.tree->SetActive(false);
        } else {
            const Vec2 centre = centreOf(*best);
            // Measured from the trunk, not the object's position, so that the trunk lands on the
            // cell's centre.
            const Vec2 shift = centre - mover.trunk;
            // The depth follows y.
            mover.tree->SetPosition(mover.tree->Position() + Vec3(shift, shift.y * WorldDepthSurface::kDepthPerUnit));
            Reserve(*best, occupied);
        }
        // Told of hidden trees as well as moved ones, but not of those that stood well.
        if (changed) changed(*mover.tree);
    }
}

}  // namespace DungeonForestTrees
}  // namespace cinder
