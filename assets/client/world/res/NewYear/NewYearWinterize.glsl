// Winter colours for a location's decoration: cold, pale, and with snow settling on the upper side of foliage.
#pragma lit
uniform float _Foliage;

const vec3 kLuma = vec3(0.299, 0.587, 0.114);
const vec3 kSnow = vec3(0.9, 0.95, 1.0);

vec4 Shade() {
    vec4 texel = MainTexture(vUv) * vColor;
    float light = dot(texel.rgb, kLuma);
    vec3 cold = mix(texel.rgb, vec3(light) * vec3(0.86, 0.93, 1.08), 0.55);
    // Lit tops of leaves and needles hold snow.
    float settled = _Foliage * smoothstep(0.32, 0.62, light);
    return vec4(mix(cold, kSnow, settled * 0.75), texel.a);
}
