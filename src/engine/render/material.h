#pragma once
// What a renderer draws a surface with. Game code changes colours and textures by name; the
// renderer (when there is one) resolves the names, so the rules run the same headless.
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {

struct Material {
    std::string name;
    std::string shader = "Diffuse";  // "Transparent/Diffuse" is alpha-blended
    glm::vec4 color{1.0f};
    std::string mainTexture;  // resource path of the texture, e.g. "Textures/Uniform/3"
    glm::vec2 mainTextureOffset{0.0f};
    glm::vec2 mainTextureScale{1.0f};
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef makeMaterial(std::string shader, glm::vec4 color = glm::vec4(1.0f), std::string mainTexture = {}) {
    auto m = std::make_shared<Material>();
    m->shader = std::move(shader);
    m->color = color;
    m->mainTexture = std::move(mainTexture);
    return m;
}

// How the renderer draws a shader name.
enum class ShaderKind {
    Diffuse,             // "Diffuse": lit, main texture x colour
    TransparentDiffuse,  // "Transparent/Diffuse": lit, alpha-blended after the opaque surfaces
    Unlit,               // "Unlit" and "Unlit/Texture": texture x colour, no lighting
};

// An unknown name draws as Diffuse, with one log line per distinct name for the process.
ShaderKind shaderKind(const std::string& shaderName);

}  // namespace engine
