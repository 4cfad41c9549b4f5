/*
 * Lets the player rearrange the HUD on screen and either keep or drop the result. Open creates the
 * single instance and Build shows the customizable elements, puts a card on those that have a rect
 * and wires the bar. While editing, changes sit on the live elements, in _map and in
 * _hiddenInEditor; Close(true) hands them to the layout manager and the map service, and
 * Close(false) puts back the map and preset noted in Build. Each late frame keeps the bar and the
 * element panel off the cards. Visibility changes stay suppressed from Build until Close or
 * OnDestroy.
 */
#include "client/shell/hud/hud_layout_editor.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/clear_shift.h"
#include "client/shell/hud/hud_customizable.h"
#include "client/shell/hud/hud_keep_clear.h"
#include "client/shell/hud/hud_layout_manager.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/kit/widgets/press_on_escape.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/platform/platform.h"
#include "engine/render/screen.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"

namespace cinder {
namespace {

/// The top bar slides this fraction of the way home for each second.
constexpr float kBarSpeed = 16;
/// Screen pixels kept between the bar or the element panel and the nearest card.
constexpr float kCardClearance = 4;

/// Every `T` under the roots of the loaded scenes and then of the carried one, inactive ones too.
template <class T>
std::vector<T*> AllInScenes() {
    std::vector<T*> found;
    const auto collect = [&found](const Scene& scene) {
        for (const Object& root : scene.Roots()) root.CollectInChildren(found, Include::Inactive);
    };
    for (const Ref<Scene>& scene : Scenes::All()) {
        if (scene) collect(*scene);
    }
    collect(Scenes::Persistent());
    return found;
}

}  // namespace

// Opening

void HudLayoutEditor::Open(std::function<void()> onClosed) {
    // A second call while an editor is open does nothing, and the callback passed with it is
    // dropped.
    if (_instance) return;
    HudLayoutEditor& editor = UiPrefabLibrary::Create<HudLayoutEditor>(kTemplate);
    _instance = &editor;
    editor._onClosed = std::move(onClosed);
    editor.Build();
}

HudLayoutEditor::~HudLayoutEditor() = default;

void HudLayoutEditor::Build() {
    // Both copies start equal: the edits go to _map, while _originalMap stays as it was for
    // Close(false) to restore.
    _originalMap = _map = Service<MapsOutlet>().MiniMapSettings();
    _view = &Owner().Require<JournalWindowControls>();
    HudLayoutManager::SetSuppressVisibilityChanges(true);
    _editPreset = _originalPreset = HudLayoutManager::ActivePreset();
    // An open journal is closed for the editing and remembered, so that Close can bring it back on
    // its settings panel.
    if (JournalUI* journal = JournalUI::Instance.Get(); journal && journal->IsOpen()) {
        journal->ButtonJournalEx();
        _reopenJournalSettings = true;
    }

    _hidesInPanel = Service<Platform>().isMobile;
    CollectElements();
    // What was shown only for the editing takes its place in its row before the rows let go of their buttons.
    Layout::Flush();
    for (const Ref<HudCustomizable>& marker : _markers) marker->BeginEdit();
    _canvasRect = Owner().Get<UiRect>();
    _cardsRect = &_view->Rect("Cards");
    // An element without a rect gets no card, but it stays in _markers and so still takes part in
    // resets, presets and saving.
    for (const Ref<HudCustomizable>& marker : _markers) {
        if (marker->Rect()) AddCard(*marker);
    }
    SyncCards();

    _guideV = &_view->Rect("GuideV");
    _guideH = &_view->Rect("GuideH");
    HideGuides();

    _bar = &_view->Rect("TopBar");
    // The authored position is the origin for all later placing: PlaceBar and OnLateFrame work out
    // offsets from it, so it has to be read before the bar is first moved.
    _barHome = _bar->AnchoredPosition();
    _barHeight = _bar->Height();
    _view->Caption("Title", "settings.hud_editor_title");
    Object& presets = _view->PartObject("Presets");
    const Object& presetTemplate = _view->PartObject("PresetTemplate");
    // The index is captured by value and counts from 0, while the name and the label count from 1:
    // the button "Preset1" selects preset 0.
    for (int i = 0; i < HudLayoutManager::kPresetCount; ++i) {
        Object& copy = presetTemplate.Clone(&presets);
        copy.SetName(fmt::format("Preset{}", i + 1));
        copy.SetActive(true);
        LocalizedText::Bind(copy.Part("Label").Require<cinder::Label>(), "settings.hud_editor_preset").SetArgs(i + 1);
        copy.Require<Button>().OnClick.Subscribe(*this, [this, i] { SelectPreset(i); });
        _presetButtons.emplace_back(&copy.Require<Image>());
    }
    _view->Bind("Reset", [this] { EditorResetAll(); }, "settings.hud_editor_reset");
    _view->Bind("Cancel", [this] { Close(false); }, "settings.hud_editor_cancel");
    _view->Bind("Save", [this] { Close(true); }, "settings.hud_editor_save");

    BuildElementPanel();
    LocalizationManager::OnLanguageChanged().Subscribe(*this, [this] {
        RefreshAllCards();
        RefreshElementPanel();
    });

    _view->Bind("BarToggle", [this] { ToggleBar(); });
    _toggleLabel = &_view->Part<cinder::Label>("BarToggle/Label");
    _toggleLabel->SetText("▲");

    // From here on OnLateFrame may run its body; it uses the bar, canvas and panel pointers, which
    // are all set above.
    _built = true;
    RefreshPresetButtons();
    RefreshElementPanel();
    RefreshMapOptions();

    // The bar opens where it stays, rather than sliding off the cards under a pointer that aims at it.
    Layout::Flush();
    PlaceBar();
    _bar->SetAnchoredPosition(_barHome - Vec2{0, _barDrop});
    PlaceElementPanel();
}

// Gathers the elements to edit, keyed by id. Templates, elements without an id and the ammunition
// layout not in use are passed over. Inactive elements are switched on so that they can be seen
// and placed, and are listed in _forcedActive for Close to judge.
void HudLayoutEditor::CollectElements() {
    _markers.clear();
    _forcedActive.clear();
    _hiddenInEditor.clear();
    _hiddenAtOpen.clear();
    std::set<std::string, std::less<>> seen;
    const std::vector<HudCustomizable*> found = AllInScenes<HudCustomizable>();
    _keptClear.clear();
    const std::vector<HudKeepClear*> kept = AllInScenes<HudKeepClear>();
    // The ammunition is read out once for touch and once for keyboard play: the player places the one he sees.
    const Object* unused = MenuGameOnline::Instance ? MenuGameOnline::Instance->UnusedAmmoLayout() : nullptr;
    for (HudKeepClear* part : kept) {
        if (!UiPrefabLibrary::IsTemplate(part->Owner())) _keptClear.emplace_back(part);
    }
    for (HudCustomizable* element : found) {
        if (element->id.empty() || UiPrefabLibrary::IsTemplate(element->Owner())) continue;
        if (unused && element->Owner().IsWithin(*unused)) continue;
        // The first element found with an id wins. Loaded scenes are searched before the carried
        // one, so a duplicate in the carried scene is left out and not switched on.
        if (!seen.insert(element->id).second) continue;
        if (!element->Owner().IsActive()) {
            _forcedActive.emplace_back(&element->Owner());
            element->Owner().SetActive(true);
        }
        // Both sets start alike, but _hiddenInEditor follows the player's choices while
        // _hiddenAtOpen stays a snapshot that tells Close why an element was off.
        if (element->allowHide && HudLayoutManager::IsHidden(element->id)) {
            _hiddenInEditor.insert(element->id);
            _hiddenAtOpen.insert(element->id);
        }
        _markers.emplace_back(element);
    }
}

// Closing

void HudLayoutEditor::Close(bool save) {
    if (save) {
        Service<MapsOutlet>().ConfigureMiniMap(_map, true);
        Service<MapsOutlet>().SaveMiniMapPreferences();
        // SetState names no preset, so the edited preset is made the active one before the states
        // are written.
        HudLayoutManager::SetActivePreset(_editPreset, false);
        for (const Ref<HudCustomizable>& marker : _markers) {
            // The game may have destroyed an element while the editor was open, so each reference
            // is checked again.
            if (!marker) continue;
            HudLayoutManager::SetState(marker->id, marker->CurrentOffset(),
                                       marker->allowHide && IsHiddenInEditor(*marker), marker->CurrentScale(),
                                       marker->CurrentAlpha());
        }
        HudLayoutManager::Save();
    } else {
        Service<MapsOutlet>().ConfigureMiniMap(_originalMap, false);
        HudLayoutManager::SetActivePreset(_originalPreset, false);
    }
    HudLayoutManager::SetSuppressVisibilityChanges(false);

    // The editor hides nothing itself: an element that is off now was put away by the game while the editor was
    // open, as the Use button is when what it used is gone, and stays off.
    for (const Ref<HudCustomizable>& marker : _markers) {
        if (!marker) continue;
        const bool forced = std::ranges::find(_forcedActive, Ref<Object>(&marker->Owner())) != _forcedActive.end();
        // A forced element counts as showing if the layout had hidden it, and as off if the game
        // had. Say one was off at opening: if the player had hidden it and now saves it as
        // visible, it comes on; if it was not hidden in the layout, it goes back to being off. An
        // element that was already on keeps its present state.
        const bool showing = forced ? _hiddenAtOpen.contains(marker->id) : marker->Owner().IsActiveSelf();
        // IsHidden is asked after the save or the return to the original preset, so this one line
        // serves both ways of closing.
        const bool wanted = showing && (!marker->allowHide || !HudLayoutManager::IsHidden(marker->id));
        marker->Owner().SetActive(wanted);
    }
    HudLayoutManager::Apply();
    // What the game brought up meanwhile under a card that the editor had already shown, it shows now.
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) hud->RefreshContextButtons();

    ReleaseInstance(_instance, *this);
    // The callback and the reopen flag move to locals because the steps after Destroy must not
    // rely on members of this object.
    std::function<void()> onClosed = std::move(_onClosed);
    const bool reopen = _reopenJournalSettings;
    Owner().Destroy();
    if (reopen && JournalUI::Instance) {
        JournalUI::Instance->ButtonJournalEn();
        JournalUI::Instance->ButtonPanelSettings();
    }
    if (onClosed) onClosed();
}

// Covers an editor destroyed without Close, for example along with its scene: the suppression must
// still be lifted, or the HUD would stay frozen. The onClosed callback is not called on this path.
void HudLayoutEditor::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
        HudLayoutManager::SetSuppressVisibilityChanges(false);
    }
}

// Every frame

void HudLayoutEditor::OnLateFrame() {
    if (!_built) return;
    if (TakeEscape()) {
        Close(false);
        // Close has destroyed the owner, so nothing below may run.
        return;
    }
    SyncCards();
    // During a drag the bar keeps its last target, so it does not dodge the card being moved.
    if (!_dragging) PlaceBar();
    PlaceElementPanel();
    // Collapsed, the bar goes up by its own height and ignores the drop; otherwise it rests
    // _barDrop below home.
    const Vec2 home = _barHome + Vec2{0, _collapsed ? _barHeight : -_barDrop};
    const Vec2 at = _bar->AnchoredPosition();
    // Each frame covers a share of the distance left: at 60 frames a second 16/60, about 27
    // percent. The cap at 1 stops frames longer than 1/16 second from overshooting. Unscaled time
    // keeps the bar moving when game time is slowed or stopped.
    _bar->SetAnchoredPosition(at + (home - at) * std::min(1.0f, Time::UnscaledDelta() * kBarSpeed));
}

// The bar stands at the top unless cards lie there: then below the lowest of them, but no lower than the middle of the
// screen, and back at the top when no such place is free.
void HudLayoutEditor::PlaceBar() {
    const Rect now = _bar->ScreenArea();
    if (_barHeight <= 0 || now.height <= 0) return;
    const float scale = now.height / _barHeight;
    // The bar may be halfway through a slide, so its home is worked back from where it is now.
    // With a scale of 2 and the bar 30 units below home, the home top lies 60 pixels above the
    // present top.
    const float homeTop = now.Top() - (_bar->AnchoredPosition().y - _barHome.y) * scale;
    const Rect home{now.x, homeTop - now.height, now.width, now.height};
    // The lower edge may come down as far as the middle of the canvas: with home.y at 980 and the
    // centre at 540, the bar may drop 440 pixels.
    const float limit = home.y - _canvasRect->ScreenArea().Center().y;
    _barDrop = ShiftPastCards(home, -1, limit).value_or(0) / scale;
}

// From its authored place the panel moves past the cards in its way, up to the bar or down to the bottom of the screen.
void HudLayoutEditor::PlaceElementPanel() {
    HudCustomizable* element = Selected();
    UiRect* rect = element ? element->Rect() : nullptr;
    // The panel takes the half of the screen opposite the selected element: under the bar for one
    // in the lower half, at the bottom for one in the upper half or when nothing is selected.
    const bool lowerHalf = rect && rect->ScreenArea().Center().y < Screen::Size().y / 2;
    const Vec2 anchor = lowerHalf ? Vec2{0.5f, 1} : Vec2{0.5f, 0};
    if (_elemPanel->AnchorMin() != anchor || _elemPanel->AnchorMax() != anchor || _elemPanel->Pivot() != anchor) {
        _elemPanel->SetAnchors(anchor, anchor);
        _elemPanel->SetPivot(anchor);
    }
    // Uses the bar's target, not its sliding position, so the panel goes straight to its final
    // place.
    const float barRoom = _collapsed ? 0 : _barDrop + _barHeight;
    const Rect size = _elemPanel->ScreenArea();
    // While dragging, or before layout has given the panel a height, the last _panelShift is kept;
    // the check also guards the division by scale.
    if (!_dragging && _elemPanel->Height() > 0 && size.height > 0) {
        const float scale = size.height / _elemPanel->Height();
        const Rect screen = _canvasRect->ScreenArea();
        const float barBottom = screen.Top() - barRoom * scale;
        // Lower edge of the panel in pixels before any shift. With a scale of 2, _elementHome.y of
        // 10 and a height of 200, it is 680 under a bar whose bottom is at 900, or 20 above the
        // bottom of the screen.
        const float homeY =
            lowerHalf ? barBottom - _elementHome.y * scale - size.height : screen.y + _elementHome.y * scale;
        const Rect home{size.x, homeY, size.width, size.height};
        // The limit is the free way in the direction of travel: down to the screen's bottom edge,
        // or up to 4 pixels below the bar. A home top of 220 under a bar bottom of 900 leaves 676.
        const std::optional<float> shift = lowerHalf ? ShiftPastCards(home, -1, home.y - screen.y)
                                                     : ShiftPastCards(home, 1, barBottom - kCardClearance - home.Top());
        _panelShift = shift.value_or(0) / scale;
    }
    // _panelShift is a length without direction, so it is subtracted when the panel hangs from the
    // top and added when it stands at the bottom.
    const float y = lowerHalf ? -barRoom - _elementHome.y - _panelShift : _elementHome.y + _panelShift;
    _elemPanel->SetAnchoredPosition({_elementHome.x, y});
}

// The distance is in screen pixels, so callers divide it by their scale before adding it to
// anchored positions. An empty result means no free place within the limit, and callers then stay
// at home.
std::optional<float> HudLayoutEditor::ShiftPastCards(const Rect& box, float direction, float limit) const {
    std::vector<Rect> cards;
    for (const Card& card : _cards) cards.push_back(ScreenAreaOf(card).Expanded(kCardClearance));
    return ClearShift(box, cards, direction, limit);
}

// Presets and resets

HudCustomizable* HudLayoutEditor::Selected() const {
    // The index can outlast the card list and the element can outlast neither the game nor its
    // scene, so callers must expect null.
    return _selected && *_selected < _cards.size() ? _cards[*_selected].Element.Get() : nullptr;
}

bool HudLayoutEditor::IsHiddenInEditor(const HudCustomizable& element) const {
    return _hiddenInEditor.contains(element.id);
}

void HudLayoutEditor::RefreshPresetButtons() {
    for (size_t i = 0; i < _presetButtons.size(); ++i) {
        if (!_presetButtons[i]) continue;
        if (static_cast<int>(i) == _editPreset) {
            UiTheme::Select(*_presetButtons[i], JournalPalette::Selected());
        } else {
            UiTheme::ClearSelection(*_presetButtons[i], JournalPalette::Button());
        }
    }
}

// Hiding is noted only in the set; the element itself stays active, so it can still be edited.
void HudLayoutEditor::ResetElement(HudCustomizable& element) {
    element.SetEditorOffset({0, 0});
    element.ApplyScale(1);
    element.ApplyAlpha(1);
    if (element.allowHide && HudLayoutManager::IsHiddenByDefault(element.id)) {
        _hiddenInEditor.insert(element.id);
    } else {
        _hiddenInEditor.erase(element.id);
    }
}

void HudLayoutEditor::EditorResetAll() {
    _hiddenInEditor.clear();
    ConfigureMap(MiniMapLook{});
    for (const Ref<HudCustomizable>& marker : _markers) {
        if (marker) ResetElement(*marker);
    }
    RefreshAllCards();
    RefreshElementPanel();
}

// Loads the stored states onto the live elements. Edits made to the preset being left are not
// carried along, since Close(true) writes just the one in _editPreset. Pressing the current preset
// returns early and so keeps its unsaved edits.
void HudLayoutEditor::SelectPreset(int preset) {
    if (preset == _editPreset) return;
    _editPreset = preset;
    // The states are read into a local, leaving the manager's active preset alone until Close.
    const HudLayoutManager::States states = HudLayoutManager::LoadPreset(preset);
    _hiddenInEditor.clear();
    for (const Ref<HudCustomizable>& marker : _markers) {
        if (!marker) continue;
        const HudState state = HudLayoutManager::StateFrom(&states, marker->id);
        marker->SetEditorOffset(state.Offset);
        marker->ApplyScale(state.EffectiveScale());
        marker->ApplyAlpha(state.EffectiveAlpha());
        if (marker->allowHide && state.Hidden) _hiddenInEditor.insert(marker->id);
    }
    RefreshAllCards();
    RefreshPresetButtons();
    RefreshElementPanel();
}

void HudLayoutEditor::ToggleBar() {
    // Only the flag changes here; OnLateFrame then slides the bar and gives the panel the room.
    _collapsed = !_collapsed;
    _toggleLabel->SetText(_collapsed ? "▼" : "▲");
}

}  // namespace cinder
