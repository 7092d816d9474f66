/*
 * Compiles two shader stages, links them and owns the resulting program. A rebuild replaces the
 * held program only after linking succeeds, so a failed one leaves the earlier program in use.
 * Building, using and querying need a current GL context.
 */
#include "engine/render/ShaderProgram.h"

#include <vector>

namespace eng {

namespace {

// Returns 0 on failure, with the shader already deleted; on success the caller must delete it. The
// name serves only the error message.
GLuint compile(GLenum stage, const char* source, const char* name, std::string& error) {
    const GlApi& gl = glApi();
    GLuint shader = gl.CreateShader(stage);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // GL's length counts the terminating zero. At least one zeroed byte is kept, so an absent
        // log reads as an empty string.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
        gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("shader '") + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                ") does not compile: " + log.data();
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glApi().DeleteProgram(program_);
}

bool ShaderProgram::build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GlApi& gl = glApi();
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
    if (!fs) {
        gl.DeleteShader(vs);
        return false;
    }
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    // Attached shaders are only marked for deletion and go with the program. Doing this before the
    // link check covers both outcomes.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
        gl.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("shader '") + name + "' does not link: " + log.data();
        gl.DeleteProgram(program);
        return false;
    }
    // Uniform locations fetched from the old program do not carry over; query them again after a
    // rebuild.
    if (program_) gl.DeleteProgram(program_);
    program_ = program;
    return true;
}

void ShaderProgram::use() const { glApi().UseProgram(program_); }

// Asks GL on each call, as nothing is cached here.
GLint ShaderProgram::uniform(const char* name) const { return glApi().GetUniformLocation(program_, name); }

}  // namespace eng
