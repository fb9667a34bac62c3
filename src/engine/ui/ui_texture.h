#pragma once
// A widget that shows a whole texture: a resource path resolved through the renderer's texture
// registry ("Textures/1"), or an image set at run time (a replay thumbnail), which wins when set.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/image/image.h"
#include "engine/ui/widget.h"

namespace engine {

class UiTexture : public Widget {
public:
    std::string texturePath;
    std::shared_ptr<const Image> image;
    glm::vec2 size{0.0f};                      // UI units; 0 (either axis): the texture's pixel size
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y (from the top left), width, height shown, 0..1
};

}  // namespace engine
