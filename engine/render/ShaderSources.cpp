#include "engine/render/ShaderSources.h"

namespace eng::shaders {

// Fog shared by every 3D program; mode 0 linear, 1 exp, 2 exp².
#define FOG_GLSL                                                                   \
    "uniform int uFogOn;\n"                                                        \
    "uniform vec4 uFog;\n" /* mode, density, start, end */                         \
    "uniform vec3 uFogColor;\n"                                                    \
    "float fogAmount(float d) {\n"                                                 \
    "  if (uFogOn == 0) return 0.0;\n"                                             \
    "  if (uFog.x < 0.5) return clamp((d - uFog.z) / max(uFog.w - uFog.z, 1e-4), 0.0, 1.0);\n" \
    "  float k = uFog.y * d;\n"                                                    \
    "  return uFog.x < 1.5 ? 1.0 - exp(-k) : 1.0 - exp(-k * k);\n"                 \
    "}\n"

const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
// Per instance: the model matrix and its inverse transpose for normals.
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
uniform mat4 uViewProj;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 w = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
  vWorld = w.xyz;
  // Unit length at each vertex, as a merged copy's are: under a stretching
  // matrix the lengths differ and would skew the interpolation across a face.
  vNormal = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = aColor;
  gl_Position = uViewProj * w;
}
)";

const char* const kMeshFragment = "#version 330 core\n" FOG_GLSL R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform samplerCube uCube;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform int uUseCube;
uniform int uCutout;
uniform int uAdditive;
uniform float uReflectivity;
uniform float uSpecular;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
  vec4 base = texture(uTex, vUv) * uColor * vColor;
  if (uCutout == 1 && base.a < 0.5) discard;
  vec3 col = base.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uSunDir;
    vec3 v = normalize(uCameraPos - vWorld);
    float ndl = max(dot(n, l), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float highlight = pow(max(dot(n, normalize(l + v)), 0.0), 48.0) * uSpecular * step(0.0, ndl);
    col = base.rgb * (ambient + uSunColor * ndl) + uSunColor * highlight;
    if (uUseCube == 1) {
      float fresnel = uReflectivity * (0.3 + 0.7 * pow(1.0 - max(dot(n, v), 0.0), 3.0));
      col = mix(col, texture(uCube, reflect(-v, n)).rgb * (ambient + uSunColor * 0.6), clamp(fresnel, 0.0, 1.0));
    }
  }
  col += uEmission;
  float f = fogAmount(length(vWorld - uCameraPos));
  col = uAdditive == 1 ? col * (1.0 - f) : mix(col, uFogColor, f);
  fragColor = vec4(col, base.a);
}
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  // One triangle that covers the screen, at the far plane.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunSize;
uniform float uSunGlow;
uniform int uFogOn;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
  float up = d.y;
  vec3 col = up >= 0.0 ? mix(uHorizon, uTop, pow(up, 0.55)) : mix(uHorizon, uGround, pow(min(-up * 4.0, 1.0), 0.5));
  if (uFogOn == 1) col = mix(col, uFogColor, 1.0 - smoothstep(0.0, 0.22, abs(up)));
  float c = dot(d, -uSunDir);
  float disc = smoothstep(cos(uSunSize), cos(uSunSize * 0.8), c);
  float glow = uSunGlow * (pow(max(c, 0.0), 64.0) + 0.35 * pow(max(c, 0.0), 6.0));
  col += uSunColor * (disc * 1.5 + glow) * step(-0.02, up);
  fragColor = vec4(col, 1.0);
}
)";

const char* const kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  vWorld = aPos;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kQuadFragment = "#version 330 core\n" FOG_GLSL R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec3 uCameraPos;
uniform int uAdditive;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTex, vUv) * vColor;
  float f = fogAmount(length(vWorld - uCameraPos));
  if (uAdditive == 1) c.rgb *= (1.0 - f) * c.a;
  else c.rgb = mix(c.rgb, uFogColor, f);
  fragColor = c;
}
)";

const char* const kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

#undef FOG_GLSL

}  // namespace eng::shaders
