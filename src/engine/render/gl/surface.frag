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
vec4 PixelArtTexel(sampler2D picture, vec2 uv, vec2 size) {
    vec2 texel = uv * size;
    vec2 seam = floor(texel + 0.5);
    vec2 pixel = clamp(fwidth(texel), 0.0001, 1.0);
    return texture(picture, (seam + clamp((texel - seam) / pixel, -0.5, 0.5)) / size);
}

#if TEXTURES > 1
// Each vertex names the texture that it samples; each texture is filtered as pixel art or as it is.
flat in int vTexture;
uniform sampler2D uTexture1;
#if TEXTURES > 2
uniform sampler2D uTexture2;
#endif
#if TEXTURES > 3
uniform sampler2D uTexture3;
#endif
uniform vec2 uTextureSizes[TEXTURES];
uniform bool uPixelArtTextures[TEXTURES];

vec4 TexelOf(sampler2D picture, int index, vec2 uv) {
    return uPixelArtTextures[index] ? PixelArtTexel(picture, uv, uTextureSizes[index]) : texture(picture, uv);
}

vec4 StoredTexel(vec2 uv) {
#if TEXTURES > 3
    if (vTexture == 3) return TexelOf(uTexture3, 3, uv);
#endif
#if TEXTURES > 2
    if (vTexture == 2) return TexelOf(uTexture2, 2, uv);
#endif
    if (vTexture == 1) return TexelOf(uTexture1, 1, uv);
    return TexelOf(_MainTex, 0, uv);
}
#else
vec4 StoredTexel(vec2 uv) {
#if defined(PIXEL_ART_FILTER)
    return PixelArtTexel(_MainTex, uv, uMainTextureSize);
#else
    return texture(_MainTex, uv);
#endif
}
#endif

#ifdef HAS_SHADE_FUNCTION
in vec2 vUv2;
in vec2 vWorld;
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
    color.rgb *= Encoded(uAmbient) * color.a;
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
