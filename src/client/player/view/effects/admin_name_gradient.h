#pragma once

#include <vector>

#include "base/color.h"
#include "engine/render/vertex.h"
#include "engine/ui/graphics/vertex_modifier.h"

namespace cinder {

class Label;

/// Sweeps a red-to-gold gradient across the glyphs of an administrator's name that have the text's own colour.
class AdminNameGradient final : public VertexModifier {
public:
    static constexpr Color ColorA{1.0f, 0.12f, 0.12f, 1.0f};
    static constexpr Color ColorB{1.0f, 0.78f, 0.1f, 1.0f};
    /// Turns of the sweep a second, in unscaled time.
    static constexpr float SweepSpeed = 0.35f;

    /// Switches the effect of a text on or off, adding it only to switch it on.
    static void Apply(Label* text, bool on);
    /// Alpha aside.
    static bool SameRgb(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

    void ModifyMesh(UiMesh& mesh) override;
    float Phase() const { return _phase; }
    void SetPhase(float phase) { _phase = phase; }

private:
    void OnFrame() override;

    std::vector<Vertex> _verts;
    float _phase = 0;
};

}  // namespace cinder
