// The ranges of a group of turrets as one area: a faint fill inside any circle and a thin rim where the union ends,
// so that overlaps never grow darker.
uniform vec4 _Color;
uniform float _Count;
uniform vec4 _Circles[64];

const float kRim = 0.06;
const float kFill = 55.0 / 255.0;

vec4 Shade() {
    float inside = 1e9;
    int count = int(_Count + 0.5);
    for (int i = 0; i < 64; ++i) {
        if (i >= count) break;
        vec4 c = _Circles[i];
        inside = min(inside, distance(vWorld.xy, c.xy) - c.z);
    }
    if (inside > 0.0) return vec4(0.0);
    float alpha = inside > -kRim ? 1.0 : kFill;
    return vec4(_Color.rgb, _Color.a * alpha);
}
