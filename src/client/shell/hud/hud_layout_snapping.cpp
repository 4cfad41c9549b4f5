// The layout editor's snapping, and how it keeps elements on the screen and sees what they lie over.

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "client/shell/hud/hud_customizable.h"
#include "client/shell/hud/hud_keep_clear.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "engine/render/screen.h"
#include "engine/scene/object.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

/// Screen pixels by which two elements may run into each other and still count as side by side.
constexpr float kTouching = 0.5f;

/// One axis of the snapping: the closest line so far.
struct SnapAxis {
    float delta = 0;
    float distance = HudLayoutEditor::SnapPx;
    std::optional<float> line;

    void Consider(float candidate, float at) {
        if (std::abs(candidate) < distance) {
            delta = candidate;
            distance = std::abs(candidate);
            line = at;
        }
    }
    /// Aligns the element's low edge, high edge and centre with `at`, in that order.
    void AddAlign(float at, float low, float high, float centre) {
        Consider(at - low, at);
        Consider(at - high, at);
        Consider(at - centre, at);
    }
    bool Snapped() const { return line && distance < HudLayoutEditor::SnapPx; }
};

/// Both axes of the snapping of an element whose edges are `low` and `high` and whose face is centred on `centre`.
struct SnapLines {
    Vec2 low;
    Vec2 high;
    Vec2 centre;
    SnapAxis x;
    SnapAxis y;

    /// Aligns the element with the edges and the middle of something else.
    void AlignTo(Vec2 min, Vec2 max, Vec2 middle) {
        for (const float line : {min.x, max.x, middle.x}) x.AddAlign(line, low.x, high.x, centre.x);
        for (const float line : {min.y, max.y, middle.y}) y.AddAlign(line, low.y, high.y, centre.y);
    }
};

}  // namespace

void HudLayoutEditor::TrySnap(HudCustomizable& element) {
    UiRect* rect = element.Rect();
    if (!rect) return;
    // Edges are those of all that the element shows, so that a caption under a button comes to rest beside the
    // element below rather than under it; centres are those of the faces.
    const Rect box = ScreenAabb(element);
    SnapLines lines{.low = box.Min(), .high = box.Max(), .centre = rect->ScreenArea().Center()};
    const Vec2 screen = Screen::Size();
    lines.AlignTo(Vec2(0), screen, screen / 2.0f);
    for (const Card& card : _cards) {
        if (!card.Element || card.Element == &element || !card.Element->Rect()) continue;
        const Rect other = ScreenAabb(*card.Element);
        lines.AlignTo(other.Min(), other.Max(), card.Element->Rect()->ScreenArea().Center());
    }
    // So that an element comes to rest beside the frame of the quick slots or a stick, not on its edge.
    for (const auto& [part, area] : KeptClearOf(element)) lines.AlignTo(area.Min(), area.Max(), area.Center());
    const SnapAxis& x = lines.x;
    const SnapAxis& y = lines.y;
    const bool snapX = x.Snapped() && !element.lockX;
    const bool snapY = y.Snapped() && !element.lockY;
    if (snapX || snapY) ApplyScreenDelta(element, {snapX ? x.delta : 0, snapY ? y.delta : 0});
    ShowGuides(snapX ? x.line : std::nullopt, snapY ? y.line : std::nullopt);
}

void HudLayoutEditor::ApplyScreenDelta(HudCustomizable& element, Vec2 delta) {
    if (IsNearlyZero(delta)) return;
    UiRect* rect = element.Rect();
    UiRect* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent) return;
    const Vec2 at = rect->ScreenArea().Center();
    const Vec2 moved = parent->ScreenToLocal(at + delta) - parent->ScreenToLocal(at);
    rect->SetAnchoredPosition(rect->AnchoredPosition() + moved);
}

void HudLayoutEditor::ClampToScreen(HudCustomizable& element) {
    if (!element.Rect()) return;
    const Rect box = ScreenAabb(element);
    const Vec2 screen = Screen::Size();
    Vec2 correction;
    for (const Axis axis : {kAxisX, kAxisY}) {
        const float min = box.Min()[axis];
        const float size = box.Size()[axis];
        const float wanted =
            size >= screen[axis] ? (screen[axis] - size) / 2 : std::clamp(min, 0.0f, screen[axis] - size);
        correction[axis] = wanted - min;
    }
    if (std::abs(correction.x) < 0.01f && std::abs(correction.y) < 0.01f) return;
    ApplyScreenDelta(element, correction);
}

void HudLayoutEditor::ShowGuides(std::optional<float> x, std::optional<float> y) {
    if (!_guideV || !_guideH || !_cardsRect) return;
    const Vec2 centre = _cardsRect->Area().Center();
    _guideV->Owner().SetActive(x.has_value());
    if (x) _guideV->SetAnchoredPosition({_cardsRect->ScreenToLocal({*x, 0}).x - centre.x, 0});
    _guideH->Owner().SetActive(y.has_value());
    if (y) _guideH->SetAnchoredPosition({0, _cardsRect->ScreenToLocal({0, *y}).y - centre.y});
}

void HudLayoutEditor::HideGuides() {
    ShowGuides(std::nullopt, std::nullopt);
}

Rect HudLayoutEditor::ScreenAabb(const HudCustomizable& element) {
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
    const Rect area = ScreenAabb(element).Expanded(-kTouching);
    if (area.IsEmpty()) return under;
    const auto consider = [&](const Object& other, const Rect& otherArea) {
        if (std::ranges::find(under, &other) == under.end() && otherArea.Overlaps(area)) under.push_back(&other);
    };
    for (const Card& card : _cards) {
        const HudCustomizable* other = card.Element.Get();
        if (other && other != &element && !IsHiddenInEditor(*other)) consider(other->Owner(), ScreenAabb(*other));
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

}  // namespace cinder
