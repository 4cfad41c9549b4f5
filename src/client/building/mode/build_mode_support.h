#pragma once

// What the parts of build mode share: where cells are, who the local player is, and how previews look.

#include <string_view>
#include <vector>

#include "base/math.h"
#include "client/building/grid/grid_client.h"
#include "client/building/mode/grid_ui.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "engine/animation/animator.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"

namespace cinder::BuildMode {

/// The layer of previews and everything in them.
inline constexpr int kPreviewLayer = 1;
inline constexpr float kPreviewAlpha = 0.5f;
/// Moving further than this from where an installation started, in world units, squared, cancels it.
inline constexpr float kInstallMoveSquared = 0.05f * 0.05f;

inline void Say(std::string_view key) {
    Service<NotificationOutlet>().Say(key);
}

inline PlayerInputClient* LocalInput() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    return registry ? registry->LocalInput() : nullptr;
}

inline GridCell CellOf(const Object& object) {
    const GridClient* grid = GridClient::Instance.Get();
    return grid ? grid->WorldToGrid(object.Position2D()) : GridCell(0, 0);
}

inline Vec2 CentreOf(GridCell cell) {
    const GridClient* grid = GridClient::Instance.Get();
    return grid ? grid->GridToWorld(cell) : Vec2(0);
}

inline bool IsOccupied(GridCell cell) {
    const GridClient* grid = GridClient::Instance.Get();
    return grid && grid->IsCellOccupied(cell);
}

inline ItemAsset ItemNamed(std::string_view name) {
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    return client && !name.empty() ? client->GetItem(name) : nullptr;
}

/// The cells of an item at a cell, by the mirror rule of its type; its own cell alone without a footprint.
inline std::vector<GridCell> ItemFootprint(const ItemAsset& item, GridCell origin, bool flip) {
    if (!item || !item->itemInfo.isPlaceable || item->itemInfo.footprintOffsets.empty()) return {origin};
    std::vector<GridCell> cells;
    for (const Int2 offset : item->itemInfo.footprintOffsets) {
        cells.push_back(origin + GridUi::TransformFootprintOffset({offset.x, offset.y}, flip, item->itemInfo.itemType));
    }
    return cells;
}

inline GridCell EntryCell(GridCell anchor, const BuildTemplateEntryData& entry) {
    return anchor + GridCell(entry.offsetX, entry.offsetY);
}

/// Half transparent, on the preview layer, with everything in it.
inline void DressPreview(Object& object) {
    object.SetLayer(kPreviewLayer);
    if (SpriteRenderer* sprite = object.Get<SpriteRenderer>())
        sprite->SetColor(sprite->GetColor().WithAlpha(kPreviewAlpha));
    for (Object& child : object.Children()) DressPreview(child);
}

/// The kneeling pose of a timed action, or the standing one.
inline void SetPose(PlayerInputClient& input, int legs, int body) {
    if (!input.anim) return;
    input.anim->SetInt(PlayerInputClient::ANIM_LEGS, legs);
    input.anim->SetInt(PlayerInputClient::ANIM_BODY, body);
}

/// Ends a timed action: the player stands again, with no timer and no progress over the head.
inline void StandFree(PlayerInputClient& input) {
    SetPose(input, PlayerInputClient::IDLE, PlayerInputClient::IDLE);
    input.isTimerRunning = false;
    input.EndWorldActionUI();
}

}  // namespace cinder::BuildMode
