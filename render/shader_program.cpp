/*
 * Turns a pair of GLSL sources into a linked GL program and hands failures back as text. Create
 * compiles both stages through Compile, links them and lets go of the stage objects. Destroy is
 * shared by Create, the failed-link path and the destructor, so a GL context must still be current
 * when an object holding a program dies.
 */
#include "render/shader_program.h"

namespace {

GLuint Compile(GLenum newKind, const char* newSource, std::string& newError) {
    GLuint shader = glCreateShader(newKind);
    glShaderSource(shader, 1, &newSource, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        newError = std::string(newKind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    Destroy();
}

bool ShaderProgram::Create(const char* newVertexSource, const char* newFragmentSource) {
    // Frees an earlier program before a new attempt; if that attempt fails, the old one is already
    // gone and Id() gives 0.
    Destroy();
    GLuint vertex = Compile(GL_VERTEX_SHADER, newVertexSource, error);
    if (!vertex) return false;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, newFragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // GL only marks attached shaders for deletion and frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        error = std::string("link: ") + log;
        Destroy();
        return false;
    }
    return true;
}

void ShaderProgram::Destroy() {
    if (program) glDeleteProgram(program);
    program = 0;
}
