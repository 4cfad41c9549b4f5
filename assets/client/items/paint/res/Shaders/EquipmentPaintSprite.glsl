// Paints a worn item in the world, under the lights: its shading is kept, its colours give way to the paint.
#pragma lit
uniform vec4 _PaintColor;

const vec3 kLuma = vec3(0.299, 0.587, 0.114);
const float kCoverage = 0.8;

vec4 Shade() {
    vec4 texel = MainTexture(vUv) * vColor;
    float light = dot(texel.rgb, kLuma);
    vec3 painted = _PaintColor.rgb * (0.35 + 1.1 * light);
    painted = mix(painted, vec3(1.0), smoothstep(0.82, 1.0, light) * 0.6);
    return vec4(mix(texel.rgb, min(painted, vec3(1.0)), kCoverage), texel.a);
}
