/*
 * Holds the shader text of three programs: flat quads, lit meshes and the sky. Each vertex stage
 * passes values on to its fragment stage through matching `out` and `in` names, while the
 * attribute locations and uniform names are what C++ code binds to, so both sides must change
 * together. `#version` has to open each string, ahead of even a newline. The mesh model matrix
 * arrives as four columns in locations 3 to 6. The sky reads no attributes: vertex indices 0, 1, 2
 * give clip corners (-1,-1), (3,-1), (-1,3), which cover the screen at far depth.
 */
#include "render/shader_sources.h"

namespace ShaderSources {

// Sprites, billboards, line ribbons, interface images and text share one program and (through the texture
// cache's pages) mostly one texture, so few things split a batch. Mode 0 samples a colour texture; 1 and 2
// read a distance-field glyph (2 adds a dark outline so labels stay readable over any background).
const char* const QuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// The texture read and fwidth come before the first branch because derivatives are undefined in
// control flow that differs between pixels. `edge` follows how fast the distance changes per
// pixel, so glyph borders stay about equally soft at any size; its 0.004 floor keeps the two
// smoothstep limits apart on flat texels. In mode 2 with distance 0.4 and edge 0.05, fill is 0 (it
// starts at 0.45) and outline is 1 (full from 0.31), giving the text colour times 0.18 at 0.85 of
// its alpha.
const char* const QuadFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in float vMode;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    float edge = max(fwidth(texel.r) * 0.75, 0.004);
    if (vMode < 0.5) {
        fragColor = texel * vColor;
        if (fragColor.a < 0.004) discard;
        return;
    }
    float distance = texel.r;
    float fill = smoothstep(0.5 - edge, 0.5 + edge, distance);
    if (vMode < 1.5) {
        fragColor = vec4(vColor.rgb, vColor.a * fill);
    } else {
        float outline = smoothstep(0.26 - edge, 0.26 + edge, distance);
        vec3 dark = vColor.rgb * 0.18;
        fragColor = vec4(mix(dark, vColor.rgb, fill), vColor.a * max(fill, outline * 0.85));
    }
    if (fragColor.a < 0.004) discard;
}
)";

// Lit meshes, one instanced draw per mesh and material: per-vertex colour times the material colour, a sun,
// sky-and-ground ambient, a soft rim, then the material's emission on top (the body flash).
const char* const MeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aEmission;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec4 vEmission;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Scales are uniform or close to it in this game, so the model matrix turns normals well enough.
    vNormal = mat3(model) * aNormal;
    vWorld = world.xyz;
    vColor = aColor * aTint;
    vEmission = aEmission;
    gl_Position = uViewProjection * world;
}
)";

// `uSunDirection` is the way the light travels, hence the minus signs, whereas the sky shader's
// uniform of that name points towards the sun. It must have unit length, as it is not normalised
// here; the normal is, because interpolation shortens it. Ambient is all sky colour at normal.y 1,
// an even mix at 0 and all ground colour at -1. Rim grows from 0 on a face seen head-on to 0.15 at
// a grazing angle. The highlight is a 24th power: facing 0.9 leaves about 0.08, times 0.12, so it
// stays tight.
const char* const MeshFragment = R"(#version 300 es
precision mediump float;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec4 vEmission;
out vec4 fragColor;
void main() {
    vec3 normal = normalize(vNormal);
    vec3 toCamera = normalize(uCameraPosition - vWorld);
    float sun = max(dot(normal, -uSunDirection), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5);
    // Powers by multiplication: cheaper than pow() everywhere, and far cheaper on software rasterisers.
    float edge = 1.0 - max(dot(normal, toCamera), 0.0);
    float rim = edge * edge * edge * 0.15;
    vec3 halfway = normalize(toCamera - uSunDirection);
    float facing = max(dot(normal, halfway), 0.0);
    float facing2 = facing * facing;
    float facing8 = facing2 * facing2 * facing2 * facing2;
    float shine = facing8 * facing8 * facing8 * 0.12;
    vec3 lit = vColor.rgb * (ambient + uSunColor * sun + rim) + vec3(shine);
    // Emission alpha says how much of the lighting applies (0: unlit); its colour always adds.
    fragColor = vec4(mix(vColor.rgb, lit, vEmission.a) + vEmission.rgb, vColor.a);
}
)";

// The sky: a triangle over the whole screen; each pixel looks up its view direction and turns it about the
// vertical axis by the sky's rotation, so sun, clouds and stars wheel while the gradient stays put.
const char* const SkyVertex = R"(#version 300 es
out vec2 vClip;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vClip = corner * 2.0 - 1.0;
    gl_Position = vec4(vClip, 1.0, 1.0);
}
)";

// Subtracting the near point from the far point of a pixel gives its view ray without needing the
// camera position. The gradient uses the unturned height, which a turn about y would not change
// anyway. `toSun` is a cosine: with `uSunSize` 0.004 the disc begins at 0.996 and is full at
// 0.9976. Stars light whole cells of the direction grid; `uStars` 0.5 puts the threshold at 0.99,
// about one cell in a hundred. Cloud octaves weigh 0.875 together, so the division restores 0..1,
// and `uClouds` 0.35 starts cover at noise 0.65 and completes it at 0.9.
const char* const SkyFragment = R"(#version 300 es
precision highp float;
uniform mat4 uInverseViewProjection;
uniform float uRotation;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunColor;
uniform vec3 uSunDirection;
uniform float uSunSize;
uniform float uClouds;
uniform vec3 uCloudColor;
uniform float uStars;
in vec2 vClip;
out vec4 fragColor;

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float Noise(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}
float Clouds(vec3 d) {
    vec3 p = d * 3.0;
    float value = 0.5 * Noise(p) + 0.25 * Noise(p * 2.03) + 0.125 * Noise(p * 4.01);
    return value / 0.875;
}
void main() {
    vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(vClip, -1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - near.xyz / near.w);
    float angle = radians(uRotation);
    float c = cos(angle);
    float s = sin(angle);
    vec3 turned = vec3(c * direction.x - s * direction.z, direction.y, s * direction.x + c * direction.z);

    float height = direction.y;
    float rise = smoothstep(0.0, 0.75, height);
    vec3 color = height > 0.0 ? mix(uHorizon, uTop, sqrt(rise))
                              : mix(uHorizon, uBottom, smoothstep(0.0, 0.25, -height));

    vec3 sunDirection = normalize(uSunDirection);
    float toSun = max(dot(turned, sunDirection), 0.0);
    float toSun2 = toSun * toSun;
    float toSun8 = toSun2 * toSun2 * toSun2 * toSun2;
    color += uSunColor * (toSun8 * 0.35 + smoothstep(1.0 - uSunSize, 1.0 - uSunSize * 0.6, toSun));

    if (uStars > 0.0 && height > 0.0) {
        vec3 cell = floor(turned * 180.0);
        float star = step(1.0 - uStars * 0.02, Hash(cell));
        color += vec3(star * smoothstep(0.0, 0.3, height) * (0.6 + 0.4 * Hash(cell + 7.0)));
    }
    if (uClouds > 0.0 && height > -0.05) {
        float cover = smoothstep(1.0 - uClouds, 1.0 - uClouds + 0.25, Clouds(turned));
        color = mix(color, uCloudColor, cover * 0.85 * smoothstep(-0.05, 0.15, height));
    }
    fragColor = vec4(color, 1.0);
}
)";

}  // namespace ShaderSources
