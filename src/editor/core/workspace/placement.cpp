// Which cells the placed objects claim, whether an object fits, and how an object comes into the scene.

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "client/combat/effects/player_burn_effect.h"
#include "client/combat/npcs/npc_view.h"
#include "client/combat/seasonal/wolf_locomotion.h"
#include "client/shell/localization/l.h"
#include "client/world/depth/world_actor_depth.h"
#include "client/world/scenery/world_prop_appearance_bindings.h"
#include "editor/core/walls/lab_wall_thickness.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/sorting/sorting_group.h"

namespace cinder {
namespace {

using namespace MapEditorTables;

// Relies on the order of the enum: each kind declared after Walkable blocks, while Walkable and
// those before it do not. A new kind takes its behaviour from where it is inserted.
bool Blocks(MapEditorCatalog::Cell kind) {
    return static_cast<int>(kind) > static_cast<int>(MapEditorCatalog::Cell::Walkable);
}

}  // namespace

// Keeps a count per blocking cell, since footprints may overlap: with two claims on a cell the
// count is 2, and withdrawing one leaves 1, so the cell stays taken. The cells are worked out from
// the record as it is now, so a claim must be withdrawn before its position or flip changes and
// made again afterwards; otherwise other cells are decremented and the old ones stay claimed.
void MapEditorController::Occupy(const Placed& placed, int delta) {
    if (_cellOverlay) _cellOverlay->Outdate();
    _occCells.clear();
    _cat->CollectCells(*placed.item, {placed.data->x, placed.data->y}, placed.data->f, _occCells);
    for (const auto& [cell, kind] : _occCells) {
        if (!Blocks(kind)) continue;
        const CellKey key{cell.x, cell.y};
        const int count = (_occupied.contains(key) ? _occupied[key] : 0) + delta;
        // A count of zero must not stay in the map: IsOccupied and Fits test only whether the key
        // is present.
        if (count > 0)
            _occupied[key] = count;
        else
            _occupied.erase(key);
    }
}

bool MapEditorController::IsOccupied(Vec2i cell) const {
    return _occupied.contains({cell.x, cell.y});
}

// Tests only blocking cells against other objects' claims and the walls, so an item without
// blocking cells fits anywhere. The map's borders are not looked at here; FindFree asks
// FootprintInside for that. Pass the object itself as self when it is already placed, or it
// collides with its own claim.
bool MapEditorController::Fits(const Placed* self, const Item& item, Vec2 pivot, bool flip) {
    // Must come before the buffer is filled below, because Occupy clears and refills the same
    // _occCells.
    if (self) Occupy(*self, -1);
    _occCells.clear();
    _cat->CollectCells(item, pivot, flip, _occCells);
    const bool fits = std::ranges::none_of(_occCells, [&](const MapEditorCatalog::PlacedCell& each) {
        const CellKey key{each.cell.x, each.cell.y};
        return Blocks(each.kind) && (_occupied.contains(key) || _walls.contains(key));
    });
    // Puts the withdrawn claim back whatever the answer was. A return before this point would
    // leave the object's cells free for others.
    if (self) Occupy(*self, +1);
    return fits;
}

// Counts cells of every kind, walkable ones too, unlike Fits. With no cells it returns false and
// leaves the limits inverted, minimum at the largest int and maximum at the smallest, so the
// caller must not calculate with them.
bool MapEditorController::FootprintBounds(const Item& item, Vec2 pivot, bool flip, int& minX, int& maxX, int& minY,
                                          int& maxY) {
    minX = minY = std::numeric_limits<int>::max();
    maxX = maxY = std::numeric_limits<int>::min();
    _fpCells.clear();
    _cat->CollectCells(item, pivot, flip, _fpCells);
    for (const auto& [cell, kind] : _fpCells) {
        minX = std::min(minX, cell.x);
        maxX = std::max(maxX, cell.x);
        minY = std::min(minY, cell.y);
        maxY = std::max(maxY, cell.y);
    }
    return !_fpCells.empty();
}

// A cell n covers n to n + 1, hence the + 1 on the upper side. On a map 20 wide the half is 10:
// cells -10 to 9 are inside, while cell 10 would end at 11 and is not.
bool MapEditorController::FootprintInside(const Item& item, Vec2 pivot, bool flip) {
    const float hx = _map.sizeX / 2;
    const float hy = _map.sizeY / 2;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    // An item that claims no cells is judged by its pivot alone, and a pivot exactly on the border
    // counts as inside.
    if (!FootprintBounds(item, pivot, flip, minX, maxX, minY, maxY)) {
        const Vec2 grid = _cat->WorldToGridF(pivot);
        return grid.x >= -hx && grid.x <= hx && grid.y >= -hy && grid.y <= hy;
    }
    return minX >= -hx && maxX + 1 <= hx && minY >= -hy && maxY + 1 <= hy;
}

bool MapEditorController::CellInMap(Vec2i cell, float sizeX, float sizeY) {
    return -sizeX / 2 <= cell.x && cell.x + 1 <= sizeX / 2 && -sizeY / 2 <= cell.y && cell.y + 1 <= sizeY / 2;
}

// Clamps each axis in grid coordinates, where the borders are plain limits, then converts back. A
// point already inside is returned untouched, without the round trip through the grid.
Vec2 MapEditorController::ClampToMap(Vec2 point) const {
    const float hx = _map.sizeX / 2;
    const float hy = _map.sizeY / 2;
    const Vec2 grid = _cat->WorldToGridF(point);
    if (grid.x >= -hx && grid.x <= hx && grid.y >= -hy && grid.y <= hy) return point;
    return _cat->CornerToWorld(std::clamp(grid.x, -hx, hx), std::clamp(grid.y, -hy, hy));
}

// Moves the pivot by whole cells, so its offset within a cell survives the shift. Being inside the
// borders does not make the place free, and FindFree tests the result again.
Vec2 MapEditorController::ClampObjectToMap(const Item& item, Vec2 pivot, bool flip) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The order of the tests matters: the widths are computed only once bounds were found, since
    // subtracting the inverted limits would overflow. A footprint larger than the map cannot be
    // shifted inside, so only its pivot is clamped.
    if (!FootprintBounds(item, pivot, flip, minX, maxX, minY, maxY) || maxX - minX + 1 > _map.sizeX ||
        maxY - minY + 1 > _map.sizeY) {
        return ClampToMap(pivot);
    }
    // With a half of 10, a low of -12 gives +2 and moves to -10; a high of 11 ends at 12, gives -2
    // and moves to 9. Rounding up keeps the shift whole when the half has a fraction.
    const auto shift = [](int low, int high, float half) -> float {
        if (low < -half) return std::ceil(-half - static_cast<float>(low));
        if (high + 1 > half) return -std::ceil(static_cast<float>(high) + 1 - half);
        return 0;
    };
    const float dx = shift(minX, maxX, _map.sizeX / 2);
    const float dy = shift(minY, maxY, _map.sizeY / 2);
    if (dx == 0 && dy == 0) return pivot;
    const Vec2 grid = _cat->WorldToGridF(pivot);
    return _cat->CornerToWorld(grid.x + dx, grid.y + dy);
}

Vec2 MapEditorController::SnapPoint(Vec2 point) const {
    if (!Snap()) return point;
    const Vec2i anchor = _cat->WorldToAnchor(point);
    return _cat->CornerToWorld(static_cast<float>(anchor.x), static_cast<float>(anchor.y));
}

// Tries the clamped start first, unsnapped, then grid corners in growing square rings around its
// anchor. The result is written either way: on failure it holds the clamped start, so the return
// value has to be checked.
bool MapEditorController::FindFree(const Placed* self, const Item& item, Vec2 start, bool flip, Vec2& result) {
    const Vec2 pivot = ClampObjectToMap(item, start, flip);
    result = pivot;
    if (FootprintInside(item, pivot, flip) && Fits(self, item, pivot, flip)) return true;
    const Vec2i anchor = _cat->WorldToAnchor(pivot);
    const float hx = _map.sizeX / 2;
    const float hy = _map.sizeY / 2;
    // The search ends with the first ring that has a free place; within that ring the candidate
    // nearest to the pivot in world distance wins.
    for (int radius = 1; radius <= FreeSearchRadius; ++radius) {
        float best = std::numeric_limits<float>::max();
        bool found = false;
        for (int dy = -radius; dy <= radius; ++dy) {
            // Only the ring's border: its top and bottom rows whole, the other rows at both ends.
            const bool edgeRow = std::abs(dy) == radius;
            // With radius 2, the row at dy = 1 steps by 4 and visits only dx = -2 and 2, while the
            // rows at dy = -2 and 2 visit all five.
            for (int dx = -radius; dx <= radius; dx += edgeRow ? 1 : 2 * radius) {
                const float gx = static_cast<float>(anchor.x + dx);
                const float gy = static_cast<float>(anchor.y + dy);
                if (gx < -hx || gx > hx || gy < -hy || gy > hy) continue;
                const Vec2 world = _cat->CornerToWorld(gx, gy);
                const Vec2 offset = world - pivot;
                const float distance = offset.x * offset.x + offset.y * offset.y;
                // The cheap distance test goes first, so footprints are collected only for
                // candidates that would improve the result. Equal distances keep the earlier one.
                if (distance < best && FootprintInside(item, world, flip) && Fits(self, item, world, flip)) {
                    result = world;
                    best = distance;
                    found = true;
                }
            }
        }
        if (found) return true;
    }
    result = pivot;
    return false;
}

// The special kinds of key are recognised before the catalogue is searched. Null means that
// nothing can be spawned for the key: SpawnRecord then counts the record as missing, and
// DuplicateSelected falls back to the source's item.
const MapEditorController::Item* MapEditorController::ItemForKey(std::string_view key) {
    if (key.empty()) return nullptr;
    if (MapEditorMap::IsNpcKey(key)) return NpcItem();
    if (IsMobKey(key)) return MobItem(MobKindOf(key));
    if (MapEditorMap::IsSpawnerKey(key)) return SpawnerItem(_map.FindSpawner(key));
    if (CustomItem::IsKey(key)) return CustomCatalogItem(_map.FindCustom(key));
    const Item* item = _cat->Find(key);
    // Asking for the template here also creates it, and rejects an item whose icon does not load,
    // because Spawn dereferences the template without a check.
    return item && TemplateOf(*item) ? item : nullptr;
}

// Templates are cached by the item's address, so an item must stay where it is while its entry
// exists. A failed load is not cached and is tried again on the next call.
Object* MapEditorController::TemplateOf(const Item& item) {
    if (const auto found = _templates.find(&item); found != _templates.end()) return found->second.Get();
    const Asset<Sprite> sprite = Resources::Probe<Sprite>(item.icon);
    if (!sprite) return nullptr;
    // As the game's locations stand it: a picture among the houses and decor.
    Object& made = Object::Create(item.name, _pool.Get());
    made.Add<SpriteRenderer>(sprite).SetSorting(DepthLayer, 0);
    _templates[&item] = made;
    return &made;
}

void MapEditorController::ApplyTransform(Placed& placed) {
    if (!placed.go) return;
    // The template's own scale, mirrored with the object, and as large in the world as the template is.
    const Object* source = TemplateOf(*placed.item);
    const Vec3 own = source ? source->LocalScale() : Vec3(1);
    // The sign comes from the record alone, so applying the transform twice does not flip the
    // object back. An own x of 2 becomes -2 when flipped and 2 otherwise.
    const Vec3 placement(placed.data->f ? -std::abs(own.x) : std::abs(own.x), own.y, own.z);
    const bool wasMirrored = placed.go->LocalScale().x < 0;
    placed.go->SetLocalScale(source ? WorldPropAppearanceBindings::PrefabScale(*placed.go, *source, placement)
                                    : placement);
    const Vec2 pic = placed.item->PicOffset(placed.data->f);
    // Depth follows the record's y, without the picture's offset.
    placed.go->SetPosition(Vec3(placed.data->x + pic.x, placed.data->y + pic.y, placed.data->y * ZPerY));
    // A mirrored panel faces the other way: its thickness is laid again.
    if (placed.wall && (placed.go->LocalScale().x < 0) != wasMirrored) placed.wall->RefreshPlacement();
}

// Adds one sorting group for the whole object if at least one sprite lies on an object layer, or
// if forced. Otherwise the sprites keep their own sorting.
void MapEditorController::SortByDepth(Object& instance, bool force) {
    bool onObjectLayers = force;
    for (const SpriteRenderer* sprite : instance.FindAllInChildren<SpriteRenderer>(Include::Inactive)) {
        onObjectLayers =
            onObjectLayers || std::ranges::find(ObjectLayers, sprite->SortingLayer()) != ObjectLayers.end();
    }
    if (onObjectLayers) instance.GetOrAdd<SortingGroup>().SetSorting(DepthLayer, 0);
}

void MapEditorController::StripGameplay(Object& instance) {
    // A creature's own behaviours would follow a server that is not there.
    const auto drop = [&]<class Behaviour>() {
        for (Behaviour* behaviour : instance.FindAllInChildren<Behaviour>(Include::Inactive)) behaviour->DestroyNow();
    };
    drop.operator()<NpcView>();
    drop.operator()<WolfLocomotion>();
    // Without its effect the flames would burn for good.
    for (PlayerBurnEffect* flames : instance.FindAllInChildren<PlayerBurnEffect>(Include::Inactive)) {
        flames->Owner().SetActive(false);
        flames->DestroyNow();
    }
    drop.operator()<WorldActorDepth>();
    for (Collider* collider : instance.FindAllInChildren<Collider>(Include::Inactive)) collider->SetEnabled(false);
    for (AudioSource* source : instance.FindAllInChildren<AudioSource>(Include::Inactive)) {
        source->playOnEnable = false;
        source->SetEnabled(false);
    }
}

void MapEditorController::SetTopSorting(Sorted& renderer, int order) {
    renderer.SetSortingLayerId(SortingLayers::Top());
    renderer.SetSortingOrder(order);
}

// Needs an item that has a template and that outlives the returned object, which keeps a pointer
// to it. The record must already be in _objects or be added by the caller, who also handles undo
// and the cell overlay.
MapEditorController::Placed& MapEditorController::Spawn(std::shared_ptr<MapEditorMap::Obj> data, const Item& item) {
    Object& instance = TemplateOf(item)->Clone(_pool.Get());
    StripGameplay(instance);
    instance.SetName(item.name);
    auto placed = std::make_unique<Placed>();
    placed->data = std::move(data);
    placed->item = &item;
    placed->go = instance;
    placed->wall = instance.Get<LabWallThickness>();
    // At the origin the centre of the world bounds is itself the offset from the object's
    // position, which is what gets stored below.
    instance.SetPosition(Vec3(0));
    instance.SetParent(_objectsRoot.Get());
    bool measured = false;
    Bounds bounds;
    for (const SpriteRenderer* sprite : instance.FindAllInChildren<SpriteRenderer>(Include::Inactive)) {
        if (!sprite->GetSprite()) continue;
        const Bounds each = sprite->WorldBounds();
        if (measured)
            bounds.Include(each);
        else
            bounds = each;
        // Until a sprite has been measured the first bounds replace the default ones, so an empty
        // box at the origin is not merged in.
        measured = true;
    }
    if (measured) {
        placed->boundsOffset = Vec2(bounds.Center());
        // Each axis is at least half a unit: a picture 0.2 by 3 is recorded as 0.5 by 3.
        placed->boundsSize = glm::max(Vec2(bounds.Size()), Vec2(0.5f));
    }
    SortByDepth(instance, false);
    // An object stands where it was put: drawn once into the still world's pictures, and again only when it is moved,
    // faded or taken away. One that animates changes every frame, and is drawn live.
    if (instance.FindAllInChildren<Animator>(Include::Inactive).empty()) {
        for (SpriteRenderer* sprite : instance.FindAllInChildren<SpriteRenderer>(Include::Inactive))
            sprite->SetStill(true);
    }
    // The reference stays valid after the move below and when the vector grows, since the object
    // lives on the heap.
    Placed& made = *placed;
    // Compared by address, so only the shared NPC item gets a rig; RefreshNpcSelection later tells
    // an NPC by that rig.
    if (&item == _npcItem.get()) {
        made.rig = CharacterRig::Capture(instance, true);
        PrepareNpc(made);
    }
    ApplyTransform(made);
    _fades.ApplyFade(made);
    _placed.push_back(std::move(placed));
    Occupy(made, +1);
    return made;
}

void MapEditorController::PlaceNew(const Item& item) {
    const Vec2 camera = Vec2(_cam->Owner().Position());
    Vec2 place;
    // The place is found before anything is recorded, so a refusal leaves the undo history and the
    // map as they were.
    if (!FindFree(nullptr, item, ClampToMap(SnapPoint(camera)), false, place)) {
        Toast(KitTexts::Of("mapeditor.no_free_place"), 2.5f);
        return;
    }
    // The snapshot has to be taken before the record joins _objects.
    PushUndo();
    RememberRecent(item);
    auto record = std::make_shared<MapEditorMap::Obj>(MapEditorMap::Obj{item.key, place.x, place.y, false});
    // The list and the spawned object share this one record, so a change made through the object
    // also reaches the list.
    _objects.push_back(record);
    Select(&Spawn(record, item));
    RebuildCells();
    RefreshTopBar();
    Toast([] { return L::T("mapeditor.toast.drag"); }, 2.5f);
}

// Builds the map in layers: objects and ground sprites compete by priority, paint fills what is
// left, and walls overwrite. The returned reference is to a member that the next call rebuilds.
const std::map<std::pair<int, int>, MapEditorController::Cell>& MapEditorController::ComputeCells() {
    _claimedCells.clear();
    for (const auto& placed : _placed) {
        _tmpCells.clear();
        _cat->CollectCells(*placed->item, {placed->data->x, placed->data->y}, placed->data->f, _tmpCells);
        for (const auto& [cell, kind] : _tmpCells) {
            const auto [at, added] = _claimedCells.try_emplace({cell.x, cell.y}, kind);
            // On equal priority the earlier claim stays, so among equals the order of _placed
            // decides.
            if (!added && MapEditorCatalog::Priority(kind) > MapEditorCatalog::Priority(at->second)) at->second = kind;
        }
    }
    // Ground sprites claim cells as objects do.
    for (const auto& [cell, kind] : _decalCells) {
        const auto [at, added] = _claimedCells.try_emplace(cell, kind);
        if (!added && MapEditorCatalog::Priority(kind) > MapEditorCatalog::Priority(at->second)) at->second = kind;
    }
    _cellMap = _claimedCells;
    // Paint never replaces what objects claim.
    _paint.ForEachInRows([&](Vec2i cell, int terrain) {
        const Cell kind = _terrains[static_cast<size_t>(terrain)].cell;
        // Skipped terrain leaves the cell without an entry instead of storing a kind for it.
        if (kind != Cell::Skip) _cellMap.try_emplace({cell.x, cell.y}, kind);
    });
    // Walls stand over everything else.
    for (const CellKey& cell : _walls) _cellMap[cell] = Cell::Wall;
    return _cellMap;
}

}  // namespace cinder
