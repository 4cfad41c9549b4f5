#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/rect.h"
#include "base/ref.h"
#include "base/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

class Button;
class Image;
class Label;
class Object;
class RawImage;
class ScrollView;
class UiRect;

namespace FieldAtlas {
struct Location;
}

/// The world page of the map window: the world atlas, a picture of all locations in strips, in a view that is dragged
/// and zoomed, with a button for each location on it, and beside it a sidebar that lists the same locations as camps
/// and gathering places. Choosing in the list selects on the atlas and glides the atlas there; choosing on the atlas
/// marks the list. A line over the atlas names the player's location, whose button carries a badge. Only the strips
/// near the part in view hold a picture.
class WorldMapLocationList final : public Component, public ScrollHandler {
public:
    static void Describe(TypeBuilder<WorldMapLocationList>& type);

    /// One location, authored in list order: its buttons and its selection mark, by their names.
    struct Entry {
        /// On the atlas; among its authored click handlers is the map window's for the location.
        std::string mapButton;
        /// The map button's mark, shown while the location is the selected one.
        std::string mapSelection;
        /// In the sidebar's list.
        std::string listButton;
        /// A camp, else a gathering place.
        bool camp = false;

        static void Fields(auto& field, auto& self) {
            field("mapButton", self.mapButton);
            field("mapSelection", self.mapSelection);
            field("listButton", self.listButton);
            field("camp", self.camp);
        }
    };

    static constexpr int LegacyColumns = 3;
    static constexpr float kCollapsedWidth = 54;
    static constexpr float kViewportGap = 8;
    static constexpr float kContentScale = 1.15f;
    static constexpr float kStreamMargin = 64;
    static constexpr float kCampLift = 32;
    static constexpr float kWheelZoomStep = 1.18f;
    static constexpr float kLargestScale = 2.5f;
    static constexpr float kButtonScaleFloor = 0.85f;

    Ref<ScrollView> worldScroll;
    Ref<ScrollView> listScroll;
    Ref<UiRect> sidebar;
    Ref<Object> listBody;
    Ref<Label> title;
    Ref<Label> arrow;
    Ref<Button> toggleButton;
    Ref<Button> campsButton;
    Ref<Button> gatheringButton;
    Ref<UiRect> campsContent;
    Ref<UiRect> gatheringContent;
    std::vector<Entry> entries;
    float expandedWidth = 342;
    float focusDuration = 0.8f;
    bool expanded = true;

    void Toggle();
    void ShowCamps() { SetGroup(true); }
    void ShowGathering() { SetGroup(false); }
    /// The list button of an entry was pressed.
    void SelectFromList(int index);
    /// The map button of an entry was pressed.
    void SelectedOnMap(int index);
    /// Zooms the atlas by `factor` about a point of the screen.
    void ZoomAtlas(Vec2 screenPoint, float factor);
    /// Writes the line and places the badge again when the player's scene or the language changed.
    void RefreshCurrentLocation();
    void OnScroll(const PointerEvent& event) override;

    // What the page shows, for tests.
    int Selected() const { return _selected; }
    bool ShowsCamps() const { return _camps; }
    bool IsFocusing() const { return _focusing; }
    int CurrentEntry() const { return currentEntry; }
    /// The strips, made when the page is created; a strip without a picture is switched off.
    const std::vector<Ref<RawImage>>& Strips() const { return atlasStrips; }
    Button* MapButton(int index) const;
    Button* ListButton(int index) const;
    /// The normalised scroll position that brings the centre of `target` to the centre of the atlas's view, as far as
    /// the atlas reaches.
    Vec2 CenteredPosition(const UiRect& target) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateFrame() override;

private:
    struct Bound {
        Ref<Button> map;
        Ref<Object> selection;
        Ref<Button> list;
        Ref<Image> atlasIcon;
        /// What this page adds to the two buttons.
        Subscription mapClick;
        Subscription listClick;
    };

    void BuildAtlas();
    void ApplyLayout();
    void SetGroup(bool camps);
    void RefreshSelection();
    void FitAtlasIcon(int index);
    void CancelFocus() { _focusing = false; }
    void StreamStrips();
    void ReleaseStrips();
    void Pinch();
    void Glide();
    void RevealInList(int index);
    void SetScrollPosition(Vec2 position);
    Vec2 ScrollPosition() const;
    bool IsUsable(const Button* button) const;

    std::vector<Bound> _bound;
    std::vector<Subscription> _listeners;
    bool _camps = true;
    int _selected = -1;
    bool _focusing = false;
    float _elapsed = 0;
    Vec2 _focusStart{0};
    Vec2 _focusEnd{0};
    std::vector<Ref<RawImage>> atlasStrips;
    /// The layout's location of each entry.
    std::vector<const FieldAtlas::Location*> atlasLocations;
    /// The place of each strip in the content, from its top left corner, y downwards.
    std::vector<Rect> _stripAreas;
    bool centerAtlas = false;
    int currentEntry = -1;
    int32_t currentSceneId = std::numeric_limits<int32_t>::min();
    std::optional<std::string> currentLanguage;
    Ref<Label> currentLocationText;
    Ref<Label> currentBadgeText;
    Ref<UiRect> currentBadge;
    Color selectedColor;
    Color normalColor;
};

}  // namespace cinder
