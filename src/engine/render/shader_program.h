#pragma once
// A linked GLSL program (the 3D pass and the UI pass both use one). Needs a current context.
#include <cstdint>
#include <string>

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links "#version 330 core" sources. False with the compiler's log on failure.
    bool build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);
    bool valid() const { return id_ != 0; }
    unsigned id() const { return id_; }
    void use() const;
    // -1 when the program has no such (active) uniform.
    int uniformLocation(const char* name) const;
    void release();

private:
    unsigned id_ = 0;
    std::uint64_t context_ = 0;
};

}  // namespace engine
