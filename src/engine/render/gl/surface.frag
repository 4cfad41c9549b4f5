// The frame around every shader's own source, which is appended. Textures and targets hold premultiplied alpha,
// so that filtering leaves no dark fringes; `Shade` sees straight alpha only.

precision highp float;

in vec4 vColor;
in vec2 vUv;

uniform sampler2D _MainTex;
uniform vec2 uMainTextureSize;
uniform sampler2D uLightMap;
uniform vec2 uTargetSize;

out vec4 outColor;

// Bilinear filtering, squeezed into the one screen pixel that lies across each seam between texels.
vec4 PixelArtTexel(sampler2D page, vec2 size, vec2 uv) {
    vec2 texel = uv * size;
    vec2 seam = floor(texel + 0.5);
    vec2 pixel = clamp(fwidth(texel), 0.0001, 1.0);
    return texture(page, (seam + clamp((texel - seam) / pixel, -0.5, 0.5)) / size);
}

#ifdef SECOND_PAGE
in float vPage;
uniform sampler2D uSecondPage;
uniform vec2 uSecondPageSize;
#endif

vec4 StoredTexel(vec2 uv) {
#if defined(PIXEL_ART_FILTER)
    vec4 stored = PixelArtTexel(_MainTex, uMainTextureSize, uv);
#else
    vec4 stored = texture(_MainTex, uv);
#endif
#ifdef SECOND_PAGE
    // Both are read on every pixel, outside any branch, so that the filter's derivatives are sound everywhere.
    vec4 second = PixelArtTexel(uSecondPage, uSecondPageSize, uv);
    stored = vPage > 0.5 ? second : stored;
#endif
    return stored;
}

#ifdef HAS_SHADE_FUNCTION
in vec2 vUv2;
in vec2 vWorld;
// `Encoded(uAmbient)`, found once a vertex.
flat in vec3 vAmbient;
uniform vec3 uAmbient;
uniform float uTime;

vec4 Straight(vec4 color) { return vec4(color.rgb / max(color.a, 0.0001), color.a); }
vec4 Sample(sampler2D picture, vec2 uv) { return Straight(texture(picture, uv)); }
#ifdef MAIN_TEXTURE_HOLDS_DATA
vec4 MainTexture(vec2 uv) { return StoredTexel(uv); }
#else
vec4 MainTexture(vec2 uv) { return Straight(StoredTexel(uv)); }
#endif

vec4 Shade();
#endif

// Light adds up and dims in linear terms, while colours are stored gamma-encoded: so a tenth of the light leaves about a
// third of the stored value, not a tenth. The power splits over a product, so ambient and map are encoded apart.
vec3 Encoded(vec3 light) { return pow(light, vec3(1.0 / 2.2)); }

void main() {
#ifdef HAS_SHADE_FUNCTION
    vec4 color = clamp(Shade(), 0.0, 1.0);
    color.rgb *= vAmbient * color.a;
#else
    vec4 color = StoredTexel(vUv) * vColor;
#endif
#ifdef LIGHT_MAP
    color.rgb *= Encoded(texture(uLightMap, gl_FragCoord.xy / uTargetSize).rgb);
#endif
#ifdef MASK
    if (StoredTexel(vUv).a < 0.2) discard;
#endif
    outColor = color;
}
