#pragma once
#include <string>

#include "platform/render/ShaderSource.h"

namespace engine {

// Compiles and links one of the renderer's shader programs for the dialect of the
// current context. Returns the GL program name, or 0 with the compiler's or
// linker's message in `error`.
unsigned int BuildGlProgram(const ShaderProgramSource& source, GlslDialect dialect, std::string& error);

}  // namespace engine
