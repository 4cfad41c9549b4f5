/*
 * Rescales a sheet each late frame from its authored scale and the room its parent offers around
 * the pivot. Displays that are not small landscape ones get the authored scale itself.
 */
#include "client/shell/kit/fitting/journal_viewport_scale.h"

#include "engine/platform/platform.h"
#include "engine/render/screen.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas.h"

namespace cinder {
namespace {

constexpr int kSmallDisplayHeight = 540;
constexpr float kMinFactor = 0.01f;
constexpr float kMaxFactor = 1.5f;
constexpr float kSmallestCanvasScale = 0.01f;

bool IsSmallLandscape() {
    return Screen::Width() >= Screen::Height() &&
           (Service<Platform>().isMobile || Screen::Height() <= kSmallDisplayHeight);
}

}  // namespace

void JournalViewportScale::Describe(TypeBuilder<JournalViewportScale>& type) {
    type.Base<UiComponent>();
    type.Field("edgeMargin", &JournalViewportScale::_edgeMargin);
}

void JournalViewportScale::OnEnable() {
    // Taken before the first fit, and written back on disabling, so that enabling again does not
    // start from a fitted scale.
    _authoredScale = Owner().LocalScale();
    Fit();
}

void JournalViewportScale::Fit() {
    const Canvas* canvas = GetRect().GetCanvas();
    const UiRect* area = GetRect().ParentRect();
    if (!canvas || !area) return;

    const float factor = IsSmallLandscape() ? Factor(*area, canvas->ScaleFactor()) : 1;
    const Vec3 scale(Vec2(_authoredScale) * factor, _authoredScale.z);
    if (scale != Owner().LocalScale()) Owner().SetLocalScale(scale);
}

float JournalViewportScale::Factor(const UiRect& area, float canvasScale) const {
    const Rect& sheet = GetRect().Area();
    if (sheet.IsEmpty() || _authoredScale.x <= 0 || _authoredScale.y <= 0) return 1;

    // On each side, the room from the pivot to the margin against the sheet's reach.
    const Rect room = area.Area().Expanded(-_edgeMargin / std::max(canvasScale, kSmallestCanvasScale));
    const Vec3 pivot = Owner().LocalPosition();
    float factor = kInfinity;
    for (const Axis axis : {kAxisX, kAxisY}) {
        // The sheet's edges are measured from its pivot. With an edge at -300, scale 1 and 240
        // units of room on that side, the factor is at most 240 / 300 = 0.8. The tightest side
        // wins, and an edge that does not reach past the pivot sets no limit.
        const float lowReach = -sheet.Min()[axis] * _authoredScale[axis];
        const float highReach = sheet.Max()[axis] * _authoredScale[axis];
        if (lowReach > 0) factor = std::min(factor, (pivot[axis] - room.Min()[axis]) / lowReach);
        if (highReach > 0) factor = std::min(factor, (room.Max()[axis] - pivot[axis]) / highReach);
    }
    // Also keeps the scale positive when the pivot lies outside the room and a quotient is
    // negative.
    return Clamp(factor, kMinFactor, kMaxFactor);
}

}  // namespace cinder
