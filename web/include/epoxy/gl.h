/* The browser build's OpenGL: WebGL 2 through emscripten's OpenGL ES 3.0 headers,
   under the name of the desktop build's loader. */
#pragma once
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
