// Keys, touches and the mouse, and the camera that they move.

#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace cinder {
namespace {

using namespace MapEditorTables;

// The camera's size is multiplied by this for each unit of the wheel: +1 gives 0.88 and moves
// closer, -1 gives 1 / 0.88 = 1.136 and undoes it.
constexpr float kWheelZoom = 0.88f;

bool CtrlHeld() {
    return Input::IsHeld(KeyCode::LeftControl) || Input::IsHeld(KeyCode::RightControl);
}

}  // namespace

// Grows with the screen's height and never falls below 1: a height of 1080 gives 1.5, 2160 gives
// 3, and 720 or less gives 1.
float MapEditorController::ScreenScale() const {
    return std::max(1.f, static_cast<float>(Screen::Height()) / 1080.f * 1.5f);
}

Vec2 MapEditorController::ScreenToWorld(Vec2 point) const {
    return _cam ? _cam->ScreenToWorld(point) : point;
}

// Shortcuts act on the frame the key goes down, so holding one doesn't repeat it. While a cell
// edit is on, none of them works.
void MapEditorController::HandleKeys() {
    if (CellEditing()) return;
    const bool ctrl = CtrlHeld();
    const bool shift = Input::IsShiftHeld();
    if (ctrl && !shift && Input::WentDown(KeyCode::Z)) Undo();
    if (ctrl && shift && Input::WentDown(KeyCode::Z)) Redo();
    if (ctrl && Input::WentDown(KeyCode::Y)) Redo();
    // The two factors are inverses, 0.8 * 1.25 = 1, so one step in and one out return to the same
    // size unless a zoom limit cut one short.
    if (Input::WentDown(KeyCode::Equals) || Input::WentDown(KeyCode::KeypadPlus)) ZoomStep(0.8f);
    if (Input::WentDown(KeyCode::Minus) || Input::WentDown(KeyCode::KeypadMinus)) ZoomStep(1.25f);
    if (ctrl && Input::WentDown(KeyCode::S)) SaveClicked();
    if (ctrl && Input::WentDown(KeyCode::D)) DuplicateSelected();
    if (Input::WentDown(KeyCode::Delete) || Input::WentDown(KeyCode::Backspace)) DeleteSelected();
    // Without Ctrl, so that Ctrl+F and Ctrl+B don't flip or switch the mode.
    if (!ctrl && Input::WentDown(KeyCode::F)) FlipSelected();
    if (!ctrl && Input::WentDown(KeyCode::B)) TogglePaintMode();
}

void MapEditorController::HandleMouse() {
    const Vec2 mouse = Input::MousePosition();
    const float wheel = Input::Wheel().y;
    // The mouse goes by pointer id -1, here and in HandlePointer. Tiny wheel values are dropped as
    // noise.
    if (std::abs(wheel) > 0.01f && !MapEditorUI::PointerOverUI(-1)) ZoomAt(mouse, std::pow(kWheelZoom, wheel));
    const bool panDown = Input::WentDown(MouseButton::Right) || Input::WentDown(MouseButton::Middle);
    if (Input::IsHeld(MouseButton::Right) || Input::IsHeld(MouseButton::Middle)) {
        // On the frame of the press _pressScreen still holds an older point, and panning from it
        // would make the camera jump. That frame just stores the mouse, and the pan starts with
        // the next.
        if (!panDown) PanBy(mouse - _pressScreen);
        _pressScreen = mouse;
    }
    const bool down = Input::WentDown(MouseButton::Left);
    const bool up = Input::WentUp(MouseButton::Left);
    if (down || up || Input::IsHeld(MouseButton::Left)) HandlePointer(mouse, down, up, -1);
}

// Zooms and pans with the first two touches, so at least two must be down. A stroke in progress is
// cancelled and an object drag is ended properly; the gesture then becomes Ignored, so a finger
// that stays down doesn't go on with the old one.
void MapEditorController::HandlePinch() {
    const auto touches = Input::Touches();
    CancelStroke();
    if (_gesture == Gesture::MoveObject) EndDrag();
    _gesture = Gesture::Ignored;
    const Vec2 a = touches[0].position;
    const Vec2 c = touches[1].position;
    const float distance = glm::length(a - c);
    // With no earlier distance there is nothing to compare, and fingers almost together would give
    // a wild factor; such a frame only stores the distance.
    if (distance > 1 && _pinchDist > 0) {
        const Vec2 middle = (a + c) * 0.5f;
        // Fingers moving from 200 to 250 pixels apart give 0.8, which brings the camera closer.
        // The pan below follows the middle between the fingers, its place now less its place
        // before their last moves.
        ZoomAt(middle, _pinchDist / distance);
        PanBy(middle - ((a - touches[0].delta) + (c - touches[1].delta)) * 0.5f);
    }
    _pinchDist = distance;
}

// One pointer event goes to one handler: cell editing comes before painting, painting before
// spawns, and objects take what is left.
void MapEditorController::HandlePointer(Vec2 point, bool down, bool up, int pointerId) {
    if (CellEditing()) return CellEditPointer(point, down, up, pointerId);
    if (_paintMode) return PaintPointer(point, down, up, pointerId);
    if (_spawnMode) return SpawnPointer(point, down, up, pointerId);
    ObjectPointer(point, down, up, pointerId);
}

// Also called by HandlePinch when a second finger breaks off a drag. The cells are rebuilt here
// because the drag itself does so only when the anchor cell changes.
void MapEditorController::EndDrag() {
    SetBlockedHint(false);
    // The drag's snapshot is taken at its first real move, so a drag that moved nothing leaves the history alone.
    _dragPushed = false;
    RebuildCells();
    RefreshTopBar();
}

// Runs a press as a small state machine. A press makes the gesture Pending; moving past the
// threshold turns it into MoveObject, if the pressed object was already selected, or else into
// Pan; a release while still Pending is a tap. A press over the interface is Ignored until its
// release.
void MapEditorController::ObjectPointer(Vec2 point, bool down, bool up, int pointerId) {
    if (down) {
        if (MapEditorUI::PointerOverUI(pointerId)) {
            _gesture = Gesture::Ignored;
            return;
        }
        _gesture = Gesture::Pending;
        _pressScreen = point;
        const Vec2 world = ScreenToWorld(point);
        PickAll(world, _pressCandidates);
        // The selected object wins if it is anywhere under the press, so it can be dragged from
        // beneath others; otherwise the first candidate is taken.
        _pressHit = std::ranges::find(_pressCandidates, _selected) != _pressCandidates.end() ? _selected
                    : _pressCandidates.empty()                                               ? nullptr
                                                                                             : _pressCandidates[0];
        // Keeps the object from jumping to the pointer: pressed at x = 10.3 with the object at 10,
        // the offset is -0.3 for the whole drag.
        if (_pressHit) _grabOffset = Vec2(_pressHit->data->x - world.x, _pressHit->data->y - world.y);
        return;
    }
    if (_gesture == Gesture::Pending && glm::length(point - _pressScreen) > DragThresholdPx * ScreenScale()) {
        // With nothing under the press and nothing selected, both are none: that drag pans.
        if (_pressHit && _pressHit == _selected) {
            _gesture = Gesture::MoveObject;
            _dragAnchor = _cat->WorldToAnchor({_selected->data->x, _selected->data->y});
            _dragChanged = false;
            _dragPushed = false;
        } else {
            _gesture = Gesture::Pan;
        }
        // Starts from the press and not from the present point, so the first pan makes up for the
        // way spent reaching the threshold.
        _lastPan = _pressScreen;
    }
    if (_gesture == Gesture::Pan) {
        PanBy(point - _lastPan);
        _lastPan = point;
    } else if (_gesture == Gesture::MoveObject && _selected) {
        Placed& placed = *_selected;
        const Vec2 target =
            ClampObjectToMap(*placed.item, SnapPoint(ScreenToWorld(point) + _grabOffset), placed.data->f);
        if (target != Vec2(placed.data->x, placed.data->y)) {
            const bool fits = Fits(&placed, *placed.item, target, placed.data->f);
            SetBlockedHint(!fits);
            if (fits) {
                // Departs from taking the snapshot when the drag starts and dropping "the newest" when nothing moved,
                // which wiped the redo list and could drop another step: it is taken at the first real move.
                if (!_dragPushed) {
                    // Before the coordinates change, so the snapshot has the place the object is
                    // dragged from.
                    PushUndo();
                    _dragPushed = true;
                }
                // The old place is given up while the data still holds its coordinates, and the
                // new one is taken after they change; another order would leave the counts wrong.
                Occupy(placed, -1);
                placed.data->x = target.x;
                placed.data->y = target.y;
                Occupy(placed, +1);
                ApplyTransform(placed);
                UpdateSelectionBox();
                _dragChanged = true;
                const Vec2i anchor = _cat->WorldToAnchor(target);
                if (anchor != _dragAnchor) {
                    _dragAnchor = anchor;
                    RebuildCells();
                }
            }
        } else {
            // The pointer is back at the object's present place, so an earlier blocked hint no
            // longer applies.
            SetBlockedHint(false);
        }
    }
    if (up) {
        // The gesture is cleared last, because these tests read it.
        if (_gesture == Gesture::Pending) TapSelect();
        if (_gesture == Gesture::MoveObject) EndDrag();
        _gesture = Gesture::None;
        _pressHit = nullptr;
    }
}

// Moves the camera against the pointer so that the ground follows it. Size is half the view's
// height: size 5 on a screen 1000 high gives 0.01 units a pixel, and a drag of 100 pixels to the
// right moves the camera 1 unit left. The max avoids a division by zero, and z is kept.
void MapEditorController::PanBy(Vec2 delta) {
    if (!_cam) return;
    Object& camera = _cam->Owner();
    const float scale = 2 * _cam->Size() / static_cast<float>(std::max(1, Screen::Height()));
    const Vec2 moved = ClampToMap(Vec2(camera.Position()) - delta * scale);
    camera.SetPosition(Vec3(moved, camera.Position().z));
}

void MapEditorController::ZoomStep(float factor) {
    ZoomAt(Screen::Size() * 0.5f, factor);
}

// Zooms about a screen point: the world place under it is read before and after the size changes,
// and the camera moves by the difference so the place stays put. Near the map's border ClampToMap
// can override that.
void MapEditorController::ZoomAt(Vec2 point, float factor) {
    if (!_cam) return;
    const Vec2 before = ScreenToWorld(point);
    _cam->SetSize(std::clamp(_cam->Size() * factor, MinZoom, MaxZoom));
    const Vec2 after = ScreenToWorld(point);
    Object& camera = _cam->Owner();
    camera.SetPosition(Vec3(ClampToMap(before - after + Vec2(camera.Position())), camera.Position().z));
}

// Goes to the grid's corner 0,0 and keeps z and the zoom. Unlike the pans, it isn't clamped to the
// map.
void MapEditorController::CenterCamera() {
    if (!_cam) return;
    Object& camera = _cam->Owner();
    camera.SetPosition(Vec3(_cat->CornerToWorld(0, 0), camera.Position().z));
}

}  // namespace cinder
