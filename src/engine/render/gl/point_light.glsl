// One point light on the light map. vUv runs from -1 to 1 across it; vUv2.x is its inner radius on that scale.
#pragma blend additive

vec4 Shade() {
    return vec4(vColor.rgb, 1.0 - smoothstep(vUv2.x, 1.0, length(vUv)));
}
