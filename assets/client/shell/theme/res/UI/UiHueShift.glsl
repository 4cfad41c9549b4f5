// Draws a skinned image in the theme's colours, under the player's hue shift.
#pragma default _UiSat 1
#pragma default _UiVal 1
uniform float _UiHue;
uniform float _UiSat;
uniform float _UiVal;
uniform float _UiSelected;
uniform float _UiSelectionLighten;
uniform float _UiStyleEnabled;
uniform vec4 _UiStyleWindow;
uniform vec4 _UiStyleBorder;
uniform vec4 _UiStyleSelected;

// The colours in which whole frames are painted.
const vec3 kPaintedWindow = vec3(34.0, 46.0, 53.0) / 255.0;
const vec3 kPaintedBorder = vec3(83.0, 111.0, 124.0) / 255.0;
const float kSameColor = 0.01;
const float kLightening = 0.18;

float Brightest(vec3 color) { return max(color.r, max(color.g, color.b)); }

vec3 Shifted(vec3 color) {
    float value = Brightest(color);
    float chroma = value - min(color.r, min(color.g, color.b));
    vec3 slope = (color.gbr - color.brg) / max(chroma, 0.00001);
    float sextant = value == color.r ? slope.x : value == color.g ? 2.0 + slope.y : 4.0 + slope.z;

    float hue = sextant / 6.0 + _UiHue;
    float saturation = min(_UiSat * chroma / max(value, 0.00001), 1.0);
    vec3 pure = clamp(abs(fract(hue + vec3(0.0, 2.0, 1.0) / 3.0) * 6.0 - 3.0) - 1.0, 0.0, 1.0);
    return min(value * _UiVal, 1.0) * mix(vec3(1.0), pure, saturation);
}

vec3 Themed(vec3 texel) {
    if (_UiStyleEnabled < 0.5) return texel;
    if (distance(texel, kPaintedWindow) < kSameColor) return _UiStyleWindow.rgb;
    return distance(texel, kPaintedBorder) < kSameColor ? _UiStyleBorder.rgb : texel;
}

vec4 Shade() {
    vec4 texel = MainTexture(vUv);
    // A journal frame in another role lends only its shading, with its fill as the unit.
    bool isTintedFrame = vUv2.x > 0.5;
    vec3 color = isTintedFrame ? vec3(Brightest(texel.rgb) / Brightest(kPaintedWindow)) : Themed(texel.rgb);

    color = Shifted(min(color * vColor.rgb * mix(vec3(1.0), _UiStyleSelected.rgb, _UiSelected), 1.0));
    return vec4(mix(color, vec3(1.0), kLightening * _UiSelected * _UiSelectionLighten), texel.a * vColor.a);
}
