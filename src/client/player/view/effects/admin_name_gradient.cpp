/*
 * Recolours a label's vertices with a wave that moves in unscaled time. Apply attaches the
 * modifier and switches it; while it is enabled, every frame advances the phase and invalidates
 * the mesh, and ModifyMesh then computes the colours from that phase.
 */
#include "client/player/view/effects/admin_name_gradient.h"

#include <algorithm>

#include "base/math.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_mesh.h"

namespace cinder {

void AdminNameGradient::Apply(Label* text, bool on) {
    if (!text) return;
    auto* effect = text->Owner().Get<AdminNameGradient>();
    if (!effect) {
        if (!on) return;
        effect = &text->Owner().Add<AdminNameGradient>();
        // Starts disabled, so the comparison below finds a difference and the first switch-on also
        // invalidates the mesh.
        effect->SetEnabled(false);
    }
    if (effect->IsEnabled() == on) return;
    effect->SetEnabled(on);
    effect->InvalidateMesh();
}

void AdminNameGradient::OnFrame() {
    _phase += Time::UnscaledDelta() * SweepSpeed;
    InvalidateMesh();
}

void AdminNameGradient::ModifyMesh(UiMesh& mesh) {
    const Graphic* text = GetGraphic();
    if (!IsActiveAndEnabled() || !text || mesh.vertices.empty()) return;
    _verts.assign(mesh.vertices.begin(), mesh.vertices.end());
    const Color32 own = text->GetColor().ToBytes();
    float smallest = kInfinity;
    float largest = -kInfinity;
    for (const Vertex& vertex : _verts) {
        if (!SameRgb(vertex.color, own)) continue;
        smallest = std::min(smallest, vertex.position.x);
        largest = std::max(largest, vertex.position.x);
    }
    // Equal bounds would divide by zero below; with no matching vertex the infinities end here
    // too.
    if (smallest >= largest) return;
    const float p = Clamp01(Repeat(_phase, 1));
    for (Vertex& vertex : _verts) {
        if (!SameRgb(vertex.color, own)) continue;
        const float f = Clamp01((vertex.position.x - smallest) / (largest - smallest));
        // Folds the cycle so both ends meet in ColorA: p 0.4 and f 0.6 give 0.7, folded to 0.3, so
        // t is 0.6.
        float g = Clamp01(Repeat(p + 0.5f * f, 1));
        if (g >= 0.5f) g = 1 - g;
        const float t = Clamp01(2 * g);
        Color color = Lerp(ColorA, ColorB, t);
        color.a = vertex.color.a / 255.0f;
        vertex.color = color.ToBytes();
    }
    mesh.vertices.assign(_verts.begin(), _verts.end());
}

}  // namespace cinder
