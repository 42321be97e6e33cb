/*
 * Turns a vertex and a fragment source into one linked GL program, both composed for the same
 * dialect. The stages are compiled one after the other, and the first failure ends the build with
 * 0 and a message in the caller's string, so a broken vertex stage hides any fault in the fragment
 * stage. Whatever was created before a failure is deleted before returning.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {
namespace {

GLuint CompileStage(GLenum stage, const std::string& text, const std::string& name, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const char* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one byte, so a reported length of 0 still leaves an empty, terminated string to read.
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  error = "shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + " does not compile: " +
          log.c_str();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

unsigned int BuildGlProgram(const ShaderProgramSource& source, GlslDialect dialect, std::string& error) {
  const GLuint vertex = CompileStage(GL_VERTEX_SHADER, ComposeShader(source.vertex, dialect), source.name, error);
  if (!vertex) return 0;
  const GLuint fragment =
      CompileStage(GL_FRAGMENT_SHADER, ComposeShader(source.fragment, dialect), source.name, error);
  if (!fragment) {
    glDeleteShader(vertex);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // An attached shader is only flagged here; the GL frees it once the program that holds it is
  // deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked == GL_TRUE) return program;
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  error = std::string("shader ") + source.name + " does not link: " + log.c_str();
  glDeleteProgram(program);
  return 0;
}

}  // namespace engine
