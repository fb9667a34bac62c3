/*
 * Compiles a vertex and a fragment source, links them into one GL program and remembers the
 * context it was made in. The id is stored only once every step has succeeded; failures go to the
 * log. Use, uniform lookup and deletion first compare the stored context with the live one, so an
 * id that outlives its context is left alone.
 */
#include "engine/render/shader_program.h"

#include <epoxy/gl.h>

#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/gl_context.h"

namespace engine {

namespace {

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte is allocated, so an object without a log still yields a valid empty
    // string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum type, const std::string& source, const std::string& name) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        logError("Shader " + name + ": " + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 " stage does not compile: " + infoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() { release(); }

// The source is left with zeros, so its destructor deletes nothing and the program keeps a single
// owner.
ShaderProgram::ShaderProgram(ShaderProgram&& o) noexcept
    : id_(std::exchange(o.id_, 0u)), context_(std::exchange(o.context_, 0u)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& o) noexcept {
    if (this != &o) {
        release();
        id_ = std::exchange(o.id_, 0u);
        context_ = std::exchange(o.context_, 0u);
    }
    return *this;
}

void ShaderProgram::release() {
    // Ids belong to a context: in a newer one the same number may name another program, which must
    // not be deleted.
    if (id_ != 0 && context_ == liveGlContext()) glDeleteProgram(id_);
    id_ = 0;
    context_ = 0;
}

bool ShaderProgram::build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource) {
    // The old program goes first, so a failed build leaves this object invalid.
    release();
    if (liveGlContext() == 0) {
        logError("Shader " + name + ": no GL context");
        return false;
    }
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
    // The fragment stage is skipped when the vertex stage failed.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, name) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL keeps attached shaders alive until the program is deleted, so they can be released here
    // whether or not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        logError("Shader " + name + ": does not link: " + infoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    context_ = liveGlContext();
    return true;
}

void ShaderProgram::use() const {
    if (id_ != 0 && context_ == liveGlContext()) glUseProgram(id_);
}

int ShaderProgram::uniformLocation(const char* name) const {
    // GL ignores uniform writes to location -1, so callers need no check of their own.
    if (id_ == 0 || context_ != liveGlContext()) return -1;
    return glGetUniformLocation(id_, name);
}

}  // namespace engine
