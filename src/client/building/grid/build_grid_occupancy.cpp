#include "client/building/grid/build_grid_occupancy.h"

#include "client/building/grid/grid_client.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/tcp_game_client.h"

namespace cinder::BuildGridOccupancy {
namespace {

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
    if (itemName.empty()) return std::nullopt;
    ItemAsset item;
    if (const TcpGameClient* net = TcpGameClient::Instatnce.Get()) item = net->GetItem(itemName);
    if (!item) item = ClientItemsBootstrap::GetItemByName(itemName);
    if (!item) return std::nullopt;
    return item->itemInfo.footprintOffsets;
}

std::vector<GridCell> FootprintCells(GridCell origin, const std::optional<std::vector<Int2>>& footprint, bool flipX) {
    if (!footprint || footprint->empty()) return {origin};
    std::vector<GridCell> cells;
    cells.reserve(footprint->size());
    for (const Int2 offset : *footprint) {
        cells.push_back(origin + (flipX ? GridCell(-offset.y, offset.x) : GridCell(offset.x, offset.y)));
    }
    return cells;
}

void Refresh(int32_t id, std::string_view itemName, Vec2 worldPosition, bool flipX, Tracker* tracker) {
    if (!tracker) return;
    Remove(id, tracker);
    GridClient* grid = GridClient::Instance.Get();
    if (!grid) return;
    std::vector<GridCell> cells = FootprintCells(grid->WorldToGrid(worldPosition), ResolveFootprint(itemName), flipX);
    for (const GridCell& cell : cells) grid->clientOccupiedCells.insert_or_assign(cell, id);
    (*tracker)[id] = std::move(cells);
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
