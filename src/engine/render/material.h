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

}  // namespace engine
