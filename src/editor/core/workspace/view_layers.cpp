// The view's aids: grid lines and marks over the map (`GridOverlay`), faded objects, and the objects that fade around
// the brush and in front of the walker (`ObjectFades`).

#include <algorithm>

#include "client/shell/localization/l.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "engine/input/input.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

using namespace MapEditorTables;

// Keeps three view switches in the preferences and applies them to the map. The toggles flip a
// stored value, refresh what it affects and then the buttons, which read the preference back, so
// no second copy of the state can drift from it. Separately, the brush and walker updates hand
// `_fades` a world point, or nothing when there is none, along with the placed objects.
constexpr std::string_view kGridLinesPreference = "MapEditor.GridLines";
constexpr std::string_view kMarksPreference = "MapEditor.Marks";
constexpr std::string_view kFadedPreference = "MapEditor.Faded";

// Only a stored 1 means on; any other number reads as off.
bool On(std::string_view key) {
    return Service<Preferences>().GetInt(key) == 1;
}

void Flip(std::string_view key) {
    Service<Preferences>().SetInt(key, On(key) ? 0 : 1);
}

}  // namespace

bool MapEditorController::ShowGridLines() {
    return On(kGridLinesPreference);
}

bool MapEditorController::ShowMarks() {
    return On(kMarksPreference);
}

bool MapEditorController::ObjectsFaded() {
    return On(kFadedPreference);
}

void MapEditorController::BuildOverlayWorld() {
    _gridOverlay.emplace(Owner(), *_cat);
}

// Does nothing until BuildOverlayWorld has made the overlay. Test mode hides lines and marks
// without touching the preferences, so the player's choice holds afterwards.
void MapEditorController::RebuildOverlay() {
    if (!_gridOverlay) return;
    _gridOverlay->RebuildOverlay(_map.sizeX, _map.sizeY, ShowGridLines() && !TestMode(), ShowMarks() && !TestMode());
}

void MapEditorController::ToggleGridLines() {
    Flip(kGridLinesPreference);
    RebuildOverlay();
    RefreshLayersButtons();
    if (ShowGridLines()) Toast([] { return L::T("mapeditor.grid_lines_on"); }, 2.5f);
}

void MapEditorController::ToggleMarks() {
    Flip(kMarksPreference);
    RebuildOverlay();
    RefreshLayersButtons();
    if (ShowMarks()) Toast([] { return L::T("mapeditor.marks_on"); }, 2.5f);
}

void MapEditorController::ToggleFade() {
    Flip(kFadedPreference);
    // The preference is flipped first, and then the fade is applied anew to each placed object.
    for (const auto& placed : _placed) _fades.ApplyFade(*placed);
    RefreshLayersButtons();
    Toast([faded = ObjectsFaded()] { return L::T(faded ? "mapeditor.fade_on" : "mapeditor.fade_off"); }, 2.5f);
}

void MapEditorController::RefreshLayersButtons() {
    // The settings can change before the buttons exist, so there may be nothing to refresh.
    if (!_ui || !_ui->GridLinesButton) return;
    MapEditorUI::SetOn(_ui->GridLinesButton.Get(), ShowGridLines());
    MapEditorUI::SetOn(_ui->MarksButton.Get(), ShowMarks());
    MapEditorUI::SetOn(_ui->FadeButton.Get(), ObjectsFaded());
}

// Gives the brush's screen position, or nothing outside paint mode, under an open window or over
// the interface. One finger counts as the brush; two or more give none.
std::optional<Vec2> MapEditorController::BrushHover() const {
    if (!_paintMode || !_ui || _ui->ModalOpen()) return std::nullopt;
    const auto touches = Input::Touches();
    if (touches.size() == 1) {
        if (MapEditorUI::PointerOverUI(touches[0].fingerId)) return std::nullopt;
        return touches[0].position;
    }
    // The mouse is used only when no finger is down; -1 is the id passed for it.
    if (!touches.empty() || !Input::MouseIsPresent() || MapEditorUI::PointerOverUI(-1)) return std::nullopt;
    return Input::MousePosition();
}

void MapEditorController::UpdateBrushFade() {
    const std::optional<Vec2> hover = BrushHover();
    // Half the brush plus a margin, in world units by the larger cell side. A brush of 3 with a
    // margin of 1 on cells 2 by 1 gives (1.5 + 1) * 2 = 5.
    const float radius =
        (static_cast<float>(_paintSize) * 0.5f + BrushFadeMarginCells) * std::max(_cat->cellSizeX, _cat->cellSizeY);
    _fades.UpdateBrushFade(hover ? std::optional(ScreenToWorld(*hover)) : std::nullopt, radius, _placed);
}

void MapEditorController::UpdateWalkerFade() {
    // `_walk` is read only in test mode; at other times no position is passed.
    _fades.UpdateWalkerFade(TestMode() ? std::optional(_walk->WalkerPos()) : std::nullopt, _placed);
}

}  // namespace cinder
