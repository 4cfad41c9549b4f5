// The winter locations' snow: kind 0 the continuous cover, 1 a trodden trail (x across it from -1 to 1, y the
// distance to its nearer end, 10 on a loop), 2 the festival tree's garland bulbs in their vertex colours.
#pragma lit
#pragma default _Kind 0
uniform float _Kind;

float Hash(vec2 p) {
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}

vec4 Shade() {
    if (_Kind > 1.5) return vec4(vColor.rgb * 1.4, vColor.a);
    vec2 cell = floor(vWorld.xy * 8.0);
    float grain = Hash(cell);
    if (_Kind > 0.5) {
        float across = abs(vUv.x);
        float edge = 1.0 - smoothstep(0.55, 1.0, across);
        float ends = clamp(vUv.y / 1.5, 0.0, 1.0);
        vec3 trodden = vec3(0.7, 0.76, 0.84) + 0.05 * grain;
        return vec4(trodden, 0.85 * edge * ends);
    }
    vec3 snow = vec3(0.88, 0.93, 0.98) + 0.04 * (grain - 0.5);
    return vec4(snow, 1.0);
}
