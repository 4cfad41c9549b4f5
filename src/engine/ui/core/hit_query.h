#pragma once

#include <vector>

#include "base/math.h"

namespace cinder {

class Camera;
class Graphic;

/// A graphic under a point of the screen. The pointers are good until the end of the frame.
struct UiHit {
    Graphic* graphic = nullptr;
    Camera* camera = nullptr;  ///< None on an overlay.
};

/// Replaces `hits` by the hit targets under the point, front first. Pending layout is done first; nothing need have
/// been drawn. Transparent graphics count; masked ones, and those in a group that lets pointers through, do not.
void FindUiHits(Vec2 screenPoint, std::vector<UiHit>& hits);
std::vector<UiHit> FindUiHits(Vec2 screenPoint);

/// Notes where a hit target stood on the screen as it leaves it, switched off or destroyed, so that a pointer that
/// lands there a moment later can still be told that something was in the way.
void NoteHitTargetLeaving(const Graphic& graphic);
/// Whether a hit target that left the screen after `since`, on the unscaled clock, stood over the point.
bool HitTargetLeftFrom(Vec2 screenPoint, double since);

}  // namespace cinder
