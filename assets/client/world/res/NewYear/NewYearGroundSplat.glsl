// A ground patch under snow: its colours show only faintly through a pale cover.
#pragma lit

const vec3 kLuma = vec3(0.299, 0.587, 0.114);

vec4 Shade() {
    vec4 texel = MainTexture(vUv) * vColor;
    float light = dot(texel.rgb, kLuma);
    vec3 snow = vec3(0.8, 0.87, 0.95) + 0.12 * light;
    return vec4(mix(texel.rgb, snow, 0.7), texel.a);
}
