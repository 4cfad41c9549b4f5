// The walk itself: walkability on the editor's cells, entering and leaving the test, the figure, the test HUD with its
// stick and zoom, the pick-up target and the name plate.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "client/player/input/joystick.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "editor/core/document/custom_item.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "editor/maps/play/hud/play_hud.h"
#include "editor/maps/play/hud/play_inventory.h"
#include "editor/maps/play/map_test_walk.h"
#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/render/screen.h"
#include "engine/scene/time.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

/// The view size that a test starts with.
constexpr float kTestZoom = 8;
/// A stick drag shorter than this, in HUD units, moves nothing.
constexpr float kStickDeadZone = 12;
constexpr float kDefaultStickRadius = 120;
constexpr float kZoomIn = 0.8f;
constexpr float kZoomOut = 1.25f;
constexpr float kWheelZoomBase = 0.88f;
/// The name plate's height over the walker's foot, in world units: over the head of the figure, which stands about
/// two units tall.
constexpr float kNickHeight = 2.2f;
constexpr Color kDiscColor{0.3f, 1, 0.35f, 1};
constexpr int kDiscSide = 64;
constexpr float kDiscPixelsPerUnit = 80;

/// The whole cell below a grid coordinate; a place as far as a float goes is a cell far beyond any map.
int FloorCell(float grid) {
    constexpr float kFar = 1 << 30;
    // NaN would pass through the clamp unchanged, and converting it to int is undefined behaviour,
    // so it gets a far negative cell, which CellWalkable refuses as outside the map.
    if (std::isnan(grid)) return -static_cast<int>(kFar);
    return static_cast<int>(std::floor(std::clamp(grid, -kFar, kFar)));
}

}  // namespace

MapTestWalk::MapTestWalk(MapEditorController& editor)
    : _editor(editor), _hud(std::make_unique<PlayHud>(*this)), _inventory(std::make_unique<PlayInventory>(*this)) {}

MapTestWalk::~MapTestWalk() = default;

// Bounds are checked first, so a cell outside the map is never walkable. The blocked set is the
// snapshot that EnterTestMode takes, while water is asked of the editor at each call.
bool MapTestWalk::CellWalkable(Vec2i cell) const {
    const MapEditorMap& map = _editor.Map();
    if (!MapEditorController::CellInMap(cell, map.sizeX, map.sizeY)) return false;
    if (_testBlocked.contains(CellHash(cell.x, cell.y))) return false;
    return !_editor.IsWater(cell);
}

// Tests the four corners of the foot. It is half a cell wide, so it cannot reach past a cell
// without a corner landing there. At grid (3.1, 5.5) the corners' x are 2.85 and 3.35 and their y
// 5.25 and 5.75, so cells (2, 5) and (3, 5) must both be walkable.
bool MapTestWalk::CanStand(float x, float y) const {
    const Vec2 grid = _editor.Catalog().WorldToGridF({x, y});
    constexpr float r = TestFootRadius;
    for (const Vec2& probe : {Vec2(-r, -r), Vec2(r, -r), Vec2(-r, r), Vec2(r, r)}) {
        if (!CellWalkable({FloorCell(grid.x + probe.x), FloorCell(grid.y + probe.y)})) return false;
    }
    return true;
}

bool MapTestWalk::FindWalkable(float nearX, float nearY, Vec2& pos) const {
    // The output is written before any test, so after a false result it holds the point that was
    // asked for, not a standable one.
    pos = Vec2(nearX, nearY);
    if (CanStand(nearX, nearY)) return true;
    const MapEditorCatalog& catalog = _editor.Catalog();
    const Vec2i c = catalog.WorldToCell({nearX, nearY});
    // As many rings as the map's longer side reach every cell from a start inside the map.
    const int rings = static_cast<int>(std::ceil(std::max(_editor.Map().sizeX, _editor.Map().sizeY)));
    const auto tryCell = [&](int dx, int dy) {
        // Candidates are cell centres, where the foot, a quarter cell each way, stays within that
        // one cell. The first that fits wins in scan order, so in ring 1 the corner (-1, -1) is
        // taken before (0, -1), though it lies farther away.
        const Vec2 point =
            catalog.CornerToWorld(static_cast<float>(c.x + dx) + 0.5f, static_cast<float>(c.y + dy) + 0.5f);
        if (!CanStand(point.x, point.y)) return false;
        pos = point;
        return true;
    };
    // Only each ring's border, rows from the bottom and cells from the left, as a whole square would be cubic.
    for (int i = 1; i <= rings; ++i) {
        for (int dy = -i; dy <= i; ++dy) {
            if (dy == -i || dy == i) {
                for (int dx = -i; dx <= i; ++dx) {
                    if (tryCell(dx, dy)) return true;
                }
            } else if (tryCell(-i, dy) || tryCell(i, dy)) {
                return true;
            }
        }
    }
    return false;
}

void MapTestWalk::EnterTestMode() {
    if (_testMode) return;
    if (_editor.PaintMode()) _editor.TogglePaintMode();
    if (_editor.SpawnMode()) _editor.SetSpawnMode(false);
    _editor.Select(nullptr);

    // The blocked set has to be filled before FindWalkable below, which reads it through CanStand.
    _testBlocked.clear();
    for (const auto& [cell, kind] : _editor.ComputeCells()) {
        if (BlocksWalk(kind)) _testBlocked.insert(CellHash(cell.first, cell.second));
    }

    const MapEditorMap& map = _editor.Map();
    Camera& camera = *_editor.EditorCamera();
    const bool fromSpawn = map.hasSpawn && !_editor.SpawnBlocked();
    const Vec2 start = fromSpawn ? Vec2(map.spawnX, map.spawnY) : Vec2(camera.Owner().Position());
    // When no place is found the walk does not start: the flag, the zoom and the HUD are
    // untouched, though painting, spawn placing and the selection have already been ended.
    if (!FindWalkable(start.x, start.y, _testPos)) {
        _editor.Toast([] { return L::T("mapplay.no_place"); }, 2.5f);
        return;
    }

    // Set before the visuals are refreshed, just as ExitTestMode clears it before its own refresh,
    // so that whatever asks TestMode() meanwhile gets the new state.
    _testMode = true;
    _editor.RefreshEditorWorldVisuals();
    // Kept for ExitTestMode, so it must be read before the test's own zoom is set.
    _testPrevZoom = camera.Size();
    camera.SetSize(kTestZoom);
    SpawnTestPlayer();
    BuildTestUi();
    MoveTestCamera();
    if (fromSpawn) {
        _editor.Toast([] { return L::T("mapplay.test_from_spawn"); }, 5);
    } else if (!map.hasSpawn) {
        _editor.Toast([] { return L::T("mapplay.test_without_spawn"); }, 5);
    } else {
        _editor.Toast([] { return L::T("mapplay.test_spawn_taken"); }, 5);
    }
}

void MapTestWalk::SpawnTestPlayer() {
    Object& controller = _editor.Owner();
    if (const auto prefab = Resources::Probe<Template>(PlayerPrefabPath)) {
        Object& figure = prefab->Instantiate(_editor.Pool());
        std::optional<CharacterRig> rig;
        // The rig is captured before StripGameplay changes the figure, and only when there is a
        // hero to dress; a plain test has none.
        if (_visit) rig = CharacterRig::Capture(figure, true);
        MapEditorController::StripGameplay(figure);
        for (Canvas* canvas : figure.FindAllInChildren<Canvas>(Include::Inactive)) canvas->SetEnabled(false);
        figure.SetParent(&controller, Keep::WorldPlacement);
        _testPlayer = figure;
        MapEditorController::SortByDepth(figure, true);
        _testAnims.clear();
        for (Animator* animator : figure.FindAllInChildren<Animator>(Include::Inactive))
            _testAnims.emplace_back(*animator);
        _testAnimsMade = true;
        // No real state is -1, so the SetTestAnim(false) below is not taken for a repeat and does
        // write the standing pose.
        _testAnimState = -1;
        _heroRig = std::move(rig);
        if (_heroRig) DressHero(*_heroRig);
        SetTestAnim(false);
    } else {
        // Without the prefab a plain disc stands in. It has no animators and _testAnimsMade stays
        // false, so SetTestAnim returns at once.
        Object& disc = Object::Create("Тест: игрок", &controller);
        auto& renderer = disc.Add<SpriteRenderer>();
        renderer.SetSprite(MakeCircleSprite());
        renderer.SetColor(kDiscColor);
        MapEditorController::SetTopSorting(renderer, 32000);
        _testPlayer = disc;
    }
    PlaceTestPlayer();
}

Asset<Sprite> MapTestWalk::MakeCircleSprite() {
    Asset<Texture> texture = _editor.NewPixelTexture("Тест: кружок", kDiscSide, kDiscSide);
    std::vector<Color32> pixels(static_cast<size_t>(kDiscSide * kDiscSide));
    constexpr float kHalf = kDiscSide / 2.f;
    for (int j = 0; j < kDiscSide; ++j) {
        for (int i = 0; i < kDiscSide; ++i) {
            // Distances are measured from pixel centres. Pixel (0, 31) is 31.5 and 0.5 from the
            // middle, 992.5 squared against 1024, so it is inside; corner (0, 0) gives 1984.5 and
            // stays transparent. The white pixels leave the colour to the renderer, and 64 pixels
            // at 80 a unit make a disc 0.8 units wide.
            const float dx = static_cast<float>(i) + 0.5f - kHalf;
            const float dy = static_cast<float>(j) + 0.5f - kHalf;
            const bool inside = dx * dx + dy * dy <= kHalf * kHalf;
            pixels[static_cast<size_t>(j * kDiscSide + i)] = inside ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 0};
        }
    }
    texture->SetPixels(pixels);
    return Sprite::Create(texture, {.pivot = Vec2(0.5f), .pixelsPerUnit = kDiscPixelsPerUnit});
}

void MapTestWalk::PlaceTestPlayer() {
    if (!_testPlayer) return;
    // Depth follows height on the map: at y = 5, z is 0.049, and a lower y gives a smaller z. It
    // therefore has to be set again with every move.
    _testPlayer->SetPosition(Vec3(_testPos.x, _testPos.y, _testPos.y * 0.01f - 0.001f));
}

void MapTestWalk::MoveTestCamera() {
    Camera* camera = _editor.EditorCamera();
    if (!camera) return;
    Object& holder = camera->Owner();
    // Only x and y follow the walker; the camera keeps its own z.
    holder.SetPosition(Vec3(_testPos.x, _testPos.y, holder.Position().z));
}

float MapTestWalk::HudScale() const {
    const Object* root = _editor.Ui() ? _editor.Ui()->Root() : nullptr;
    const float world = root ? root->WorldScale().x : 0;
    // A root scaled to 0.5 gives 2 HUD units per screen pixel. With no root or a zero scale the
    // factor is 1, which avoids dividing by zero.
    return world > 0 ? 1 / world : 1;
}

void MapTestWalk::BuildTestUi() {
    MapEditorUI& kit = *_editor.Ui();
    Object& root = *kit.Root();
    // The open window stays: hidden, it would wait for a back press that nobody knows to give.
    for (Object& child : root.Children()) {
        // Objects that are already inactive are not recorded, so ExitTestMode does not show what
        // was hidden before the test. It also keeps a rebuild from recording the same objects
        // twice.
        if (!child.IsActiveSelf() || &child == kit.ToastObject() || &child == kit.Modal()) continue;
        _hiddenForTest.emplace_back(child);
    }
    for (const Ref<Object>& hidden : _hiddenForTest) {
        if (hidden && hidden->IsActiveSelf()) hidden->SetActive(false);
    }

    Object& hud = UiPrefabLibrary::Create("MapTestHud", &root);
    // Assigned before either HUD is filled, because BuildHeroNick makes the name plate a child of
    // it.
    _testUi = hud;
    auto& view = hud.Require<JournalWindowControls>();
    hud.SetActive(true);
    // A window opened before the test stays in front of its HUD.
    if (Object* modal = kit.Modal()) modal->SetAsLastSibling();

    const bool hero = _visit != nullptr;
    // A walk with a hero first tries the HUD made from the online one. Only when that cannot be
    // built, or in a plain test, does the simple fallback HUD below get its controls.
    if (hero && _hud->BuildOnlinePlayCanvas()) {
        BuildHeroNick();
        if (_testMode && HeroLoaded()) BuildLocalPlayUi();
        return;
    }
    view.PartObject("Fallback").SetActive(true);
    // The case is chosen at the press: a plain test and local play started from the editor end at
    // once, while a visit asks first.
    view.Bind("Exit", [this] {
        if (!_visit || _localFromEditor)
            ExitTestMode();
        else
            AskLeaveVisit();
    });
    view.Caption("Exit/Label", !hero ? "mapplay.exit_test" : _localFromEditor ? "mapplay.exit" : "mapplay.exit_visit");
    Object& inventory = view.PartObject("Inventory");
    inventory.SetActive(hero);
    if (hero) {
        view.Bind("Inventory", [this] {
            // Also decided at the press, so the button opens the full inventory only if a
            // simulation is running by then, and otherwise shows just the worn things.
            if (_sim && HeroLoaded())
                _sim->ShowLocalInventory();
            else
                ShowHeroGear();
        });
        view.Caption("Inventory/Label", HeroLoaded() ? "mapplay.inventory" : "mapplay.gear");
    }
    view.Bind("ZoomIn", [this] { TestZoom(kZoomIn); });
    view.Bind("ZoomOut", [this] { TestZoom(kZoomOut); });
    LocalizedText::Show(view.Part<Label>("Info"),
                        [this, hero] { return hero ? VisitInfoText() : L::T("mapplay.test_info"); });
    _joyBase = view.Rect("Joystick");
    _joyKnob = view.Rect("Knob");
    // The stick stays hidden until StartJoystick puts it under the finger.
    _joyBase->Owner().SetActive(false);
    BuildTalkButton();
    _inventory->BuildItemsTestUi(true);
    if (hero) BuildHeroNick();

    if (_testMode && HeroLoaded()) BuildLocalPlayUi();
}

void MapTestWalk::RebuildTestUi() {
    DestroyPlayCanvas();
    if (_testUi) {
        // Switched off before it is destroyed: if the old HUD were still an active child of the
        // root when BuildTestUi goes over them, it would be recorded as hidden for the test, and
        // ExitTestMode would try to show it again.
        _testUi->SetActive(false);
        _testUi->Destroy();
    }
    _testUi = nullptr;
    BuildTestUi();
}

void MapTestWalk::DestroyPlayCanvas() {
    if (_playCanvas) {
        _playCanvas->SetActive(false);
        _playCanvas->Destroy();
    }
    _playCanvas = nullptr;
    // This part runs even when there was no canvas. The HUD and the inventory drop what they
    // remember of it, and fire is let go because the control that would report the release is
    // gone.
    _hud->Forget();
    _inventory->ForgetPlayWindow();
    SetFireHeld(false);
}

void MapTestWalk::ExitTestMode() {
    if (!_testMode) return;
    // A visit does not end here: the question is put and the walk goes on until it is answered.
    if (_visit && !_localFromEditor) {
        AskLeaveVisit();
        return;
    }
    // Cleared before the teardown, so a nested call returns at once, and TestUpdate, which checks
    // the flag after its calls out, stops instead of moving a figure that is gone.
    _testMode = false;
    // Forgets the finger or mouse that held the stick, so the next walk starts with a free one.
    _joyPointer = NoPointer;
    if (_testPlayer) _testPlayer->Destroy();
    _testPlayer = nullptr;
    _testAnims.clear();
    _testAnimsMade = false;

    DestroyPlayCanvas();
    if (_testUi) _testUi->Destroy();
    _testUi = nullptr;
    _talkNpc = nullptr;

    for (const Ref<Object>& hidden : _hiddenForTest) {
        // An object may have been destroyed during the test, which leaves its reference empty.
        if (hidden) hidden->SetActive(true);
    }
    _hiddenForTest.clear();
    RestorePickedItems();
    EndLocalPlay();

    // Only the zoom is put back here; the camera's position is not reset.
    if (Camera* camera = _editor.EditorCamera()) camera->SetSize(_testPrevZoom);
    _editor.RefreshEditorWorldVisuals();
    _editor.RefreshTopBar();
    _editor.Toast([] { return L::T("mapplay.test_over"); }, 2.5f);
}

// Shows the picked custom items again on the map and empties the bag that listed them. The target
// is cleared as well, so no pointer to a placed object is kept past the walk.
void MapTestWalk::RestorePickedItems() {
    for (Placed* placed : _pickedUp) {
        if (placed->go) placed->go->SetActive(true);
    }
    _pickedUp.clear();
    _inventory->EmptyBag();
    _pickTarget = nullptr;
}

void MapTestWalk::Frame() {
    // The play HUD is updated even under an open window. The walk is not, and local play stands
    // still with it, because the simulation is stepped from TestUpdate.
    _hud->UpdatePlayCanvas();
    if (_editor.Ui()->ModalOpen() || _hud->PlayWindowOpen()) return;
    TestUpdate();
}

void MapTestWalk::Back() {
    // A back press closes an open play window first; only the next one ends the walk.
    if (_hud->ClosePlayWindows()) return;
    ExitTestMode();
}

void MapTestWalk::TestUpdate() {
    Vec2 keys(0);
    if (Input::IsHeld(KeyCode::W) || Input::IsHeld(KeyCode::UpArrow)) keys.y += 1;
    if (Input::IsHeld(KeyCode::S) || Input::IsHeld(KeyCode::DownArrow)) keys.y -= 1;
    if (Input::IsHeld(KeyCode::D) || Input::IsHeld(KeyCode::RightArrow)) keys.x += 1;
    if (Input::IsHeld(KeyCode::A) || Input::IsHeld(KeyCode::LeftArrow)) keys.x -= 1;

    if (_playCanvas) {
        const Joystick* stick = _hud->MoveStick();
        // A stick that is missing, hidden or disabled counts as centred, so its last direction
        // does not keep the hero walking.
        _joyDir = stick && stick->Owner().IsActive() && stick->IsEnabled() ? stick->Direction() : Vec2(0);
    } else {
        UpdateJoystick();
    }
    UpdateTestZoomInput();
    UpdateTalkButton();
    UpdatePickButton();
    UpdateHeroNick();
    if (!_testMode) return;  // A window of the talk may have ended the walk.

    // Keys win over the stick, and opposite keys cancel out. Only vectors longer than 1 are
    // shortened: W with D gives (1, 1), which becomes about (0.71, 0.71), so diagonals are no
    // faster, while a stick at 0.5 still walks at half speed.
    Vec2 move = LengthSquared(keys) >= 0.01f ? keys : _joyDir;
    if (LengthSquared(move) > 1) {
        const float length = std::sqrt(LengthSquared(move));
        move = length > 0.00001f ? move / length : Vec2(0);
    }
    if (_sim && HeroLoaded()) {
        const Joystick* aim = _playCanvas ? _hud->AimStick() : nullptr;
        std::optional<Vec2> aimDir;
        if (aim && aim->Owner().IsActive() && aim->IsEnabled()) aimDir = aim->Direction();
        _sim->UpdateLocalPlay(move, aimDir);
        // The simulation's step may have ended the walk, and then there is no figure left to move.
        if (!_testMode) return;
    }

    const bool moving = LengthSquared(move) > 0.0001f;
    SetTestAnim(moving);
    if (!moving) return;
    // Scaling by the frame's time keeps the speed independent of the frame rate: a full push over
    // 0.02 s moves 0.1 units.
    const Vec2 step = move * TestSpeed * Time::Delta();
    // Walls are slid along, never passed: the whole step, then its x, then its y.
    if (CanStand(_testPos.x + step.x, _testPos.y + step.y)) {
        _testPos += step;
    } else if (CanStand(_testPos.x + step.x, _testPos.y)) {
        _testPos.x += step.x;
    } else if (CanStand(_testPos.x, _testPos.y + step.y)) {
        _testPos.y += step.y;
    }
    // The figure faces left at a positive scale.
    if (std::abs(move.x) > 0.05f && _testPlayer) {
        // The sign is set on the absolute value, so repeating it does not flip the figure back. A
        // nearly vertical move, with x within 0.05, keeps the last facing.
        Vec3 scale = _testPlayer->LocalScale();
        scale.x = move.x < 0 ? std::abs(scale.x) : -std::abs(scale.x);
        _testPlayer->SetLocalScale(scale);
    }
    PlaceTestPlayer();
    MoveTestCamera();
}

float MapTestWalk::JoystickRadiusPx() const {
    return _joyBase ? _joyBase->Size().x / 2 : kDefaultStickRadius;
}

void MapTestWalk::StartJoystick(int pointer, float screenX, float screenY) {
    _joyPointer = pointer;
    // The origin stays in screen pixels, like the pointer positions it is later compared with,
    // while the base is placed in HUD units.
    _joyOrigin = Vec2(screenX, screenY);
    const float s = HudScale();
    if (_joyBase) {
        _joyBase->SetAnchoredPosition(Vec2(screenX * s, screenY * s));
        _joyBase->Owner().SetActive(true);
    }
    if (_joyKnob) _joyKnob->SetAnchoredPosition(Vec2(0));
}

void MapTestWalk::UpdateJoystick() {
    const auto touches = Input::Touches();
    const float half = Screen::Size().x * 0.5f;
    if (_joyPointer == NoPointer) {
        for (const Touch& touch : touches) {
            // Only a new touch on the left half that is not over the UI takes the stick, so
            // buttons and touches on the right half do not start a walk.
            if (touch.phase == TouchPhase::Began && touch.position.x < half &&
                !MapEditorUI::PointerOverUI(touch.fingerId)) {
                StartJoystick(touch.fingerId, touch.position.x, touch.position.y);
                break;
            }
        }
        // The mouse is looked at only when there are no touches, so one press cannot take the
        // stick both ways.
        if (_joyPointer == NoPointer && touches.empty() && Input::WentDown(MouseButton::Left)) {
            const Vec2 mouse = Input::MousePosition();
            if (mouse.x < half && !MapEditorUI::PointerOverUI(-1)) StartJoystick(-1, mouse.x, mouse.y);
        }
        if (_joyPointer == NoPointer) {
            _joyDir = Vec2(0);
            return;
        }
    }
    std::optional<Vec2> point;
    if (_joyPointer == -1) {
        if (Input::IsHeld(MouseButton::Left)) point = Input::MousePosition();
    } else {
        const auto held = std::ranges::find(touches, _joyPointer, &Touch::fingerId);
        if (held != touches.end() && !held->IsOver()) point = held->position;
    }
    // The finger was lifted or is no longer reported, or the mouse button was let go: the stick is
    // freed and hidden.
    if (!point) {
        _joyPointer = NoPointer;
        _joyDir = Vec2(0);
        if (_joyBase) _joyBase->Owner().SetActive(false);
        return;
    }
    Vec2 offset = (*point - _joyOrigin) * HudScale();
    const float radius = JoystickRadiusPx();
    const float length = std::sqrt(LengthSquared(offset));
    // With a radius of 120, a drag of 150 units is cut to 120 and gives a direction of length 1,
    // and a drag of 60 gives 0.5. One of 10 is under the dead zone: the knob moves, but the hero
    // does not.
    if (length > radius) offset *= radius / length;
    if (_joyKnob) _joyKnob->SetAnchoredPosition(offset);
    _joyDir = std::sqrt(LengthSquared(offset)) < kStickDeadZone ? Vec2(0) : offset / radius;
}

void MapTestWalk::TestZoom(float multiplier) {
    if (Camera* camera = _editor.EditorCamera()) {
        // The two buttons undo each other, as 0.8 times 1.25 is 1: a size of 8 goes to 6.4 and
        // back, unless a limit cuts it.
        camera->SetSize(std::clamp(camera->Size() * multiplier, MapEditorTables::MinZoom, MapEditorTables::MaxZoom));
    }
    MoveTestCamera();
}

void MapTestWalk::UpdateTestZoomInput() {
    const float wheel = Input::Wheel().y;
    // The exponent makes opposite turns cancel: a wheel value of 1 takes a size of 8 to 7.04, and
    // -1 takes it back.
    if (std::abs(wheel) > 0.01f && !MapEditorUI::PointerOverUI(-1)) TestZoom(std::pow(kWheelZoomBase, wheel));
    const auto touches = Input::Touches();
    if (touches.size() >= 2 && _joyPointer == NoPointer) {
        const float apart = std::sqrt(LengthSquared(touches[0].position - touches[1].position));
        // The first frame of a pinch only stores the distance, since there is nothing to compare
        // it with. Fingers going from 200 to 250 pixels apart then multiply the size by 0.8, which
        // brings the view closer.
        if (apart > 1 && _testPinchDist > 0) TestZoom(_testPinchDist / apart);
        _testPinchDist = apart;
    } else {
        // Reset when the pinch ends or the stick is taken, so the next pinch does not jump from an
        // old distance.
        _testPinchDist = 0;
    }
}

void MapTestWalk::UpdatePickButton() {
    const MapEditorMap& map = _editor.Map();
    Placed* best = nullptr;
    // Squared distances spare the root: 1.8 units become 3.24. The bound shrinks to each item
    // accepted, so the nearest is left at the end, and of two equally near the later one wins.
    float bound = PickRadius * PickRadius;
    for (const auto& placed : _editor.PlacedObjects()) {
        if (placed->rig || !placed->go || !placed->go->IsActiveSelf() || !CustomItem::IsKey(placed->data->k)) continue;
        const float d2 = LengthSquared(Vec2(placed->data->x, placed->data->y) - _testPos);
        if (d2 > bound) continue;
        const CustomItem* item = map.FindCustom(placed->data->k);
        if (!item || !item->IsItem()) continue;
        best = placed.get();
        bound = d2;
    }
    if (!best && _sim && HeroLoaded()) {
        // Ground items take the button over, which a custom item picked beside them may have left hidden or stale.
        _pickTarget = nullptr;
        const bool ground = _sim->UpdateDropPick();
        if (_pickButton) _pickButton->Owner().SetActive(ground);
        if (ground && _pickText) _pickText->SetText(_sim->DropPickCaption());
        return;
    }
    if (!_pickButton) return;
    // The button and its caption are touched only when the target changes. FindCustom cannot be
    // null in the caption, as the loop above has just found the same key.
    if (best != _pickTarget) {
        _pickTarget = best;
        _pickButton->Owner().SetActive(best != nullptr);
        if (!best) return;
        if (_pickText) {
            LocalizedText::Show(*_pickText,
                                [name = MapEditorController::Short(map.FindCustom(best->data->k)->name, 18)] {
                                    return L::T("mapplay.pick_up_named", name);
                                });
        }
    }
    if (_pickTarget && Input::WentDown(KeyCode::F)) _inventory->PickUpNearest();
}

void MapTestWalk::BuildHeroNick() {
    Object& plate = UiPrefabLibrary::Create("MapHeroNick", _testUi.Get());
    Label& text = plate.Require<JournalWindowControls>().Part<Label>("Text");
    _heroNick = text;
    _heroPlate = plate.Require<UiRect>();
    // The caption shares ownership of the hero and reads its name and level when called. A hero
    // "Ivan" of level 12 shows as "Ivan  [12]"; level 0 shows the name alone.
    LocalizedText::Show(text, [visit = _visit] {
        const std::string name = visit && !visit->name.empty() ? visit->name : L::T("mapplay.you");
        return visit && visit->level > 0 ? fmt::format("{}  [{}]", name, visit->level) : name;
    });
    // As the first sibling the plate lies behind the HUD's other controls.
    plate.SetAsFirstSibling();
    plate.SetActive(true);
    UpdateHeroNick();
}

void MapTestWalk::UpdateHeroNick() {
    Camera* camera = _editor.EditorCamera();
    if (!_heroNick || !_heroPlate || !camera) return;
    const Vec2 screen = camera->WorldToScreen(Vec2(_testPos.x, _testPos.y + kNickHeight));
    // The camera answers in screen pixels, which HudScale turns into the HUD units that the plate
    // is placed in.
    _heroPlate->SetAnchoredPosition(screen * HudScale());
}

void MapTestWalk::SetTestAnim(bool moving) {
    const int state = moving ? 1 : 0;
    // A repeated state is skipped, so a change of _visitRanged alone does not reach the torso
    // until the state changes or _testAnimState is reset.
    if (state == _testAnimState || !_testAnimsMade) return;
    _testAnimState = state;
    for (const Ref<Animator>& animator : _testAnims) {
        if (!animator || !animator->Controller()) continue;
        animator->SetInt(TestLegsHash, state);
        animator->SetInt(TestBodyHash, _visitRanged ? VisitRangedHoldAnim : state);
    }
}

Asset<Sprite> MapTestWalk::HandSprite(const ItemAsset& item) {
    if (!item) return nullptr;
    // The picture meant for the hand comes first; an item without one is shown by its icon.
    if (Asset<Sprite> hand = item->image_body_w.Get()) return hand;
    return item->icon.Get();
}

}  // namespace cinder
