#include "engine/render/SceneShaders.h"

namespace eng::shaders {

// Colour x main texture, lit by one directional light over the ambient light,
// then fogged by distance from the camera. Instance attributes carry the
// object's matrix, colour, texture tiling and lit flag.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iUvTransform;
layout(location = 12) in float iLit;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;  // the same over a whole object: no interpolation
flat out float vLit;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // For a rotation times a scale, R S (n / s^2) = R S^-1 n: the inverse transpose.
    mat3 m = mat3(iModel);
    vNormal = m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])));
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
    vColor = iColor;
    vLit = iLit;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in float vLit;
uniform sampler2D uTexture;
uniform bool uTextured;     // false: a plain colour, no lookup (the costly part on a software rasteriser)
uniform vec3 uToLight;      // unit vector towards the light
uniform vec3 uLightColor;   // colour x intensity; black without a light
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec4 uFog;          // mode (0 off, 1 linear, 2 exp, 3 exp2), start, end, density
out vec4 outColor;

float fogFactor(float d) {
    if (uFog.x < 0.5) return 1.0;
    if (uFog.x < 1.5) return clamp((uFog.z - d) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
    if (uFog.x < 2.5) return clamp(exp(-uFog.w * d), 0.0, 1.0);
    float k = uFog.w * d;
    return clamp(exp(-k * k), 0.0, 1.0);
}

void main() {
    vec4 base = uTextured ? vColor * texture(uTexture, vUv) : vColor;
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
    vec3 rgb = mix(base.rgb, lit, vLit);
    rgb = mix(uFogColor, rgb, fogFactor(distance(vWorld, uCameraPosition)));
    outColor = vec4(rgb, base.a);
}
)";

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
