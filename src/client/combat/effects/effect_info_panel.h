#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/rect.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class EffectRow;
class Image;
class JournalWindowControls;
class Label;
class LayoutElement;
class Object;
class ScrollView;
class UiRect;
struct ItemScriptblObjectsOnline;

/// Beside the effect column: what every active effect is, how long it lasts and what it does. A tap on a row opens
/// it, and it closes by itself after a while.
class EffectInfoPanel final : public Component {
public:
    /// From the row and from the parent's edges.
    static constexpr float Gap = 12;
    static constexpr float AutoHideSeconds = 8;
    /// The reload bonus stated for energy drinks.
    static constexpr float EnergeticReloadReductionPercent = 25;

    static Color BgColor();
    static Color TitleColor();
    static Color TimeColor();
    static Color BodyColor();

    static void Toggle(EffectRow& row);
    static void Hide();
    /// The row is going: the next frame shows the panel without it.
    static void HideFor(EffectRow& row);

    void Show(EffectRow& row);
    void Rebuild();
    void Reposition();
    /// The list is never cut shorter than this, so that at least the first effect reads whole.
    static constexpr float ShortestList = 140;

    struct Place {
        Vec2 at;       ///< The panel's left middle.
        float height;  ///< Its height, the list scrolling within when that is less than it asks for.
        bool clear;    ///< It covers no control; otherwise it stands beside the row as it would without them.
    };
    /// Where the panel of `size`, its pivot at its left middle, goes beside the middle of the row's right edge `row`:
    /// `Gap` right of it and `Gap` inside `room`, moved to the nearest place right of it, above or below it that is
    /// just past a control when it would cover one of `controls`. When no place is clear at its full height, the
    /// tallest height down to `shortest` at which one is. All in one space.
    static Place PlaceBeside(const std::vector<Rect>& controls, const Rect& room, Vec2 row, Vec2 size, float shortest);

    static std::string GetTitle(const EffectRow& row, const ItemScriptblObjectsOnline* so);
    static std::string BuildEffectText(const std::string& effectId, const ItemScriptblObjectsOnline* so);
    /// "mm:ss", or "h:mm:ss" from an hour on.
    static std::string FormatDuration(int seconds);
    static std::string Num(float v);

private:
    struct Section {
        Ref<Object> Root;
        Ref<Object> Divider;
        Ref<Image> Icon;
        Ref<Label> Title;
        Ref<Label> Time;
        Ref<Label> Body;
        Ref<EffectRow> Row;
        int ShownSecond = -1;
    };

    static EffectInfoPanel* Ensure(EffectRow& row);

    void OnEnable() override;
    void OnDestroy() override;
    /// The HUD's controls shown now, but for the panel itself and the column of `column`.
    void CollectControls(const UiRect& parent, const Object* column);
    void OnFrame() override;
    void Build(int rootOrder);
    /// The place nearest `at` where a panel of `size` covers none of `controls` and stays `Gap` inside `room`.
    static std::optional<Vec2> ClearOf(const std::vector<Rect>& controls, const Rect& room, Vec2 at, Vec2 size);
    bool IsShown() const;
    void UpdateTime(Section& section) const;

    static inline Ref<EffectInfoPanel> _instance;
    Ref<UiRect> _rect;
    Ref<JournalWindowControls> _view;
    Ref<ScrollView> _scroll;
    Ref<UiRect> _list;
    Ref<LayoutElement> _listHeight;
    /// The parent's area when the panel was last placed; placed again when it changes.
    Rect _placedIn;
    /// The controls it kept clear of when last placed; placed again when they change.
    std::vector<Rect> _placedAmong;
    Ref<EffectRow> _row;
    double _hideAt = 0;
    bool _dirty = false;
    std::vector<Section> _sections;
    std::vector<EffectRow*> _rowsBuf;
    /// The controls that the panel keeps clear of, in its parent's space; filled when it is placed.
    std::vector<Rect> _controls;
};

}  // namespace cinder
