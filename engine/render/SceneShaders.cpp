#include "engine/render/SceneShaders.h"

#include <string>

namespace eng::shaders {

// Colour x main texture, lit by one directional light over the ambient
// light, then fogged by distance from the camera. Instance attributes carry
// the object's matrix, colour, texture tiling and lit flag. The light is
// worked out per vertex (diffuse light is exact on flat faces, close on
// round ones); the fog needs the distance per fragment, since a ground plane
// whose corners are all far away is near the camera in its middle, so the
// offset from the camera is interpolated and its length taken per fragment.
// An object small against its distance takes its fog per vertex instead
// (FOG_PER_VERTEX): across it the distance is all but linear, so the
// interpolated fog is as good, and each pixel saves a length and the fog curve.
// TEXTURED, FOG_MODE (0 off, 1 linear, 2 exp, 3 exp2) and FOG_PER_VERTEX are set
// per variant: no branch on uniforms, which a software rasteriser pays per pixel.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iUvTransform;
layout(location = 12) in float iLit;
uniform mat4 uViewProjection;
uniform vec3 uToLight;      // unit vector towards the light
uniform vec3 uLightColor;   // colour x intensity; black without a light
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec4 vColor;            // colour x light
#if TEXTURED
out vec2 vUv;
#endif
#if FOG_MODE != 0 && FOG_PER_VERTEX
out float vFogVisibility;
#elif FOG_MODE != 0
out vec3 vFromCamera;       // world units
#endif
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    // For a rotation times a scale, R S (n / s^2) = R S^-1 n: the inverse transpose.
    mat3 m = mat3(iModel);
    vec3 n = normalize(m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]))));
    vec3 light = uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
    vColor = vec4(iColor.rgb * mix(vec3(1.0), light, iLit), iColor.a);
#if TEXTURED
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
#endif
#if FOG_MODE != 0 && FOG_PER_VERTEX
    vFogVisibility = fogVisibility(length(world.xyz - uCameraPosition));
#elif FOG_MODE != 0
    vFromCamera = world.xyz - uCameraPosition;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
in vec4 vColor;
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#if FOG_MODE != 0
uniform vec3 uFogColor;
#endif
#if FOG_MODE != 0 && FOG_PER_VERTEX
in float vFogVisibility;
#elif FOG_MODE != 0
in vec3 vFromCamera;
#endif
out vec4 outColor;
void main() {
#if TEXTURED
    vec4 c = vColor * texture(uTexture, vUv);
#else
    vec4 c = vColor;
#endif
#if FOG_MODE != 0 && FOG_PER_VERTEX
    c.rgb = mix(uFogColor, c.rgb, vFogVisibility);
#elif FOG_MODE != 0
    c.rgb = mix(uFogColor, c.rgb, fogVisibility(length(vFromCamera)));
#endif
    outColor = c;
}
)";

// Both stages of a variant open with this: the fog curve serves either one.
const char* const kFogCurve = R"(
#if FOG_MODE != 0
uniform vec3 uFog;          // start, end, density
// How much of a surface's own colour shows through the fog at a distance (world units), 0..1.
float fogVisibility(float d) {
#if FOG_MODE == 1
    return clamp((uFog.y - d) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
    return exp(-uFog.z * d);
#else
    float k = uFog.z * d;
    return exp(-k * k);
#endif
}
#endif
)";

std::string meshVariantHeader(bool textured, int fogMode, bool fogPerVertex) {
    return "#version 330 core\n#define TEXTURED " + std::to_string(textured ? 1 : 0) + "\n#define FOG_MODE " +
           std::to_string(fogMode) + "\n#define FOG_PER_VERTEX " + std::to_string(fogPerVertex ? 1 : 0) + "\n" +
           kFogCurve;
}

// A grid over the whole screen at the far plane whose vertex colours come
// from the sky ramp (see SceneRenderer::drawSky): interpolated colours cost
// far less per pixel than a texture lookup on a software rasteriser.
const char* const kSkyVertex = R"(#version 330 core
layout(location = 0) in vec2 aNdc;
layout(location = 1) in vec3 aColor;
out vec3 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aNdc, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec3 vColor;
out vec4 outColor;
void main() {
    outColor = vec4(vColor, 1.0);
}
)";

const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 world = iPositionSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPositionSize.w;
    vUv = aCorner + 0.5;
    vColor = iColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace eng::shaders
