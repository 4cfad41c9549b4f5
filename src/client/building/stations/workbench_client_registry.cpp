/*
 * Keeps views of the server's workbenches in step with its messages and claims their grid cells
 * for them. A full snapshot removes what it does not list and upserts the rest, while single
 * messages add, remove or relevel one. Each successful upsert ends by marking cells under the
 * workbench's id, and the same cells are recorded per id, so that freeing them needs no item
 * lookup. Template and footprint both come from the item's name. A disconnect, a disable or a
 * change of the active scene drops views and cells together.
 */
#include "client/building/stations/workbench_client_registry.h"

#include "client/building/stations/craft_ui.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/net/tcp_game_client.h"
#include "engine/assets/asset_field.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void WorkbenchClientRegistry::Describe(TypeBuilder<WorkbenchClientRegistry>& type) {
    type.Field("defaultWorkbenchPrefab", &WorkbenchClientRegistry::defaultWorkbenchPrefab);
    type.Field("viewsRoot", &WorkbenchClientRegistry::viewsRoot);
}

ItemAsset WorkbenchClientRegistry::FindItem(std::string_view itemName) {
    const std::string_view key = itemName.empty() ? DefaultItemName : itemName;
    if (const TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        if (ItemAsset item = client->GetItem(key)) return item;
    }
    // Reached without a client, and also when the client does not know the item. The result may
    // still be null, so callers must test it.
    const auto& byName = ClientItemsBootstrap::ByName();
    const auto found = byName.find(key);
    return found == byName.end() ? nullptr : found->second;
}

void WorkbenchClientRegistry::OnCreate() {
    Instance = *this;
    // For the registry's whole life, disabled or not.
    Scenes::OnActiveChanged().Subscribe(*this, [this] { ClearAll(); });
}

void WorkbenchClientRegistry::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void WorkbenchClientRegistry::OnStart() {
    // An empty name stands for the default item, so later lookups of that item find its template
    // cached.
    ResolveWorkbenchPrefab({});
}

void WorkbenchClientRegistry::Subscribe() {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    Listen(client->OnWorkbenchFullSnapshot, &WorkbenchClientRegistry::OnFull);
    Listen(client->OnWorkbenchSpawn, &WorkbenchClientRegistry::OnSpawn);
    Listen(client->OnWorkbenchDespawn, &WorkbenchClientRegistry::OnDespawn);
    Listen(client->OnWorkbenchState, &WorkbenchClientRegistry::OnState);
    Listen(client->OnDisconnected, [this] { ClearAll(); });
    // A connection that is already up may have sent its snapshot before these handlers were
    // attached, so another one is asked for.
    if (client->IsConnected()) client->SendWorkbenchSnapshotRequest();
}

void WorkbenchClientRegistry::OnDisable() {
    ClearAll();
}

// The choice is cached under the item's name, the default template included, and is then not
// looked up again. A null outcome is not cached, so the next call tries once more.
Asset<Template> WorkbenchClientRegistry::ResolveWorkbenchPrefab(std::string_view itemName) {
    const std::string_view key = itemName.empty() ? DefaultItemName : itemName;
    if (const auto found = _prefabByItem.find(key); found != _prefabByItem.end() && found->second) return found->second;
    Asset<Template> chosen;
    if (const ItemAsset item = FindItem(key)) {
        const Asset<Template> prefab = item->ResolvedItemPrefab();
        if (prefab && prefab->Root().Get<WorkbenchView>()) chosen = prefab;
    }
    if (!chosen) {
        if (!defaultWorkbenchPrefab) defaultWorkbenchPrefab = LoadTemplate(DefaultWorkbenchPath);
        chosen = defaultWorkbenchPrefab;
    }
    if (chosen) _prefabByItem.insert_or_assign(std::string(key), chosen);
    return chosen;
}

void WorkbenchClientRegistry::ClearAll() {
    Clear();
    // The ids are copied first because FreeCells erases from the map that this loop walks.
    std::vector<int32_t> ids;
    for (const auto& [id, cells] : _occupiedByWorkbench) ids.push_back(id);
    for (const int32_t id : ids) FreeCells(id);
    _occupiedByWorkbench.clear();
}

void WorkbenchClientRegistry::FreeCells(int32_t id) {
    const auto found = _occupiedByWorkbench.find(id);
    if (found == _occupiedByWorkbench.end()) return;
    // Without a grid there is nothing to unmark, and only the record by id is dropped.
    if (GridClient* grid = GridClient::Instance.Get()) {
        for (const GridCell& cell : found->second) {
            // A cell that another object took over meanwhile stays its.
            const auto owner = grid->clientOccupiedCells.find(cell);
            if (owner != grid->clientOccupiedCells.end() && owner->second == id) grid->clientOccupiedCells.erase(owner);
        }
    }
    _occupiedByWorkbench.erase(found);
}

void WorkbenchClientRegistry::MarkCells(const WorkbenchState& state) {
    // The old footprint goes first: a workbench that was moved, turned or given another item would
    // otherwise leave cells behind under its id.
    FreeCells(state.id);
    GridClient* grid = GridClient::Instance.Get();
    if (!grid) return;
    const GridCell origin = grid->WorldToGrid(state.pos);
    std::vector<GridCell> cells;
    if (const ItemAsset item = FindItem(state.itemName)) {
        // With the origin at (10, 4), an offset of (2, 1) marks (12, 5), or (11, 6) when flipped.
        for (const Int2& offset : item->itemInfo.footprintOffsets) {
            // Workbenches and decor mirror by swapping the axes.
            cells.push_back(origin + (state.flipX ? GridCell(offset.y, offset.x) : GridCell(offset.x, offset.y)));
        }
    }
    // An unknown item, or one without a footprint, still takes the cell that it stands on.
    if (cells.empty()) cells.push_back(origin);
    // The last to mark a cell owns it, which is why FreeCells compares the id before it erases.
    for (const GridCell& cell : cells) grid->clientOccupiedCells[cell] = state.id;
    _occupiedByWorkbench[state.id] = std::move(cells);
}

WorkbenchView* WorkbenchClientRegistry::Upsert(const WorkbenchState& state) {
    WorkbenchView* view = Spawn(state);
    // Without a view no cells are claimed, so nothing invisible blocks the grid.
    if (!view) return nullptr;
    MarkCells(state);
    return view;
}

void WorkbenchClientRegistry::Remove(int32_t id) {
    Despawn(id);
    FreeCells(id);
}

void WorkbenchClientRegistry::OnFull(const WorkbenchFullSnapshotMsg& msg) {
    // A missing list counts as an empty one: the server has no workbenches.
    if (!msg.items || msg.items->empty()) return ClearAll();
    for (const int32_t id : Unlisted(*msg.items)) Remove(id);
    for (const WorkbenchState& state : *msg.items) Upsert(state);
}

void WorkbenchClientRegistry::OnSpawn(const WorkbenchSpawnMsg& msg) {
    Upsert(msg.state);
}

void WorkbenchClientRegistry::OnDespawn(const WorkbenchDespawnMsg& msg) {
    Remove(msg.id);
    // The craft window is told separately, since it may be open for the workbench that has just
    // gone.
    if (CraftUI* window = CraftUI::Instance.Get()) window->OnWorkbenchRemoved(msg.id);
}

void WorkbenchClientRegistry::OnState(const WorkbenchStateMsg& msg) {
    // A level for an id without a view is dropped; the level also comes with the full state in
    // Upsert.
    if (WorkbenchView* view = Find(msg.id)) view->SetLevel(msg.level);
}

bool WorkbenchClientRegistry::TryGet(int32_t id, WorkbenchView*& view) const {
    view = Find(id);
    return view != nullptr;
}

WorkbenchView* WorkbenchClientRegistry::FindWorkbenchAroundPlayer(Vec2 position, float radius) const {
    return NearestWithin(position, radius, [](const WorkbenchView& view) { return view.IsStation(); });
}

}  // namespace cinder
