/*
 * Works out each late frame where a part stands, from the panels above it, the parts enabled
 * before it and the ones it must stand beside. Each part recomputes the places of its forerunners
 * instead of reading where they are, and moves only itself. Its own place is remembered from the
 * first time it is needed, because afterwards the anchored position may already hold a shift.
 */
#include "client/shell/hud/stays_below.h"

#include <algorithm>

#include "base/rect.h"
#include "engine/scene/enabled_list.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"

namespace cinder {
namespace {

/// The canvas of the whole screen that it is drawn on, through the canvases of the layers between.
const Canvas* CanvasOf(const Object& object) {
    const auto* rect = object.Get<UiRect>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    return canvas ? &canvas->Root() : nullptr;
}

}  // namespace

void StaysBelow::Describe(TypeBuilder<StaysBelow>& type) {
    type.Field("panels", &StaysBelow::panels);
    type.Field("line", &StaysBelow::line);
    type.Field("gap", &StaysBelow::gap);
    type.Field("clear", &StaysBelow::clear);
}

void StaysBelow::OnEnable() {
    EnabledList<StaysBelow>::Join(*this);
}

void StaysBelow::OnDisable() {
    EnabledList<StaysBelow>::Leave(*this);
}

std::optional<float> StaysBelow::OwnPlace() {
    auto* rect = Owner().Get<UiRect>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return std::nullopt;
    // Taken once, before the first shift. Anchored y falls going down, so a position of -40 is a
    // top of 40.
    if (!_ownTop) _ownTop = -rect->AnchoredPosition().y;
    float reaches = 0;
    const Rect screen = canvas->Owner().Require<UiRect>().ScreenArea();
    for (const Ref<Object>& above : panels) {
        const auto* aboveRect = above && above->IsActive() ? above->Get<UiRect>() : nullptr;
        if (!aboveRect || aboveRect->Height() <= 0) continue;
        // Screen distance is divided by the scale to give canvas units, and the lowest panel wins.
        reaches = std::max(reaches, (screen.Top() - aboveRect->ScreenArea().y) / canvas->ScaleFactor() + gap);
    }
    // With a line of 40 and a reach of 108, a part at 40 moves to 108 and one at 90 to 158, so
    // their spacing holds. A reach above the line moves nothing.
    return *_ownTop + std::max(0.0f, reaches - (line < 0 ? *_ownTop : line));
}

float StaysBelow::Reach(float top) const {
    const auto& rect = Owner().Require<UiRect>();
    return top + rect.ScreenArea().height / rect.GetCanvas()->ScaleFactor();
}

void StaysBelow::OnLateFrame() {
    const Canvas* canvas = CanvasOf(Owner());
    // Those shown before it on its canvas, at the places they take this frame, so that none lags behind another.
    float below = 0;
    std::optional<float> top;
    for (StaysBelow* other : EnabledList<StaysBelow>::All()) {
        if (other != this && CanvasOf(other->Owner()) != canvas) continue;
        std::optional<float> place = other->OwnPlace();
        if (!place) continue;
        place = std::max(*place, below);
        if (other == this) {
            top = place;
            break;
        }
        // A part with nothing shown, as a stack without cards, takes no room.
        const float reach = other->Reach(*place);
        // A part at 40 that is 60 high reaches 100, so with a gap of 8 the next may not start
        // above 108.
        if (reach > *place) below = std::max(below, reach + gap);
    }
    if (!top) return;
    auto& rect = Owner().Require<UiRect>();
    const Vec2 position = rect.AnchoredPosition();
    if (!_ownX) _ownX = position.x;
    const float x = *_ownX + Aside(*top, position);
    if (position.y != -*top || position.x != x) rect.SetAnchoredPosition({x, -*top});
}

float StaysBelow::Aside(float top, Vec2 position) const {
    const auto& rect = Owner().Require<UiRect>();
    const float scale = rect.GetCanvas()->ScaleFactor();
    // Where it would be at its own place across the screen with its top at `top`.
    Rect area = rect.ScreenArea();
    area.x += (*_ownX - position.x) * scale;
    // Screen y grows upwards: moving from a position of -40 to a top of 108 lowers the area by 68
    // units.
    area.y -= (top + position.y) * scale;
    if (area.height <= 0) return 0;
    for (const Ref<Object>& part : clear) {
        const auto* partRect = part && part->IsActive() ? part->Get<UiRect>() : nullptr;
        if (!partRect || partRect->Height() <= 0) continue;
        const Rect keep = partRect->ScreenArea();
        if (!keep.Overlaps(area)) continue;
        const float right = keep.Right() + gap * scale - area.x;
        const float left = keep.x - gap * scale - area.Right();
        const bool toTheRight = area.x + area.width / 2 >= keep.x + keep.width / 2;
        // With a gap of 8 at scale 1, a part spanning 150 to 250 over one spanning 100 to 200 has
        // its centre to the right, so it moves by 208 - 150 = 58.
        return (toTheRight ? right : left) / scale;
    }
    return 0;
}

}  // namespace cinder
