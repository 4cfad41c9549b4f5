#include "client/shell/hud/hud_layout_editor.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/clear_shift.h"
#include "client/shell/hud/hud_customizable.h"
#include "client/shell/hud/hud_drag_card.h"
#include "client/shell/hud/hud_keep_clear.h"
#include "client/shell/hud/hud_layout_manager.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/kit/widgets/press_on_escape.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"

namespace cinder {
namespace {

constexpr std::string_view kMiniMapId = "32";
constexpr Color kVisibleCard{0.2f, 0.75f, 1.0f, 0.25f};
constexpr Color kVisibleSelectedCard{1.0f, 0.8f, 0.15f, 0.45f};
constexpr Color kHiddenCard{0.75f, 0.15f, 0.15f, 0.30f};
constexpr Color kHiddenSelectedCard{0.75f, 0.15f, 0.15f, 0.55f};
/// The top bar slides this fraction of the way home for each second.
constexpr float kBarSpeed = 16;
/// Screen pixels kept between the bar or the element panel and the nearest card.
constexpr float kCardClearance = 4;
/// Screen pixels by which two elements may run into each other and still count as side by side.
constexpr float kTouching = 0.5f;
/// Halvings of the size slider's range in the search for the largest size at which an element still lies clear: finer
/// than a pixel of the largest element.
constexpr int kSizeSearchSteps = 12;

std::string Percent(float value) {
    return fmt::format("{}%", std::lrint(value * 100));
}

/// The name is a text key after "@", or a plain text.
std::string NameOf(const HudCustomizable& element) {
    const std::string& label = element.Label();
    return label.starts_with('@') ? L::T(std::string_view(label).substr(1)) : label;
}

bool MayHide(const HudCustomizable& element) {
    return element.allowHide;
}

/// The hide button of a card, and what a card needs to hold it under its name instead of beside it.
constexpr Vec2 kHideSize{72, 22};
constexpr float kStackedHeight = 52;
constexpr float kCardInset = 3;

/// Puts the plate under a card's name just around the name's lines, so that the element's own texts do not show
/// through it. The plate is the name's sibling, so it takes the name's place and moves its edges in to the lines.
void FitPlate(const HudLayoutEditor::Card& card) {
    Object* found = card.Rect ? card.Rect->Owner().FindDeep("Plate") : nullptr;
    UiRect* plate = found ? found->Get<UiRect>() : nullptr;
    if (!plate || !card.Label) return;
    const UiRect& label = card.Label->GetRect();
    const Rect lines = card.Label->LinesArea();
    plate->SetAnchors(label.AnchorMin(), label.AnchorMax());
    plate->SetPivot(label.Pivot());
    if (lines.IsEmpty()) return plate->SetOffsets(label.OffsetMin(), label.OffsetMin());
    constexpr Vec2 kPadding{4, 3};
    const Rect area = label.Area();
    plate->SetOffsets(label.OffsetMin() + (lines.Min() - area.Min()) - kPadding,
                      label.OffsetMax() - (area.Max() - lines.Max()) + kPadding);
}

/// Keeps the name and the hide button of a card apart: the button at the bottom and the name above it on a card tall
/// enough, else the button at the right end and the name centred in what is left, or against the button when it is
/// wider. A long name shrinks, and on a tall card takes two lines.
void PlaceNameAndButton(const HudLayoutEditor::Card& card) {
    cinder::Label& name = *card.Label;
    UiRect& label = name.GetRect();
    const Vec2 size = card.Rect->SizeDelta();
    Object* button = card.HideBtnLabel ? card.HideBtnLabel->Owner().Parent() : nullptr;
    UiRect* hide = button ? button->Get<UiRect>() : nullptr;
    name.SetAlignment(Alignment::Center);
    if (!hide) {
        name.SetBestFit(true);
        label.SetAnchors(Vec2(0), Vec2(1));
        label.SetOffsets(Vec2(0), Vec2(0));
        return;
    }
    if (size.y >= kStackedHeight) {
        // A long name takes two lines over a narrow card rather than running into its neighbours.
        name.SetWrap(true);
        name.SetBestFit(true);
        label.SetAnchors(Vec2(0), Vec2(1));
        label.SetOffsets({0, kHideSize.y + 2 * kCardInset}, Vec2(0));
        hide->SetAnchors({0.5f, 0}, {0.5f, 0});
        hide->SetPivot({0.5f, 0});
        hide->SetSizeDelta(kHideSize);  // Over the sides of a narrow card rather than too short for its caption.
        hide->SetAnchoredPosition({0, kCardInset});
        return;
    }
    name.SetWrap(false);
    name.SetBestFit(true);
    hide->SetAnchors({1, 0.5f}, {1, 0.5f});
    hide->SetPivot({1, 0.5f});
    hide->SetSizeDelta({kHideSize.x, std::min(kHideSize.y, size.y - 2 * kCardInset)});
    hide->SetAnchoredPosition({-kCardInset, 0});
    label.SetAnchors(Vec2(0), Vec2(1));
    const float room = size.x - kHideSize.x - 4 * kCardInset;
    label.SetOffsets({kCardInset, 0}, {-(kHideSize.x + 3 * kCardInset), 0});
    // A long name runs out over the card's left edge, not under the button.
    if (name.PreferredWidth() > room) name.SetAlignment(Alignment::Right);
}

void ArrangeCard(const HudLayoutEditor::Card& card) {
    if (!card.Label || !card.Rect) return;
    PlaceNameAndButton(card);
    FitPlate(card);
}

}  // namespace

// Opening

void HudLayoutEditor::Open(std::function<void()> onClosed) {
    if (_instance) return;
    HudLayoutEditor& editor = UiPrefabLibrary::Create<HudLayoutEditor>(kTemplate);
    _instance = &editor;
    editor._onClosed = std::move(onClosed);
    editor.Build();
}

HudLayoutEditor::~HudLayoutEditor() = default;

void HudLayoutEditor::Build() {
    _originalMap = _map = Service<MapsOutlet>().MiniMapSettings();
    _view = &Owner().Require<JournalWindowControls>();
    HudLayoutManager::SetSuppressVisibilityChanges(true);
    _editPreset = _originalPreset = HudLayoutManager::ActivePreset();
    if (JournalUI* journal = JournalUI::Instance.Get(); journal && journal->IsOpen()) {
        journal->ButtonJournalEx();
        _reopenJournalSettings = true;
    }

    CollectElements();
    for (const Ref<HudCustomizable>& marker : _markers) marker->BeginEdit();
    _canvasRect = Owner().Get<UiRect>();
    _cardsRect = &_view->Rect("Cards");
    for (const Ref<HudCustomizable>& marker : _markers) {
        if (marker->Rect()) AddCard(*marker);
    }
    SyncCards();

    _guideV = &_view->Rect("GuideV");
    _guideH = &_view->Rect("GuideH");
    HideGuides();

    _bar = &_view->Rect("TopBar");
    _barHome = _bar->AnchoredPosition();
    _barHeight = _bar->Height();
    _view->Caption("Title", "settings.hud_editor_title");
    Object& presets = _view->PartObject("Presets");
    const Object& presetTemplate = _view->PartObject("PresetTemplate");
    for (int i = 0; i < HudLayoutManager::kPresetCount; ++i) {
        Object& copy = presetTemplate.Clone(&presets);
        copy.SetName(fmt::format("Preset{}", i + 1));
        copy.SetActive(true);
        copy.Part("Label").Require<cinder::Label>().SetText(L::T("settings.hud_editor_preset", i + 1));
        copy.Require<Button>().OnClick.Subscribe(*this, [this, i] { SelectPreset(i); });
        _presetButtons.emplace_back(&copy.Require<Image>());
    }
    _view->Bind("Reset", [this] { EditorResetAll(); }, "settings.hud_editor_reset");
    _view->Bind("Cancel", [this] { Close(false); }, "settings.hud_editor_cancel");
    _view->Bind("Save", [this] { Close(true); }, "settings.hud_editor_save");

    _elemPanel = &_view->Rect("ElementPanel");
    _elementHome = _elemPanel->AnchoredPosition();
    _elemTitle = &_view->Part<cinder::Label>("ElementTitle");
    _elemHint = &_view->PartObject("ElementHint");
    _view->Caption("ElementHint", "settings.hud_editor_select_hint");
    _elemControls = &_view->PartObject("Controls");
    _sizeSlider = &_view->Part<Slider>("SizeSlider");
    _sizeSlider->SetRange(HudLayoutManager::kMinScale, HudLayoutManager::kMaxScale);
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
    _minimapOptions = &_view->PartObject("MinimapOptions");
    _mapCircleButton = &_view->Part<Image>("MapCircle");
    _mapSquareButton = &_view->Part<Image>("MapSquare");
    _mapGridLabel = &_view->Part<cinder::Label>("MapGrid/Label");
    _view->Bind("MapCircle", [this] { SetMapShape(MiniMapLook::Shape::Circle); }, "settings.minimap.circle");
    _view->Bind("MapSquare", [this] { SetMapShape(MiniMapLook::Shape::Square); }, "settings.minimap.square");
    _view->Bind("MapGrid", [this] { ToggleMapGrid(); });
    _minimapOptions->SetActive(false);

    _view->Bind("BarToggle", [this] { ToggleBar(); });
    _toggleLabel = &_view->Part<cinder::Label>("BarToggle/Label");
    _toggleLabel->SetText("▲");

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

void HudLayoutEditor::CollectElements() {
    _markers.clear();
    _forcedActive.clear();
    _hiddenInEditor.clear();
    _hiddenAtOpen.clear();
    std::set<std::string, std::less<>> seen;
    std::vector<HudCustomizable*> found;
    _keptClear.clear();
    std::vector<HudKeepClear*> kept;
    const auto collect = [&found, &kept](const Scene& scene) {
        for (const Object& root : scene.Roots()) {
            root.CollectInChildren(found, Include::Inactive);
            root.CollectInChildren(kept, Include::Inactive);
        }
    };
    for (const Ref<Scene>& scene : Scenes::All()) {
        if (scene) collect(*scene);
    }
    collect(Scenes::Persistent());
    // The ammunition is read out once for touch and once for keyboard play: the player places the one he sees.
    const Object* unused = MenuGameOnline::Instance ? MenuGameOnline::Instance->UnusedAmmoLayout() : nullptr;
    for (HudKeepClear* part : kept) {
        if (!UiPrefabLibrary::IsTemplate(part->Owner())) _keptClear.emplace_back(part);
    }
    for (HudCustomizable* element : found) {
        if (element->id.empty() || UiPrefabLibrary::IsTemplate(element->Owner())) continue;
        if (unused && element->Owner().IsWithin(*unused)) continue;
        if (!seen.insert(element->id).second) continue;
        if (!element->Owner().IsActive()) {
            _forcedActive.emplace_back(&element->Owner());
            element->Owner().SetActive(true);
        }
        if (MayHide(*element) && HudLayoutManager::IsHidden(element->id)) {
            _hiddenInEditor.insert(element->id);
            _hiddenAtOpen.insert(element->id);
        }
        _markers.emplace_back(element);
    }
}

void HudLayoutEditor::AddCard(HudCustomizable& element) {
    JournalWindowControls& row = _view->AddRow(_view->PartObject("Cards"));
    row.Owner().Require<HudDragCard>().Init(*this, element);
    Card card{.Element = &element,
              .Rect = &row.Owner().Require<UiRect>(),
              .Box = &row.Owner().Require<Image>(),
              .Label = &row.Part<cinder::Label>("Label")};
    Object& hide = row.PartObject("Hide");
    hide.SetActive(MayHide(element));
    if (MayHide(element)) {
        card.HideBtnLabel = &row.Part<cinder::Label>("Hide/Label");
        const std::string id = element.id;
        const size_t index = _cards.size();
        hide.Require<Button>().OnClick.Subscribe(*this, [this, index, id] {
            if (index < _cards.size()) ToggleHidden(_cards[index], id);
        });
    }
    _cards.push_back(std::move(card));
    RefreshCardVisual(_cards.back());
}

// Closing

void HudLayoutEditor::Close(bool save) {
    if (save) {
        Service<MapsOutlet>().ConfigureMiniMap(_map, true);
        Service<MapsOutlet>().SaveMiniMapPreferences();
        HudLayoutManager::SetActivePreset(_editPreset, false);
        for (const Ref<HudCustomizable>& marker : _markers) {
            if (!marker) continue;
            HudLayoutManager::SetState(marker->id, marker->CurrentOffset(),
                                       MayHide(*marker) && IsHiddenInEditor(*marker), marker->CurrentScale(),
                                       marker->CurrentAlpha());
        }
        HudLayoutManager::Save();
    } else {
        Service<MapsOutlet>().ConfigureMiniMap(_originalMap, false);
        HudLayoutManager::SetActivePreset(_originalPreset, false);
    }
    HudLayoutManager::SetSuppressVisibilityChanges(false);

    for (const Ref<HudCustomizable>& marker : _markers) {
        if (!marker) continue;
        const bool forced = std::ranges::find(_forcedActive, Ref<Object>(&marker->Owner())) != _forcedActive.end();
        const bool wanted = (!forced || _hiddenAtOpen.contains(marker->id)) &&
                            (!MayHide(*marker) || !HudLayoutManager::IsHidden(marker->id));
        marker->Owner().SetActive(wanted);
    }
    HudLayoutManager::Apply();

    if (_instance == this) _instance = nullptr;
    std::function<void()> onClosed = std::move(_onClosed);
    const bool reopen = _reopenJournalSettings;
    Owner().Destroy();
    if (reopen && JournalUI::Instance) {
        JournalUI::Instance->ButtonJournalEn();
        JournalUI::Instance->ButtonPanelSettings();
    }
    if (onClosed) onClosed();
}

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
        return;
    }
    SyncCards();
    if (!_dragging) PlaceBar();
    PlaceElementPanel();
    const Vec2 home = _barHome + Vec2{0, _collapsed ? _barHeight : -_barDrop};
    const Vec2 at = _bar->AnchoredPosition();
    _bar->SetAnchoredPosition(at + (home - at) * std::min(1.0f, Time::UnscaledDelta() * kBarSpeed));
}

void HudLayoutEditor::SyncCards() {
    if (!_cardsRect) return;
    const Vec2 centre = _cardsRect->Area().Center();
    for (size_t i = _cards.size(); i-- > 0;) {
        Card& card = _cards[i];
        UiRect* rect = card.Element ? card.Element->Rect() : nullptr;
        if (!rect || !card.Rect) {
            if (card.Rect) card.Rect->Owner().Destroy();
            _cards.erase(_cards.begin() + static_cast<std::ptrdiff_t>(i));
            if (_selected && *_selected == i) _selected.reset();
            if (_selected && *_selected > i) --*_selected;
            continue;
        }
        const Rect screen = rect->ScreenArea();
        const Vec2 low = _cardsRect->ScreenToLocal(screen.Min());
        const Vec2 high = _cardsRect->ScreenToLocal(screen.Max());
        card.Rect->SetAnchoredPosition((low + high) * 0.5f - centre);
        const Vec2 size = glm::abs(high - low);
        if (size == card.Rect->SizeDelta()) continue;
        card.Rect->SetSizeDelta(size);
        ArrangeCard(card);
    }
}

// The bar stands at the top unless cards lie there: then below the lowest of them, but no lower than the middle of the
// screen, and back at the top when no such place is free.
void HudLayoutEditor::PlaceBar() {
    const Rect now = _bar->ScreenArea();
    if (_barHeight <= 0 || now.height <= 0) return;
    const float scale = now.height / _barHeight;
    const float homeTop = now.Top() - (_bar->AnchoredPosition().y - _barHome.y) * scale;
    const Rect home{now.x, homeTop - now.height, now.width, now.height};
    const float limit = home.y - _canvasRect->ScreenArea().Center().y;
    _barDrop = ShiftPastCards(home, -1, limit).value_or(0) / scale;
}

// From its authored place the panel moves past the cards in its way, up to the bar or down to the bottom of the screen.
void HudLayoutEditor::PlaceElementPanel() {
    HudCustomizable* element = Selected();
    UiRect* rect = element ? element->Rect() : nullptr;
    const bool lowerHalf = rect && rect->ScreenArea().Center().y < Screen::Size().y / 2;
    const Vec2 anchor = lowerHalf ? Vec2{0.5f, 1} : Vec2{0.5f, 0};
    if (_elemPanel->AnchorMin() != anchor || _elemPanel->AnchorMax() != anchor || _elemPanel->Pivot() != anchor) {
        _elemPanel->SetAnchors(anchor, anchor);
        _elemPanel->SetPivot(anchor);
    }
    const float barRoom = _collapsed ? 0 : _barDrop + _barHeight;
    const Rect size = _elemPanel->ScreenArea();
    if (!_dragging && _elemPanel->Height() > 0 && size.height > 0) {
        const float scale = size.height / _elemPanel->Height();
        const Rect screen = _canvasRect->ScreenArea();
        const float barBottom = screen.Top() - barRoom * scale;
        const float homeY =
            lowerHalf ? barBottom - _elementHome.y * scale - size.height : screen.y + _elementHome.y * scale;
        const Rect home{size.x, homeY, size.width, size.height};
        const std::optional<float> shift = lowerHalf ? ShiftPastCards(home, -1, home.y - screen.y)
                                                     : ShiftPastCards(home, 1, barBottom - kCardClearance - home.Top());
        _panelShift = shift.value_or(0) / scale;
    }
    const float y = lowerHalf ? -barRoom - _elementHome.y - _panelShift : _elementHome.y + _panelShift;
    _elemPanel->SetAnchoredPosition({_elementHome.x, y});
}

std::optional<float> HudLayoutEditor::ShiftPastCards(const Rect& box, float direction, float limit) const {
    std::vector<Rect> cards;
    for (const Card& card : _cards) cards.push_back(ScreenAreaOf(card).Expanded(kCardClearance));
    return ClearShift(box, cards, direction, limit);
}

Rect HudLayoutEditor::AreaOf(const HudCustomizable& element) {
    const UiRect* rect = element.Rect();
    if (!rect) return {};
    Rect area = rect->ScreenArea();
    // Visited in place rather than collected: the revive prompts ask this of every element in each frame.
    element.Owner().VisitTree(Include::ActiveOnly, [&area](const Object& object) {
        for (const Component& component : object.Components()) {
            const auto* text = dynamic_cast<const Label*>(&component);
            if (!text || !text->IsActiveAndEnabled() || text->Text().empty()) continue;
            const Rect ink = text->LinesOnScreen();
            if (!ink.IsEmpty()) area = area.Union(ink);
        }
        return false;
    });
    return area;
}

std::vector<const Object*> HudLayoutEditor::LiesOver(const HudCustomizable& element) const {
    std::vector<const Object*> under;
    // Areas that meet at a snapped edge touch without overlapping, give or take the rounding of the conversions.
    const Rect area = AreaOf(element).Expanded(-kTouching);
    if (area.IsEmpty()) return under;
    const auto consider = [&](const Object& other, const Rect& otherArea) {
        if (std::ranges::find(under, &other) == under.end() && otherArea.Overlaps(area)) under.push_back(&other);
    };
    for (const Card& card : _cards) {
        const HudCustomizable* other = card.Element.Get();
        if (other && other != &element && !IsHiddenInEditor(*other)) consider(other->Owner(), AreaOf(*other));
    }
    for (const auto& [part, partArea] : KeptClearOf(element)) consider(*part, partArea);
    return under;
}

std::vector<std::pair<const Object*, Rect>> HudLayoutEditor::KeptClearOf(const HudCustomizable& element) const {
    std::vector<std::pair<const Object*, Rect>> parts;
    for (const Ref<HudKeepClear>& part : _keptClear) {
        const UiRect* rect = part ? part->Owner().Get<UiRect>() : nullptr;
        if (!rect || !part->Owner().IsActive() || element.Owner().IsWithin(part->Owner())) continue;
        parts.emplace_back(&part->Owner(), rect->ScreenArea());
    }
    return parts;
}

Rect HudLayoutEditor::ScreenAreaOf(const Card& card) {
    if (!card.Rect) return {};
    Rect area = card.Rect->ScreenArea();
    const Object* button = card.HideBtnLabel ? card.HideBtnLabel->Owner().Parent() : nullptr;
    if (const UiRect* hide = button && button->IsActive() ? button->Get<UiRect>() : nullptr) {
        area = area.Union(hide->ScreenArea());
    }
    if (const HudCustomizable* element = card.Element.Get()) area = area.Union(AreaOf(*element));
    if (card.Label && card.Label->GetRect().Width() > 0) {
        const Rect box = card.Label->GetRect().ScreenArea();
        const float overflow = card.Label->PreferredWidth() * box.width / card.Label->GetRect().Width() - box.width;
        if (overflow > 0) {
            const Alignment alignment = card.Label->GetAlignment();
            const float left = alignment == Alignment::Right ? overflow : overflow / 2;
            area = area.Union({box.x - left, box.y, box.width + overflow, box.height});
        }
    }
    return area;
}

// Cards and the element panel

HudLayoutEditor::Card* HudLayoutEditor::CardOf(const HudCustomizable* element) {
    if (!element) return nullptr;
    const auto found = std::ranges::find_if(_cards, [&](const Card& card) { return card.Element == element; });
    return found == _cards.end() ? nullptr : &*found;
}

HudCustomizable* HudLayoutEditor::Selected() const {
    return _selected && *_selected < _cards.size() ? _cards[*_selected].Element.Get() : nullptr;
}

bool HudLayoutEditor::IsHiddenInEditor(const HudCustomizable& element) const {
    return _hiddenInEditor.contains(element.id);
}

void HudLayoutEditor::RefreshCardVisual(Card& card) {
    const bool hidden = card.Element && IsHiddenInEditor(*card.Element);
    const bool selected = _selected && &_cards[*_selected] == &card;
    if (card.Box) {
        card.Box->SetColor(hidden ? (selected ? kHiddenSelectedCard : kHiddenCard)
                                  : (selected ? kVisibleSelectedCard : kVisibleCard));
    }
    const std::string name = card.Element ? NameOf(*card.Element) : "";
    if (card.Label) {
        card.Label->SetText(hidden ? L::T("settings.hud_editor_hidden_mark") + " " + name : name);
    }
    if (card.HideBtnLabel) {
        card.HideBtnLabel->SetText(L::T(hidden ? "settings.hud_editor_show" : "settings.hud_editor_hide"));
    }
    ArrangeCard(card);
}

void HudLayoutEditor::RefreshAllCards() {
    for (Card& card : _cards) RefreshCardVisual(card);
}

void HudLayoutEditor::SelectElement(HudCustomizable* element) {
    std::optional<size_t> wanted;
    if (Card* card = CardOf(element)) wanted = static_cast<size_t>(card - _cards.data());
    if (wanted == _selected) return;
    const std::optional<size_t> old = std::exchange(_selected, wanted);
    if (old && *old < _cards.size()) RefreshCardVisual(_cards[*old]);
    if (_selected) RefreshCardVisual(_cards[*_selected]);
    RefreshElementPanel();
}

void HudLayoutEditor::Deselect() {
    SelectElement(nullptr);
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
    _minimapOptions->SetActive(element->id == kMiniMapId);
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
    _sizeValue->SetText(Percent(element->CurrentScale()));
    _alphaValue->SetText(Percent(element->CurrentAlpha()));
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

void HudLayoutEditor::RefreshMapOptions() {
    if (!_built) return;
    UiTheme::SetSelected(*_mapCircleButton, _map.shape == MiniMapLook::Shape::Circle, JournalPalette::Selected(),
                         JournalPalette::Button());
    UiTheme::SetSelected(*_mapSquareButton, _map.shape == MiniMapLook::Shape::Square, JournalPalette::Selected(),
                         JournalPalette::Button());
    _mapGridLabel->SetText(L::T(_map.grid ? "settings.minimap.gridOn" : "settings.minimap.gridOff"));
}

// What the player changes

void HudLayoutEditor::ToggleHidden(Card& card, const std::string& id) {
    if (!_hiddenInEditor.erase(id)) _hiddenInEditor.insert(id);
    RefreshCardVisual(card);
}

void HudLayoutEditor::OnSizeChanged(float value) {
    HudCustomizable* element = Selected();
    UiRect* rect = element ? element->Rect() : nullptr;
    if (_syncingSliders || !rect) return;
    const float from = element->CurrentScale();
    const Vec2 place = rect->AnchoredPosition();
    const std::vector<const Object*> before = LiesOver(*element);
    const auto lieClear = [&](float scale) {
        rect->SetAnchoredPosition(place);
        element->ApplyScale(scale);
        ClampToScreen(*element);
        return std::ranges::all_of(
            LiesOver(*element), [&](const Object* other) { return std::ranges::find(before, other) != before.end(); });
    };
    // It grows only as far as it stays clear of what it did not lie over, and the slider stops there.
    if (!lieClear(value) && value > from) {
        float clear = from;
        float over = value;
        for (int step = 0; step < kSizeSearchSteps; ++step) {
            const float middle = (clear + over) / 2;
            (lieClear(middle) ? clear : over) = middle;
        }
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

void HudLayoutEditor::ResetElement(HudCustomizable& element) {
    element.SetEditorOffset({0, 0});
    element.ApplyScale(1);
    element.ApplyAlpha(1);
    if (MayHide(element) && HudLayoutManager::IsHiddenByDefault(element.id)) {
        _hiddenInEditor.insert(element.id);
    } else {
        _hiddenInEditor.erase(element.id);
    }
}

void HudLayoutEditor::ResetSelectedElement() {
    HudCustomizable* element = Selected();
    if (!element) return;
    ResetElement(*element);
    if (element->id == kMiniMapId) ConfigureMap(MiniMapLook{});
    if (Card* card = CardOf(element)) RefreshCardVisual(*card);
    RefreshElementPanel();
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

void HudLayoutEditor::SelectPreset(int preset) {
    if (preset == _editPreset) return;
    _editPreset = preset;
    const HudLayoutManager::States states = HudLayoutManager::LoadPreset(preset);
    _hiddenInEditor.clear();
    for (const Ref<HudCustomizable>& marker : _markers) {
        if (!marker) continue;
        const HudState state = HudLayoutManager::StateFrom(&states, marker->id);
        marker->SetEditorOffset(state.Offset);
        marker->ApplyScale(state.EffectiveScale());
        marker->ApplyAlpha(state.EffectiveAlpha());
        if (MayHide(*marker) && state.Hidden) _hiddenInEditor.insert(marker->id);
    }
    RefreshAllCards();
    RefreshPresetButtons();
    RefreshElementPanel();
}

void HudLayoutEditor::ToggleBar() {
    _collapsed = !_collapsed;
    _toggleLabel->SetText(_collapsed ? "▼" : "▲");
}

}  // namespace cinder
