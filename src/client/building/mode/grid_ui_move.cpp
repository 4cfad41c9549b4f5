// Moving an own placed build: the player drags a translucent copy of it over the grid, and a valid drop asks the
// server to move it. The object itself moves only when the server's state for it arrives.

#include "base/log.h"
#include "client/building/fences/fence_client_registry.h"
#include "client/building/grid/grid_client.h"
#include "client/building/mode/grid_ui.h"
#include "client/building/overlay/grid_overlay_sprites.h"
#include "client/building/stations/bonfire_client_registry.h"
#include "client/building/stations/workbench_client_registry.h"
#include "client/combat/allies/ally_npc_client_registry.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/items/containers/recycler_client_registry.h"
#include "client/items/containers/storage_client_registry.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/effects/player_swim_visual.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/events/pointers.h"

namespace cinder {
namespace {

// Runs the drag of a placed build frame by frame. UpdateBuildMoveDrag reads one pointer; a press
// looks up the touched cell among the grid's occupied cells and the registries, fills _move and
// creates the ghost. Each later frame moves the target cells and the ghost and judges the spot,
// and a release ends in FinishBuildMoveDrag. _move keeps the starting anchor and cells for the
// whole drag, so every target is measured from the start and not from the previous frame.
// CancelBuildMoveDrag is the one way out, for a drop as well as for an interruption.
constexpr float kGhostAlpha = 0.55f;
constexpr std::string_view kGhostName = "BuildMoveGhost";

// Without a camera or grid the result is (0, 0), which is also a real cell, so callers make sure
// of both before they use it.
GridCell CellAtScreen(Vec2 screenPosition) {
    const Camera* camera = Camera::Main();
    const GridClient* grid = GridClient::Instance.Get();
    if (!camera || !grid) return {0, 0};
    return grid->WorldToGrid(camera->ScreenToWorld(screenPosition));
}

}  // namespace

// Asked before a drag and again on each of its frames, so mounting a vehicle, swimming, a started
// timer or a template cancels a running drag. A single placement does not forbid it. A missing
// PlayerInputClient counts as no timer running.
bool GridUi::CanUseBuildMove() const {
    if (!IsBuildPanelOpen()) return false;
    if (_activeTemplatePlacement || _editingTemplateDraft) return false;
    if (Service<VehicleOutlet>().IsLocalPlayerMounted() || PlayerSwimVisual::IsLocalSwimming()) return false;
    if (!GridClient::Instance || !GridOverlaySprites::Instance) return false;
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry || !registry->LocalView()) return false;
    const PlayerInputClient* input = registry->LocalInput();
    return !input || !input->isTimerRunning;
}

std::optional<GridUi::MovePointer> GridUi::TryReadMovePointer() {
    const std::span<const Touch> touches = Input::Touches();
    // A finger drag follows the finger that began it and ignores the others.
    if (_moveDragging && _moveFingerId >= 0) {
        for (const Touch& touch : touches) {
            if (touch.fingerId != _moveFingerId) continue;
            return MovePointer{.position = touch.position,
                               .released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled};
        }
        // The finger is gone without an Ended or Canceled phase, so there is no position to drop
        // at: the drag ends and no request is sent.
        CancelBuildMoveDrag();
        return std::nullopt;
    }
    if (_moveDragging) {
        // A button that is no longer held also counts as released, so a drag ends even if the
        // frame of the button's release was missed.
        return MovePointer{.position = Input::MousePosition(),
                           .released = Input::WentUp(MouseButton::Left) || !Input::IsHeld(MouseButton::Left)};
    }
    if (touches.empty()) {
        if (!Input::WentDown(MouseButton::Left) || Pointers::IsOverInterface(kMousePointer)) return std::nullopt;
        // The mouse is read only while there are no touches; -1 marks the coming drag as a mouse
        // drag.
        _moveFingerId = -1;
        return MovePointer{.position = Input::MousePosition(), .began = true};
    }
    for (const Touch& touch : touches) {
        // Only a touch that begins in this frame can start a drag. One over the interface is
        // skipped, and the next touch still gets its chance.
        if (touch.phase != TouchPhase::Began || Pointers::IsOverInterface(touch.fingerId)) continue;
        _moveFingerId = touch.fingerId;
        return MovePointer{.position = touch.position, .began = true};
    }
    return std::nullopt;
}

// Collects the object's cells by scanning the 9 × 9 square around its anchor for cells that hold
// its id. An anchor at (10, 10) is searched from (6, 6) to (14, 14).
std::optional<GridUi::BuildMoveTarget> GridUi::TryMakeMoveTarget(BuildPickupKind kind, int32_t id, Object& view,
                                                                 GridCell touched) const {
    const GridClient* grid = GridClient::Instance.Get();
    if (!grid) return std::nullopt;
    const GridCell anchor = grid->WorldToGrid(view.Position2D());
    std::vector<GridCell> cells;
    for (int i = -BuildMoveFootprintSearch; i <= BuildMoveFootprintSearch; ++i) {
        for (int j = -BuildMoveFootprintSearch; j <= BuildMoveFootprintSearch; ++j) {
            const GridCell cell = anchor + GridCell(i, j);
            const auto found = grid->clientOccupiedCells.find(cell);
            if (found != grid->clientOccupiedCells.end() && found->second == id) cells.push_back(cell);
        }
    }
    // An object with no registered cell near it is taken to cover its anchor alone.
    if (cells.empty()) cells.push_back(anchor);
    // Kinds can share an id, so this drops an object that has the right id but stands elsewhere;
    // the caller then tries the next kind.
    if (std::ranges::find(cells, touched) == cells.end()) return std::nullopt;
    return BuildMoveTarget{.kind = kind, .id = id, .view = view, .anchor = anchor, .cells = std::move(cells)};
}

std::optional<GridUi::BuildMoveTarget> GridUi::TryFindOwnBuildAtCell(GridCell cell) const {
    const GridClient* grid = GridClient::Instance.Get();
    if (!grid) return std::nullopt;
    const auto found = grid->clientOccupiedCells.find(cell);
    if (found == grid->clientOccupiedCells.end()) return std::nullopt;
    const int32_t id = found->second;
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // 0 means that no connection is known. The first three kinds are then skipped, since they
    // compare owner ids and an owner id of 0 would match.
    const int32_t localConn = registry ? registry->LocalConnectionId : 0;
    // The cells hold bare ids, so an id may match objects of several kinds: this order decides.
    if (const FenceClientRegistry* fences = FenceClientRegistry::Instance.Get(); fences && localConn > 0) {
        if (FenceView* fence = fences->Find(id); fence && fence->OwnerConnId == localConn) {
            if (auto target = TryMakeMoveTarget(BuildPickupKind::Fence, id, fence->Owner(), cell)) return target;
        }
    }
    if (const AllyNpcClientRegistry* allies = AllyNpcClientRegistry::Instance.Get(); allies && localConn > 0) {
        const auto ally = allies->Views().find(id);
        // Of the allies only living turrets can be moved; any other falls through to the kinds
        // below.
        if (ally != allies->Views().end() && ally->second && ally->second->IsTurret() && ally->second->IsAlive() &&
            ally->second->OwnerConnId == localConn) {
            if (auto target = TryMakeMoveTarget(BuildPickupKind::AllyTurret, id, ally->second->Owner(), cell)) {
                return target;
            }
        }
    }
    if (const BonfireClientRegistry* bonfires = BonfireClientRegistry::Instance.Get(); bonfires && localConn > 0) {
        if (BonfireView* bonfire = bonfires->Find(id); bonfire && bonfire->OwnerConnId == localConn) {
            if (auto target = TryMakeMoveTarget(BuildPickupKind::Bonfire, id, bonfire->Owner(), cell)) return target;
        }
    }
    // From here on the views answer for their ownership themselves through IsOwner, so no
    // connection id is needed.
    if (const StorageClientRegistry* storages = StorageClientRegistry::Instance.Get()) {
        StorageView* storage = nullptr;
        if (storages->TryGet(id, storage) && storage->IsOwner()) {
            if (auto target = TryMakeMoveTarget(BuildPickupKind::Storage, id, storage->Owner(), cell)) return target;
        }
    }
    if (const WorkbenchClientRegistry* benches = WorkbenchClientRegistry::Instance.Get()) {
        WorkbenchView* bench = nullptr;
        if (benches->TryGet(id, bench) && bench->IsOwner()) {
            if (auto target = TryMakeMoveTarget(BuildPickupKind::Workbench, id, bench->Owner(), cell)) return target;
        }
    }
    if (const RecyclerClientRegistry* recyclers = RecyclerClientRegistry::Instance.Get()) {
        RecyclerView* recycler = nullptr;
        if (recyclers->TryGet(id, recycler) && recycler->IsOwner()) {
            if (auto target = TryMakeMoveTarget(BuildPickupKind::Recycler, id, recycler->Owner(), cell)) {
                return target;
            }
        }
    }
    return std::nullopt;
}

// During a drag every point counts as a hit. Otherwise this makes the same lookup as a press
// would, but starts nothing.
bool GridUi::IsBuildMovePointerAt(Vec2 screenPosition) const {
    if (_moveDragging) return true;
    if (!CanUseBuildMove() || !Camera::Main()) return false;
    return TryFindOwnBuildAtCell(CellAtScreen(screenPosition)).has_value();
}

bool GridUi::UpdateBuildMoveDrag() {
    if (_moveDragging) {
        // The build may disappear during the drag, for instance when it is destroyed; an empty
        // view then ends the drag.
        if (!CanUseBuildMove() || !_move.view) {
            CancelBuildMoveDrag();
            return false;
        }
    } else if (!CanUseBuildMove()) {
        return false;
    }
    const std::optional<MovePointer> pointer = Camera::Main() ? TryReadMovePointer() : std::nullopt;
    // Reading the pointer may have cancelled the drag, and then this is false. It is true when a
    // running drag merely has no camera, so the frame still belongs to the drag.
    if (!pointer) return _moveDragging;
    const GridCell cell = CellAtScreen(pointer->position);
    if (!_moveDragging) {
        std::optional<BuildMoveTarget> target = pointer->began ? TryFindOwnBuildAtCell(cell) : std::nullopt;
        if (!target) return false;
        _move = std::move(*target);
        _moveDragging = true;
        // Keeps the grabbed cell under the pointer. With the anchor at (10, 10) and a press on
        // (11, 10) the delta is (-1, 0), so a pointer on (14, 12) puts the anchor at (13, 12) and
        // the build does not jump.
        _moveGrabDelta = _move.anchor - cell;
        _moveTargetAnchor = _move.anchor;
        CreateMoveGhost(*_move.view);
    }
    // Must come before the release is handled: the drop uses the anchor and the validity that are
    // worked out here for the pointer's last position.
    UpdateMoveTarget(cell + _moveGrabDelta);
    if (pointer->released) FinishBuildMoveDrag();
    return true;
}

// Copies only the visible sprites of the build, so the ghost has none of its other components. The
// parts hang directly under the ghost whatever their depth in the source, which is why they take
// world position, rotation and scale.
void GridUi::CreateMoveGhost(const Object& view) {
    if (_moveGhost) _moveGhost->Destroy();
    Object& ghost = Object::Create(std::string(kGhostName));
    ghost.SetPosition(view.Position());
    for (const SpriteRenderer* source : view.FindAllInChildren<SpriteRenderer>()) {
        if (!source->IsEnabled() || !source->GetSprite()) continue;
        const Object& from = source->Owner();
        Object& part = Object::Create(from.Name(), &ghost);
        part.SetPosition(from.Position());
        part.SetRotation(from.Rotation());
        part.SetLocalScale(from.WorldScale());
        SpriteRenderer& copy = part.Add<SpriteRenderer>();
        copy.SetSprite(source->GetSprite());
        copy.SetFlipX(source->FlipX());
        copy.SetFlipY(source->FlipY());
        if (source->HasMaterial()) copy.SetMaterial(source->GetMaterial());
        copy.SetSortingLayerId(source->SortingLayerId());
        copy.SetDrawMode(source->DrawMode());
        if (source->DrawMode() != SpriteDrawMode::Simple) copy.SetSize(source->Size());
        // One step above its source, so that the ghost is drawn over the build while the two
        // overlap.
        copy.SetSortingOrder(source->SortingOrder() + 1);
        // Scales the sprite's own alpha instead of replacing it: 0.8 becomes 0.44, and parts that
        // were fainter stay fainter.
        copy.SetColor(source->GetColor().WithAlpha(source->GetColor().a * kGhostAlpha));
    }
    _moveGhost = ghost;
}

// One bad cell refuses the whole footprint, and so does a missing overlay. Occupancy is tested
// apart from the overlay's rule so that the build's own cells can be excused: a build on (4, 4)
// and (5, 4) moved one cell right needs only (6, 4) to be free.
bool GridUi::IsMoveFootprintValid(const std::vector<GridCell>& cells) const {
    const GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get();
    const GridClient* grid = GridClient::Instance.Get();
    for (const GridCell& cell : cells) {
        if (!overlay || !overlay->IsCellPlaceableIgnoringOccupancy(cell)) return false;
        // A cell that the object itself covers now does not stand in its way.
        if (grid && grid->IsCellOccupied(cell) && std::ranges::find(_move.cells, cell) == _move.cells.end()) {
            return false;
        }
    }
    return true;
}

void GridUi::UpdateMoveTarget(GridCell anchor) {
    _moveTargetAnchor = anchor;
    const GridCell delta = anchor - _move.anchor;
    _moveTargetCells.clear();
    for (const GridCell& cell : _move.cells) _moveTargetCells.push_back(cell + delta);
    // A build over its starting cells is no valid target, as there is nothing to move, but the
    // overlay shows it as allowed and not as refused.
    const bool still = delta == GridCell(0, 0);
    _moveTargetValid = !still && IsMoveFootprintValid(_moveTargetCells);
    if (GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get()) {
        overlay->SetPreviewCells(_moveTargetCells, still || _moveTargetValid);
    }
    const GridClient* grid = GridClient::Instance.Get();
    if (_moveGhost && _move.view && grid) {
        // Shifting by the difference of two grid points keeps any offset that the build has from
        // its cell's point; its z stays as it was.
        const Vec2 shift = grid->GridToWorld(anchor) - grid->GridToWorld(_move.anchor);
        const Vec3 at = _move.view->Position();
        _moveGhost->SetPosition(Vec3(Vec2(at) + shift, at.z));
    }
}

void GridUi::FinishBuildMoveDrag() {
    // Everything that the request needs is copied first, because CancelBuildMoveDrag resets _move
    // and would leave kind, id and anchor empty.
    const bool valid = _moveTargetValid;
    const BuildPickupKind kind = _move.kind;
    const int32_t id = _move.id;
    const GridCell from = _move.anchor;
    const GridCell to = _moveTargetAnchor;
    const GridClient* grid = GridClient::Instance.Get();
    const Vec2 position = grid ? grid->GridToWorld(to) : Vec2(0);
    CancelBuildMoveDrag();
    // Tested before the validity, which is false for an unmoved build: putting it back, or just
    // tapping it, ends without a message.
    if (to == from) return;
    if (!valid) return Service<NotificationOutlet>().Say("build.cant_place_here");
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return Service<NotificationOutlet>().Say("common.no_connection");
    client->SendBuildMoveRequest(kind, id, position);
}

// May be called at any time. With neither a drag nor a ghost it returns at once and leaves the
// overlay's preview alone.
void GridUi::CancelBuildMoveDrag() {
    if (!_moveDragging && !_moveGhost) return;
    _moveDragging = false;
    _moveFingerId = -1;
    _move = {};
    _moveTargetCells.clear();
    if (_moveGhost) _moveGhost->Destroy();
    _moveGhost = {};
    if (GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get()) {
        // The drag has overwritten the overlay's preview. A single placement that was under way
        // gets its last cells and verdict back; otherwise the preview is cleared.
        if (isPlacing) {
            overlay->SetPreviewCells(lastPreviewCells, lastPreviewValid);
        } else {
            overlay->SetPreviewCells(EmptyPreviewCells, true);
        }
    }
}

}  // namespace cinder
