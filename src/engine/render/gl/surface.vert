// Shared by all shaders. Positions arrive in pixels of the target, with the depth in clip space.

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aUv2;

uniform vec2 uTargetSize;

out vec4 vColor;
out vec2 vUv;
#ifdef SECOND_PAGE
out float vPage;
#endif

uniform vec3 uAmbient;
#ifdef HAS_SHADE_FUNCTION
uniform mat3x2 uPixelToWorld;
out vec2 vUv2;
out vec2 vWorld;
// Found here rather than on each pixel, where its power cost a software renderer a third more than the rest of a
// plain picture's pixel.
flat out vec3 vAmbient;
#else
uniform vec4 _Color;
#endif

void main() {
    gl_Position = vec4(aPosition.xy / uTargetSize * 2.0 - 1.0, aPosition.z, 1.0);
    vUv = aUv;
#ifdef SECOND_PAGE
    vPage = aUv2.x;
#endif
#ifdef HAS_SHADE_FUNCTION
    vColor = aColor;
    vUv2 = aUv2;
    vWorld = uPixelToWorld * vec3(aPosition.xy, 1.0);
    vAmbient = pow(uAmbient, vec3(1.0 / 2.2));
#else
    // Whatever can be done once a vertex is done here: pixels are what costs.
    vec4 color = aColor * _Color;
    // Light dims linear values; the colour is gamma-encoded (see the fragment shader).
    vColor = vec4(color.rgb * pow(uAmbient, vec3(1.0 / 2.2)) * color.a, color.a);
#endif
}
