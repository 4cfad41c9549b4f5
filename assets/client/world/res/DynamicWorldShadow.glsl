// A sprite's silhouette in the shadow's colour: its texture gives only the shape.
vec4 Shade() {
    return vec4(vColor.rgb, MainTexture(vUv).a * vColor.a);
}
