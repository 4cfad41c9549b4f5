// The view's aids: grid lines and marks over the map, faded objects, and the objects that fade around the brush.

#include <cmath>

#include "client/shell/localization/l.h"
#include "editor/core/walls/lab_wall_thickness.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "engine/input/input.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

using namespace MapEditorTables;

constexpr std::string_view kGridLinesPreference = "MapEditor.GridLines";
constexpr std::string_view kMarksPreference = "MapEditor.Marks";
constexpr std::string_view kFadedPreference = "MapEditor.Faded";

constexpr int kOverlayOrder = 29000;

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
    Object& holder = Object::Create("Линии и разметка", &Owner());
    holder.SetPosition(Vec3(0, 0, -155));
    auto& renderer = holder.Add<MeshRenderer>();
    renderer.CreateMesh("Линии");
    SetTopSorting(renderer, kOverlayOrder);
    renderer.SetEnabled(false);
    _overlayRenderer = renderer;
}

void MapEditorController::AddLine(float gx0, float gy0, float gx1, float gy1, float width, Color color) {
    _overlay.AddSegment(_cat->CornerToWorld(gx0, gy0), _cat->CornerToWorld(gx1, gy1), width, color);
}

void MapEditorController::AddMark(float gx, float gy, float r) {
    _overlay.AddQuad(_cat->CornerToWorld(gx, gy - r), _cat->CornerToWorld(gx + r, gy), _cat->CornerToWorld(gx, gy + r),
                     _cat->CornerToWorld(gx - r, gy), MarkColor);
}

void MapEditorController::RebuildOverlay() {
    if (!_overlayRenderer) return;
    Mesh& mesh = *_overlayRenderer->GetMesh();
    mesh.Clear();
    _overlay.Clear();
    const bool lines = ShowGridLines() && !TestMode();
    const bool marks = ShowMarks() && !TestMode();
    _overlayRenderer->SetEnabled(lines || marks);
    if (!lines && !marks) return;
    // Halves go to the even neighbour.
    const int hx = static_cast<int>(std::nearbyint(_map.sizeX / 2));
    const int hy = static_cast<int>(std::nearbyint(_map.sizeY / 2));
    const auto fx = static_cast<float>(hx);
    const auto fy = static_cast<float>(hy);
    if (lines) {
        const auto style = [](int g) {
            return g % 10 == 0 ? std::pair{GridMajorWidth, GridMajorColor} : std::pair{GridLineWidth, GridMinorColor};
        };
        for (int g = -hx; g <= hx; ++g) {
            const auto [width, color] = style(g);
            AddLine(static_cast<float>(g), -fy, static_cast<float>(g), fy, width, color);
        }
        for (int g = -hy; g <= hy; ++g) {
            const auto [width, color] = style(g);
            AddLine(-fx, static_cast<float>(g), fx, static_cast<float>(g), width, color);
        }
    }
    if (marks) {
        AddLine(0, -fy, 0, fy, AxisWidth, AxisColor);
        AddLine(-fx, 0, fx, 0, AxisWidth, AxisColor);
        AddMark(0, 0, 1.2f);
        for (const Vec2& side : {Vec2(fx, 0), Vec2(-fx, 0), Vec2(0, fy), Vec2(0, -fy)}) AddMark(side.x, side.y, 0.8f);
    }
    mesh.SetVertices(_overlay.Vertices());
    mesh.SetTriangles(_overlay.Triangles());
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
    for (const auto& placed : _placed) ApplyFade(*placed);
    RefreshLayersButtons();
    Toast([faded = ObjectsFaded()] { return L::T(faded ? "mapeditor.fade_on" : "mapeditor.fade_off"); }, 2.5f);
}

void MapEditorController::RefreshLayersButtons() {
    if (!_ui || !_ui->GridLinesButton) return;
    MapEditorUI::SetOn(_ui->GridLinesButton.Get(), ShowGridLines());
    MapEditorUI::SetOn(_ui->MarksButton.Get(), ShowMarks());
    MapEditorUI::SetOn(_ui->FadeButton.Get(), ObjectsFaded());
}

void MapEditorController::ApplyFade(Placed& placed) {
    if (!placed.go) return;
    const float alpha = _walkerFaded.contains(&placed)                    ? WalkerFadedAlpha
                        : ObjectsFaded() || _brushFaded.contains(&placed) ? FadedAlpha
                                                                          : 1.f;
    for (SpriteRenderer* sprite : placed.go->FindAllInChildren<SpriteRenderer>(Include::Inactive)) {
        // The colour before any fading, so that fading twice never compounds.
        const Color original = _origColors.try_emplace(sprite, sprite->GetColor()).first->second;
        sprite->SetColor(alpha == 1 ? original : original.WithAlpha(original.a * alpha));
    }
    if (placed.wall) placed.wall->SyncSinglePanelOpacity();
}

void MapEditorController::ForgetFade(Placed& placed) {
    _brushFaded.erase(&placed);
    std::erase(_brushFadeNext, &placed);
    _walkerFaded.erase(&placed);
    std::erase(_walkerFadeNext, &placed);
    if (!placed.go) return;
    for (SpriteRenderer* sprite : placed.go->FindAllInChildren<SpriteRenderer>(Include::Inactive))
        _origColors.erase(sprite);
}

void MapEditorController::ForgetFadeCache() {
    _origColors.clear();
    _brushFaded.clear();
    _brushFadeNext.clear();
    _walkerFaded.clear();
    _walkerFadeNext.clear();
}

std::optional<Vec2> MapEditorController::BrushHover() const {
    if (!_paintMode || !_ui || _ui->ModalOpen()) return std::nullopt;
    const auto touches = Input::Touches();
    if (touches.size() == 1) {
        if (MapEditorUI::PointerOverUI(touches[0].fingerId)) return std::nullopt;
        return touches[0].position;
    }
    if (!touches.empty() || !Input::MouseIsPresent() || MapEditorUI::PointerOverUI(-1)) return std::nullopt;
    return Input::MousePosition();
}

void MapEditorController::UpdateBrushFade() {
    _brushFadeNext.clear();
    if (const auto hover = BrushHover()) {
        const Vec2 w = ScreenToWorld(*hover);
        const float radius =
            (static_cast<float>(_paintSize) * 0.5f + BrushFadeMarginCells) * std::max(_cat->cellSizeX, _cat->cellSizeY);
        for (const auto& placed : _placed) {
            const Rect area = placed->WorldRect();
            const float dx = std::max({area.x - w.x, 0.f, w.x - area.Right()});
            const float dy = std::max({area.y - w.y, 0.f, w.y - area.Top()});
            if (dx * dx + dy * dy <= radius * radius) _brushFadeNext.push_back(placed.get());
        }
    }
    SwapFaded(_brushFaded, _brushFadeNext);
}

void MapEditorController::UpdateWalkerFade() {
    _walkerFadeNext.clear();
    if (TestMode()) {
        // As the online world fades its decor: what stands in front of the walker and touches a small circle about
        // his middle, of the objects that claim cells, as the grass and the flat things on the ground do not.
        const Vec2 feet = _walk->WalkerPos();
        const Vec2 middle = feet + Vec2(0, WalkerMiddleHeight);
        for (const auto& placed : _placed) {
            if (placed->data->y >= feet.y || !placed->item->HasCells()) continue;
            const Rect area = placed->WorldRect();
            const float dx = std::max({area.x - middle.x, 0.f, middle.x - area.Right()});
            const float dy = std::max({area.y - middle.y, 0.f, middle.y - area.Top()});
            if (dx * dx + dy * dy <= WalkerFadeRadius * WalkerFadeRadius) _walkerFadeNext.push_back(placed.get());
        }
    }
    SwapFaded(_walkerFaded, _walkerFadeNext);
}

void MapEditorController::SwapFaded(std::set<MapEditorPlaced*>& faded, const std::vector<MapEditorPlaced*>& next) {
    if (next.empty() && faded.empty()) return;
    for (auto it = faded.begin(); it != faded.end();) {
        Placed* placed = *it;
        if (std::ranges::find(next, placed) != next.end()) {
            ++it;
            continue;
        }
        it = faded.erase(it);
        ApplyFade(*placed);
    }
    for (Placed* placed : next) {
        if (faded.insert(placed).second) ApplyFade(*placed);
    }
}
}  // namespace cinder
