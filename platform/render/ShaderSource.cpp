#include "platform/render/ShaderSource.h"

namespace engine {
namespace {

// One shape per instance: its model matrix (columns), normal matrix (columns),
// colour and whether it is lit come with the instance; a merged static mesh
// brings colour and lit with each vertex and leaves the transforms at identity.
// Lit at the corners: the shapes are flat-sided or finely rounded and the light
// is diffuse only, so this looks as lighting each pixel does, while the
// software GL's cost goes mostly with the work per pixel.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in float iLit;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 shaded = iColor.rgb * (uAmbient + uLightColor * diffuse);
  vColor = vec4(mix(iColor.rgb, shaded, iLit), iColor.a);
  gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

constexpr const char* kMeshFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

// Corners run from -1 to 1 along two axes: the camera's right and up for
// particles, the world's X and Z for shadows on the ground.
constexpr const char* kSpotVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreRadius;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uAxisU;
uniform vec3 uAxisV;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vec3 p = aCentreRadius.xyz + (uAxisU * aCorner.x + uAxisV * aCorner.y) * aCentreRadius.w;
  gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// uSoftness is the outer share of the radius over which a spot fades out.
constexpr const char* kSpotFragment = R"(
in vec2 vCorner;
in vec4 vColor;
uniform float uSoftness;
out vec4 fragColor;
void main() {
  float edge = 1.0 - smoothstep(1.0 - uSoftness, 1.0, length(vCorner));
  if (edge <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

// UI triangles in screen pixels; the picture (white for plain colour) tinted by
// the vertex colour, alpha straight.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace

std::string ComposeShader(const char* body, GlslDialect dialect) {
  std::string text = dialect == GlslDialect::Es300 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                                   : "#version 330 core\n";
  text += body;
  return text;
}

const ShaderProgramSource& MeshShaderSource() {
  static const ShaderProgramSource source{"mesh", kMeshVertex, kMeshFragment};
  return source;
}

const ShaderProgramSource& SpotShaderSource() {
  static const ShaderProgramSource source{"spot", kSpotVertex, kSpotFragment};
  return source;
}

const ShaderProgramSource& UiShaderSource() {
  static const ShaderProgramSource source{"ui", kUiVertex, kUiFragment};
  return source;
}

std::vector<ShaderProgramSource> BuiltInShaderSources() {
  return {MeshShaderSource(), SpotShaderSource(), UiShaderSource()};
}

}  // namespace engine
