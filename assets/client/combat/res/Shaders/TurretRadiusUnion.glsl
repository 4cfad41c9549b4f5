// The ranges of a group of turrets as one area: a fill inside any circle that grows stronger towards the edge, and a
// rim where the union ends, so that overlaps never grow darker. By day, over sunlit ground, a fill as faint as a
// shadow and a hairline rim were lost.
uniform vec4 _Color;
uniform float _Count;
uniform vec4 _Circles[64];

const float kRim = 0.12;
const float kBand = 0.9;
const float kCentre = 0.35;
const float kEdge = 0.8;
const float kRimStrength = 2.0;

vec4 Shade() {
    float inside = 1e9;
    int count = int(_Count + 0.5);
    for (int i = 0; i < 64; ++i) {
        if (i >= count) break;
        vec4 c = _Circles[i];
        inside = min(inside, distance(vWorld.xy, c.xy) - c.z);
    }
    if (inside > 0.0) return vec4(0.0);
    if (inside > -kRim) return vec4(_Color.rgb, min(1.0, _Color.a * kRimStrength));
    float towardsEdge = clamp(1.0 + (inside + kRim) / kBand, 0.0, 1.0);
    return vec4(_Color.rgb, _Color.a * mix(kCentre, kEdge, towardsEdge * towardsEdge));
}
