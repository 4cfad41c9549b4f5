#pragma once

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/math.h"
#include "base/rect.h"
#include "client/outlets/maps_outlet.h"
#include "engine/scene/component.h"

namespace cinder {

class HudCustomizable;
class HudKeepClear;
class Image;
class JournalWindowControls;
class Label;
class Slider;
class UiRect;

/// A full-screen editor over the live HUD: the player drags its elements, resizes, fades and hides them, and keeps
/// three presets. Elements snap to the screen's edges and centre lines and to each other, and stay on the screen.
/// Nothing is stored until the player saves.
class HudLayoutEditor final : public Component {
public:
    static constexpr std::string_view kTemplate = "HudLayoutEditor";
    /// In screen pixels; an edge snaps to a line strictly closer than this.
    static constexpr float SnapPx = 14;

    struct Card {
        Ref<HudCustomizable> Element;
        Ref<UiRect> Rect;
        Ref<Image> Box;
        Ref<cinder::Label> Label;
        /// None when the element may not be hidden, or when the element panel hides it, as on a phone.
        Ref<cinder::Label> HideBtnLabel;
    };

    static HudLayoutEditor* Instance() { return _instance.Get(); }
    static bool IsOpen() { return _instance.Get() != nullptr; }
    /// Nothing while an editor is open.
    static void Open(std::function<void()> onClosed = {});

    ~HudLayoutEditor() override;

    void Close(bool save);

    void SelectPreset(int preset);
    void EditorResetAll();
    void ResetSelectedElement();
    void Deselect();
    void ToggleBar();
    void ToggleHidden(Card& card, const std::string& id);
    void SetMapShape(MiniMapLook::Shape shape);
    void ToggleMapGrid();
    void OnSizeChanged(float value);
    void OnAlphaChanged(float value);

    // For the cards.
    void SelectElement(HudCustomizable* element);
    void TrySnap(HudCustomizable& element);
    void ClampToScreen(HudCustomizable& element);
    void HideGuides();
    /// The bar and the element panel keep their places while a card is dragged.
    void SetDragging(bool dragging) { _dragging = dragging; }

    // What a test or the gallery looks at.
    int EditedPreset() const { return _editPreset; }
    HudCustomizable* Selected() const;
    bool IsMarkedHidden(std::string_view id) const { return _hiddenInEditor.contains(std::string(id)); }
    const std::vector<Card>& Cards() const { return _cards; }
    /// What a card takes of the screen: its box, its hide button and a name that runs out over its sides.
    static Rect ScreenAreaOf(const Card& card);
    /// What an element shows of itself on the screen: its rectangle, and its texts that hang past it, as a round
    /// button's caption does under it. This is what snaps, what stays on the screen and what must lie clear.
    static Rect ScreenAabb(const HudCustomizable& element);
    /// The other elements that `element` lies over, of those the player keeps, and the parts of the HUD that no layout
    /// moves.
    std::vector<const Object*> LiesOver(const HudCustomizable& element) const;

private:
    static inline Ref<HudLayoutEditor> _instance;

    void OnLateFrame() override;
    void OnDestroy() override;

    void Build();
    void BuildElementPanel();
    void CollectElements();
    void AddCard(HudCustomizable& element);
    void RefreshCardVisual(Card& card);
    void RefreshAllCards();
    void RefreshElementPanel();
    void RefreshPresetButtons();
    void RefreshMapOptions();
    void UpdateSliderLabels();
    void SyncCards();
    void PlaceBar();
    void PlaceElementPanel();
    std::optional<float> ShiftPastCards(const Rect& box, float direction, float limit) const;
    /// The parts of the HUD shown that `element` has to keep off, with their areas on the screen.
    std::vector<std::pair<const Object*, Rect>> KeptClearOf(const HudCustomizable& element) const;
    void ShowGuides(std::optional<float> x, std::optional<float> y);
    void ApplyScreenDelta(HudCustomizable& element, Vec2 delta);
    void ConfigureMap(const MiniMapLook& look);
    void ResetElement(HudCustomizable& element);
    Card* CardOf(const HudCustomizable* element);
    /// The name is a text key after "@", or a plain text.
    static std::string NameOf(const HudCustomizable& element);
    bool IsHiddenInEditor(const HudCustomizable& element) const;

    Ref<UiRect> _canvasRect;
    Ref<UiRect> _cardsRect;
    Ref<JournalWindowControls> _view;
    Vec2 _barHome;
    Vec2 _elementHome;
    std::function<void()> _onClosed;
    bool _reopenJournalSettings = false;
    float _barHeight = 0;
    /// How far below its authored place the bar stands, so that it covers no card.
    float _barDrop = 0;
    /// How far from its authored place the element panel stands, towards the middle of the screen.
    float _panelShift = 0;
    bool _dragging = false;
    Ref<UiRect> _bar;
    Ref<cinder::Label> _toggleLabel;
    bool _collapsed = false;
    Ref<UiRect> _guideV;
    Ref<UiRect> _guideH;
    std::vector<Ref<HudCustomizable>> _markers;
    std::vector<Ref<HudKeepClear>> _keptClear;
    std::vector<Ref<Object>> _forcedActive;
    std::set<std::string, std::less<>> _hiddenInEditor;
    std::set<std::string, std::less<>> _hiddenAtOpen;
    std::vector<Card> _cards;
    std::optional<size_t> _selected;
    Ref<UiRect> _elemPanel;
    Ref<cinder::Label> _elemTitle;
    Ref<Object> _elemHint;
    Ref<Object> _elemControls;
    /// On a phone a finger-sized hide button on a card would fill it and take the presses that pick or drag it, so
    /// the selected element is hidden and shown from the panel instead.
    bool _hidesInPanel = false;
    Ref<Object> _elemHide;
    Ref<cinder::Label> _elemHideLabel;
    Ref<Slider> _sizeSlider;
    Ref<Slider> _alphaSlider;
    Ref<cinder::Label> _sizeValue;
    Ref<cinder::Label> _alphaValue;
    Ref<Object> _alphaRow;
    bool _syncingSliders = false;
    Ref<Object> _minimapOptions;
    Ref<Image> _mapCircleButton;
    Ref<Image> _mapSquareButton;
    Ref<cinder::Label> _mapGridLabel;
    MiniMapLook _originalMap;
    MiniMapLook _map;
    int _editPreset = 0;
    int _originalPreset = 0;
    std::vector<Ref<Image>> _presetButtons;
    bool _built = false;
};

}  // namespace cinder
