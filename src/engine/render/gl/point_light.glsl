// One point light on the light map. vUv runs from -1 to 1 across it; vUv2.x is its inner radius on that scale.
// The smooth fall-off is squared, as light thins with distance: a lamp lights a bright pool around it that fades well
// before the edge of its reach, instead of a faint wash as wide as the reach.
#pragma blend additive

vec4 Shade() {
    float reach = 1.0 - smoothstep(vUv2.x, 1.0, length(vUv));
    return vec4(vColor.rgb, reach * reach);
}
