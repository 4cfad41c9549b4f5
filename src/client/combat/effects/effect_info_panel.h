#pragma once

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
class Object;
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
    /// Where the panel of `size`, its pivot at its left middle, covers none of `controls` and stays `Gap` inside
    /// `room`: `at` itself when it can, else the nearest place right of it or above or below it that is just past a
    /// control; `at` when there is none. All in one space.
    static Vec2 ClearOf(const std::vector<Rect>& controls, const Rect& room, Vec2 at, Vec2 size);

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

    void OnDestroy() override;
    /// The HUD's controls shown now, but for the panel itself and the column of `column`.
    void CollectControls(const UiRect& parent, const Object* column);
    void OnFrame() override;
    void Build(int rootOrder);
    bool IsShown() const;
    void UpdateTime(Section& section) const;

    static inline Ref<EffectInfoPanel> _instance;
    Ref<UiRect> _rect;
    Ref<JournalWindowControls> _view;
    Ref<EffectRow> _row;
    double _hideAt = 0;
    bool _dirty = false;
    std::vector<Section> _sections;
    std::vector<EffectRow*> _rowsBuf;
    /// The controls that the panel keeps clear of, in its parent's space; filled when it is placed.
    std::vector<Rect> _controls;
};

}  // namespace cinder
