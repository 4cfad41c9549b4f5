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

}  // namespace cinder
