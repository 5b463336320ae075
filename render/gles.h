#pragma once

// OpenGL ES 3.0 only: the same calls run natively (Mesa, GLFW) and as WebGL2 under emscripten.
#include <GLES3/gl3.h>
