#pragma once

#include <string>

#include "render/gles.h"

/// A linked GLSL ES 3.00 program. Compile errors are kept as text instead of thrown, so a caller can report
/// them and stop cleanly on any build (the web build may run without exceptions).
class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    /// Compiles and links; attribute locations are fixed by `layout(location = N)` in the sources.
    bool Create(const char* newVertexSource, const char* newFragmentSource);
    void Destroy();

    GLuint Id() const { return program; }
    GLint Uniform(const char* newName) const { return glGetUniformLocation(program, newName); }
    const std::string& Error() const { return error; }

private:
    GLuint program = 0;
    std::string error;
};
