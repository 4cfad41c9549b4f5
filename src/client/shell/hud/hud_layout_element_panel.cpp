// The layout editor's element panel: the selected element's size and opacity, the minimap's shape and grid, and on a
// phone whether the element is shown.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "client/shell/hud/hud_customizable.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/hud/hud_layout_manager.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// Must equal the constant of the same name in the layout manager, since both pick out the element
// by the id under which its state is stored.
constexpr std::string_view kMiniMapId = "32";
/// Halvings of the size slider's range in the search for the largest size at which an element still lies clear: finer
/// than a pixel of the largest element.
constexpr int kSizeSearchSteps = 12;

// Rounds to the nearest whole percent instead of cutting off: 0.756 reads "76%".
std::string Percent(float value) {
    return fmt::format("{}%", std::lrint(value * 100));
}

}  // namespace

// The sliders take their ranges from the limits to which HudLayoutManager::SetState clamps, so it
// leaves a value picked here as it is.
void HudLayoutEditor::BuildElementPanel() {
    _elemPanel = &_view->Rect("ElementPanel");
    _elementHome = _elemPanel->AnchoredPosition();
    _elemTitle = &_view->Part<cinder::Label>("ElementTitle");
    _elemHint = &_view->PartObject("ElementHint");
    _view->Caption("ElementHint", "settings.hud_editor_select_hint");
    _elemControls = &_view->PartObject("Controls");
    _sizeSlider = &_view->Part<Slider>("SizeSlider");
    _sizeSlider->SetRange(HudLayoutManager::kMinScale, HudLayoutManager::kMaxScale);
    // Subscribed after SetRange, so that whatever the new range does to the slider's value cannot
    // reach OnSizeChanged.
    _sizeSlider->OnValueChanged.Subscribe(*this, [this](float value) { OnSizeChanged(value); });
    _alphaSlider = &_view->Part<Slider>("AlphaSlider");
    _alphaSlider->SetRange(HudLayoutManager::kMinAlpha, HudLayoutManager::kMaxAlpha);
    _alphaSlider->OnValueChanged.Subscribe(*this, [this](float value) { OnAlphaChanged(value); });
    _sizeValue = &_view->Part<cinder::Label>("SizeValue");
    _alphaValue = &_view->Part<cinder::Label>("AlphaValue");
    _alphaRow = &_view->PartObject("AlphaRow");
    _view->Caption("SizeCaption", "settings.hud_editor_size");
    _view->Caption("AlphaCaption", "settings.hud_editor_opacity");
    _view->Bind("ResetElement", [this] { ResetSelectedElement(); }, "settings.hud_editor_reset_element");
    _view->Bind("Done", [this] { Deselect(); }, "settings.hud_editor_done");
    _elemHide = &_view->PartObject("ElementHide");
    _elemHideLabel = &_view->Part<cinder::Label>("ElementHide/Label");
    _view->Bind("ElementHide", [this] {
        // The selection is read at each press, not captured at binding, so one button serves
        // whichever element is selected then.
        HudCustomizable* element = Selected();
        if (Card* card = CardOf(element); card && element->allowHide) ToggleHidden(*card, element->id);
    });
    _minimapOptions = &_view->PartObject("MinimapOptions");
    _mapCircleButton = &_view->Part<Image>("MapCircle");
    _mapSquareButton = &_view->Part<Image>("MapSquare");
    _mapGridLabel = &_view->Part<cinder::Label>("MapGrid/Label");
    _view->Bind("MapCircle", [this] { SetMapShape(MiniMapLook::Shape::Circle); }, "settings.minimap.circle");
    _view->Bind("MapSquare", [this] { SetMapShape(MiniMapLook::Shape::Square); }, "settings.minimap.square");
    _view->Bind("MapGrid", [this] { ToggleMapGrid(); });
    _minimapOptions->SetActive(false);
}

void HudLayoutEditor::RefreshElementPanel() {
    if (!_built) return;
    HudCustomizable* element = Selected();
    _elemControls->SetActive(element != nullptr);
    _elemHint->SetActive(element == nullptr);
    if (!element) {
        _elemTitle->SetText(L::T("settings.hud_editor_title"));
        return;
    }
    _elemTitle->SetText(NameOf(*element));
    const bool hides = _hidesInPanel && element->allowHide;
    _elemHide->SetActive(hides);
    if (hides)
        _elemHideLabel->SetText(
            L::T(IsHiddenInEditor(*element) ? "settings.hud_editor_show" : "settings.hud_editor_hide"));
    _minimapOptions->SetActive(element->id == kMiniMapId);
    // While the flag is set, OnSizeChanged and OnAlphaChanged return at once, so showing an
    // element's values cannot resize it, move it or start the search for a clear size.
    _syncingSliders = true;
    _sizeSlider->SetValueSilently(element->CurrentScale());
    _alphaSlider->SetValueSilently(element->CurrentAlpha());
    _syncingSliders = false;
    _alphaRow->SetActive(element->AlphaSupported());
    UpdateSliderLabels();
    RefreshMapOptions();
}

void HudLayoutEditor::UpdateSliderLabels() {
    HudCustomizable* element = Selected();
    if (!element) return;
    // Read from the element, not from the slider, so the label tells the size that was reached
    // when OnSizeChanged cuts a growth short.
    _sizeValue->SetText(Percent(element->CurrentScale()));
    _alphaValue->SetText(Percent(element->CurrentAlpha()));
}

void HudLayoutEditor::RefreshMapOptions() {
    if (!_built) return;
    UiTheme::SetSelected(*_mapCircleButton, _map.shape == MiniMapLook::Shape::Circle, JournalPalette::Selected(),
                         JournalPalette::Button());
    UiTheme::SetSelected(*_mapSquareButton, _map.shape == MiniMapLook::Shape::Square, JournalPalette::Selected(),
                         JournalPalette::Button());
    _mapGridLabel->SetText(L::T(_map.grid ? "settings.minimap.gridOn" : "settings.minimap.gridOff"));
}

// Applies the wanted size at once, and searches for a smaller one only when growing brings a new
// overlap. From 1 towards 1.5 the first trial is 1.25; if that lies clear the next is 1.375,
// otherwise 1.125. After twelve halvings the range of 0.5 has shrunk to about 0.0001.
void HudLayoutEditor::OnSizeChanged(float value) {
    HudCustomizable* element = Selected();
    UiRect* rect = element ? element->Rect() : nullptr;
    if (_syncingSliders || !rect) return;
    const float from = element->CurrentScale();
    const Vec2 place = rect->AnchoredPosition();
    // Taken before the first trial changes anything. Overlaps that the element already has do not
    // hold it back; without this list, one that starts out over another could hardly grow.
    const std::vector<const Object*> before = LiesOver(*element);
    const auto lieClear = [&](float scale) {
        // ClampToScreen may have moved the element in the trial before, so each trial starts from
        // the same place; otherwise the shifts would add up.
        rect->SetAnchoredPosition(place);
        element->ApplyScale(scale);
        ClampToScreen(*element);
        return std::ranges::all_of(
            LiesOver(*element), [&](const Object* other) { return std::ranges::find(before, other) != before.end(); });
    };
    // It grows only as far as it stays clear of what it did not lie over, and the slider stops there.
    if (!lieClear(value) && value > from) {
        // `clear` is the largest size taken as clear so far and `over` the smallest that failed;
        // each trial moves one of them to the middle.
        float clear = from;
        float over = value;
        for (int step = 0; step < kSizeSearchSteps; ++step) {
            const float middle = (clear + over) / 2;
            (lieClear(middle) ? clear : over) = middle;
        }
        // The last trial may have been one that failed, so the size found is applied again.
        lieClear(clear);
        _syncingSliders = true;
        _sizeSlider->SetValueSilently(clear);
        _syncingSliders = false;
    }
    UpdateSliderLabels();
}

void HudLayoutEditor::OnAlphaChanged(float value) {
    HudCustomizable* element = Selected();
    if (_syncingSliders || !element) return;
    element->ApplyAlpha(value);
    UpdateSliderLabels();
}

void HudLayoutEditor::ConfigureMap(const MiniMapLook& look) {
    // Set before the refresh, which reads it to mark the buttons. Shape, grid and reset all come
    // through here, which keeps the map and its buttons in step.
    _map = look;
    Service<MapsOutlet>().ConfigureMiniMap(_map, false);
    RefreshMapOptions();
}

void HudLayoutEditor::SetMapShape(MiniMapLook::Shape shape) {
    MiniMapLook look = _map;
    look.shape = shape;
    ConfigureMap(look);
}

void HudLayoutEditor::ToggleMapGrid() {
    MiniMapLook look = _map;
    look.grid = !look.grid;
    ConfigureMap(look);
}

void HudLayoutEditor::ResetSelectedElement() {
    HudCustomizable* element = Selected();
    if (!element) return;
    ResetElement(*element);
    // Shape and grid are no part of HudState, so they go back to the defaults of MiniMapLook
    // separately.
    if (element->id == kMiniMapId) ConfigureMap(MiniMapLook{});
    if (Card* card = CardOf(element)) RefreshCardVisual(*card);
    RefreshElementPanel();
}

}  // namespace cinder
