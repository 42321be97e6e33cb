#pragma once
#include <string>
#include <vector>

namespace engine {

// The GLSL dialects the renderer's shaders are written for: one text compiles
// as either once its version line (and, for ES, default precisions) is prepended.
enum class GlslDialect { Core330, Es300 };

struct ShaderProgramSource {
  const char* name;
  const char* vertex;    // without a version line
  const char* fragment;
};

// The text to hand to the compiler for one stage.
std::string ComposeShader(const char* body, GlslDialect dialect);

// Lit or flat shapes.
const ShaderProgramSource& MeshShaderSource();
// Round soft spots drawn as instanced quads: particles and blob shadows.
const ShaderProgramSource& SpotShaderSource();
// Textured, coloured UI triangles in screen pixels.
const ShaderProgramSource& UiShaderSource();
std::vector<ShaderProgramSource> BuiltInShaderSources();

}  // namespace engine
