#include "client/building/grid/build_grid_occupancy.h"

#include "client/building/grid/grid_client.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/tcp_game_client.h"

namespace cinder::BuildGridOccupancy {
namespace {

/// The item's footprint offsets; none for an item that is not known.
const std::vector<Int2>* FootprintOf(std::string_view itemName) {
    if (itemName.empty()) return nullptr;
    ItemAsset item;
    if (const TcpGameClient* net = TcpGameClient::Instatnce.Get()) item = net->GetItem(itemName);
    if (!item) item = ClientItemsBootstrap::GetItemByName(itemName);
    return item ? &item->itemInfo.footprintOffsets : nullptr;
}

/// The cells that a footprint covers from `origin`, or the origin alone for none, into `cells` in place.
void FillCells(std::vector<GridCell>& cells, GridCell origin, const std::vector<Int2>* footprint, bool flipX) {
    cells.clear();
    if (!footprint || footprint->empty()) {
        cells.push_back(origin);
        return;
    }
    for (const Int2 offset : *footprint) {
        cells.push_back(origin + (flipX ? GridCell(-offset.y, offset.x) : GridCell(offset.x, offset.y)));
    }
}

void Unmark(int32_t id, const std::vector<GridCell>& cells) {
    GridClient* grid = GridClient::Instance.Get();
    if (!grid) return;
    for (const GridCell& cell : cells) {
        const auto found = grid->clientOccupiedCells.find(cell);
        if (found != grid->clientOccupiedCells.end() && found->second == id) grid->clientOccupiedCells.erase(found);
    }
}

}  // namespace

std::optional<std::vector<Int2>> ResolveFootprint(std::string_view itemName) {
    if (const std::vector<Int2>* footprint = FootprintOf(itemName)) return *footprint;
    return std::nullopt;
}

std::vector<GridCell> FootprintCells(GridCell origin, const std::optional<std::vector<Int2>>& footprint, bool flipX) {
    std::vector<GridCell> cells;
    FillCells(cells, origin, footprint ? &*footprint : nullptr, flipX);
    return cells;
}

void Refresh(int32_t id, std::string_view itemName, Vec2 worldPosition, bool flipX, Tracker* tracker) {
    if (!tracker) return;
    GridClient* grid = GridClient::Instance.Get();
    if (!grid) return Remove(id, tracker);
    // An object that reports where it stands every moment mostly stands where it stood: its cells are only marked
    // again then, which allocates nothing, and moved ones are freed first.
    static std::vector<GridCell> now;
    FillCells(now, grid->WorldToGrid(worldPosition), FootprintOf(itemName), flipX);
    const auto [entry, added] = tracker->try_emplace(id);
    std::vector<GridCell>& cells = entry->second;
    if (added || cells != now) {
        if (!added) Unmark(id, cells);
        cells.assign(now.begin(), now.end());
    }
    for (const GridCell& cell : cells) grid->clientOccupiedCells.insert_or_assign(cell, id);
}

void Remove(int32_t id, Tracker* tracker) {
    if (!tracker) return;
    const auto found = tracker->find(id);
    if (found == tracker->end()) return;
    Unmark(id, found->second);
    tracker->erase(found);
}

void ClearAll(Tracker* tracker) {
    if (!tracker) return;
    for (const auto& [id, cells] : *tracker) Unmark(id, cells);
    tracker->clear();
}

}  // namespace cinder::BuildGridOccupancy
