// The run of local play: its start and resumption after a rebuilt HUD, its frame step, its end, and what the creature
// and hero halves share.

#include "editor/maps/simulation/local_play_simulation.h"

#include <cmath>

#include "editor/maps/play/map_test_walk.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

/// Of a grid coordinate; a point as far as a float goes stays far beyond any map.
int FloorCell(float grid) {
    // A power of two that a float holds exactly and that fits an int. Converting a float beyond
    // the int range would be undefined, hence the clamp before the cast.
    constexpr float kFar = 1 << 30;
    // NaN passes through std::clamp unchanged, so it is caught here and sent to a far cell.
    if (std::isnan(grid)) return -static_cast<int>(kFar);
    // Rounds down and not towards zero: -0.5 belongs to cell -1, where a plain cast would give 0
    // and merge the cells on both sides of the axis.
    return static_cast<int>(std::floor(std::clamp(grid, -kFar, kFar)));
}

}  // namespace

LocalPlaySimulation::LocalPlaySimulation(MapEditorController& editor, MapTestWalk& walk)
    : _editor(editor), _walk(walk) {}

LocalPlaySimulation::~LocalPlaySimulation() = default;

// Resets the weapon timers and rebuilds the wall set from the editor's current cells. Hit points,
// satiety, creatures and drops keep their state.
void LocalPlaySimulation::Resume() {
    _fireCooldown = 0;
    _reloadLeft = 0;
    _localWalls.clear();
    for (const auto& [cell, kind] : _editor.ComputeCells()) {
        if (kind == MapEditorCatalog::Cell::Wall) _localWalls.insert(CellHash(cell.first, cell.second));
    }
}

// Destroys the scene objects before the lists that refer to them are cleared. Hit points, satiety
// and experience are not reset here.
void LocalPlaySimulation::Stop() {
    for (const DropRef& drop : _drops) {
        if (drop->go) drop->go->Destroy();
    }
    _drops.clear();
    _dropTarget = nullptr;
    for (Bullet& b : _bullets) DestroyLine(b.line);
    _bullets.clear();
    StopMobs();
    _fireHeld = false;
}

void LocalPlaySimulation::UpdateLocalPlay(Vec2 moveDir, std::optional<Vec2> aimStick) {
    const float dt = Time::Delta();
    // An open modal window pauses hunger, bullets and creatures alike. Releasing the held trigger
    // keeps the hero from shooting on when the window closes.
    if (_editor.Ui() && _editor.Ui()->ModalOpen()) {
        _fireHeld = false;
        return;
    }

    // At 0.2 a second the starting satiety of 80 lasts 400 seconds; after that hunger takes half a
    // hit point a second.
    _satiety = std::max(0.f, _satiety - SatietyDrainPerSec * dt);
    if (_satiety <= 0) _hp -= StarveHpPerSec * dt;
    if (_hp <= 0) {
        LocalDeath(nullptr);
        return;
    }

    // Later sources override earlier ones: the direction of movement, then the aiming stick, then
    // the mouse, which is left out while the stick is pushed or a finger touches the screen. The
    // thresholds keep near-zero vectors from being normalized.
    if (LengthSquared(moveDir) > 0.0001f) _aimDir = Normalized(moveDir);
    bool aimPushed = false;
    if (aimStick && LengthSquared(*aimStick) > 0.01f) {
        _aimDir = Normalized(*aimStick);
        aimPushed = true;
    }

    bool trigger = Input::IsHeld(KeyCode::Space);
    if (Input::MouseIsPresent() && !aimPushed && Input::Touches().empty()) {
        // With a mouse the hero aims at the pointer and shoots with the left button on the right half of the screen.
        const Vec2 toMouse = _editor.ScreenToWorld(Input::MousePosition()) - HeroPos();
        if (LengthSquared(toMouse) > 0.01f) _aimDir = Normalized(toMouse);
        trigger = trigger || (Input::IsHeld(MouseButton::Left) && Input::MousePosition().x > Screen::Size().x / 2 &&
                              !MapEditorUI::PointerOverUI(-1));
    }

    // Counted down before the firing test, so a shot can leave in the same frame in which the
    // reload ends.
    if (_reloadLeft > 0) {
        _reloadLeft -= dt;
        if (_reloadLeft <= 0) FinishReload();
    }
    _fireCooldown -= dt;
    if ((aimPushed || trigger || _fireHeld) && _fireCooldown <= 0 && _reloadLeft <= 0) Fire();
    if (Input::WentDown(KeyCode::R)) Reload();

    UpdateBullets(dt);
    UpdateMobs(dt);
    RefreshStatus();
}

Vec2 LocalPlaySimulation::HeroPos() const {
    return _walk.TestPos();
}

float LocalPlaySimulation::Now() const {
    return static_cast<float>(Time::Now());
}

bool LocalPlaySimulation::Stand(Vec2 p) const {
    return _walk.CanStand(p.x, p.y);
}

bool LocalPlaySimulation::Walkable(Vec2 near, Vec2& at) const {
    return _walk.FindWalkable(near.x, near.y, at);
}

// Needs the same rounding and hash as the cells stored by Resume, which makes the lookup exact for
// negative coordinates too.
bool LocalPlaySimulation::IsLocalWall(Vec2 world) const {
    const Vec2 grid = _editor.Catalog().WorldToGridF(world);
    return _localWalls.contains(CellHash(FloorCell(grid.x), FloorCell(grid.y)));
}

bool LocalPlaySimulation::OutsideMap(Vec2 world) const {
    const Vec2 grid = _editor.Catalog().WorldToGridF(world);
    const MapEditorMap& map = _editor.Map();
    const float x = static_cast<float>(FloorCell(grid.x));
    const float y = static_cast<float>(FloorCell(grid.y));
    // The cell must lie wholly inside a map centred on the origin: with a width of 20, cells -10
    // to 9 are inside, while cell 10 would end at 11 and is outside.
    return x < -map.sizeX / 2 || x + 1 > map.sizeX / 2 || y < -map.sizeY / 2 || y + 1 > map.sizeY / 2;
}

// Accepts an empty handle and clears it afterwards, so a second call does nothing.
void LocalPlaySimulation::DestroyLine(Ref<LineRenderer>& line) {
    if (line) line->Owner().Destroy();
    line = nullptr;
}

std::shared_ptr<MapVisitHero> LocalPlaySimulation::Hero() const {
    return _walk.Visit();
}

void LocalPlaySimulation::Toast(KitTexts::Text text, float seconds) {
    _editor.Toast(std::move(text), seconds);
}

void LocalPlaySimulation::RefreshStatus() {
    _walk.RefreshStatus();
}

}  // namespace cinder
