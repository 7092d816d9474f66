#pragma once
// A linked GLSL program built from vertex and fragment source.
#include <string>

#include "engine/render/GlApi.h"

namespace eng {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False, with the compiler's or linker's log in `error`, when the sources do not build.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);

    GLuint id() const { return program_; }
    void use() const;
    GLint uniform(const char* name) const;  // -1 when the program has no such uniform

private:
    GLuint program_ = 0;
};

}  // namespace eng
