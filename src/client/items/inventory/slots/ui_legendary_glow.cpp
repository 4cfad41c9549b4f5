/*
 * Colours a graphic's vertices between two fixed colours: each frame advances a phase and asks for
 * a new mesh, and the mesh pass turns that phase and a vertex's place in the rectangle into a
 * blend.
 */
#include "client/items/inventory/slots/ui_legendary_glow.h"

#include "base/math.h"
#include "engine/scene/time.h"
#include "engine/ui/core/ui_rect.h"

namespace cinder {
namespace {

constexpr float kSweepsPerSecond = 0.45f;

}  // namespace

void UILegendaryGlow::OnFrame() {
    _phase += kSweepsPerSecond * Time::UnscaledDelta();
    InvalidateMesh();
}

void UILegendaryGlow::ModifyMesh(UiMesh& mesh) {
    const Rect& area = GetRect().Area();
    if (!IsActiveAndEnabled() || area.IsEmpty()) return;
    for (Vertex& vertex : mesh.vertices) {
        const float u = Clamp01((vertex.position.x - area.x) / area.width);
        const float v = Clamp01((vertex.position.y - area.y) / area.height);
        const float f = Repeat(Repeat(_phase, 1) + (u + v) / 2, 1);
        // Folds the phase into a there-and-back blend. At phase 0 the corner with u and v at 0
        // gives t = 0, the centre has f = 0.5 and t = 1, and the opposite corner is back at t = 0.
        const float t = Clamp01(2 * (f < 0.5f ? f : 1 - f));
        vertex.color = Lerp(_colorA, _colorB, t).ToBytes();
    }
}

}  // namespace cinder
