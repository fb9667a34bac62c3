#pragma once
// Named sprites for the UI ("IconTick", "BtnOn", "alert", team flags by team name, ...). Content
// registers a builder per name; the image is built the first time someone asks for it. An
// unknown name logs one line (once per name) and answers a visible fallback sprite, never nothing.
//
// Add it to the world as a system (it takes part in no frame hook) so that widgets and the UI
// pass find it: world.addSystem(std::make_unique<SpriteAtlas>()).
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/image/image.h"

namespace engine {

struct SpriteFrame {
    std::shared_ptr<const Image> image;
    glm::ivec4 region{0};    // x, y, width, height in the image's pixels (y from the top row)
    glm::vec4 border{0.0f};  // left, bottom, right, top, in pixels, for sliced drawing
    bool fallback = false;   // the name was unknown
};

class SpriteAtlas : public EngineSystem {
public:
    using Builder = std::function<Image()>;

    SpriteAtlas();
    ~SpriteAtlas() override;

    // Registering a name again replaces it (a rebuilt image is picked up on the next get).
    void registerSprite(const std::string& name, Builder builder, glm::vec4 border = glm::vec4(0.0f));
    void registerSprite(const std::string& name, std::shared_ptr<const Image> image,
                        glm::vec4 border = glm::vec4(0.0f));
    // A part of another registered sprite's image (a sheet).
    void registerRegion(const std::string& name, const std::string& sheet, glm::ivec4 region,
                        glm::vec4 border = glm::vec4(0.0f));

    bool has(const std::string& name) const { return entries_.count(name) != 0; }
    std::vector<std::string> names() const;
    // The sprite, built on first use; the fallback (logged once per name) when unknown or when
    // its builder gave an empty image. The reference holds until the name is registered again.
    const SpriteFrame& get(const std::string& name);
    const SpriteFrame& fallback();

private:
    struct Entry {
        Builder builder;
        std::string sheet;  // for regions
        glm::ivec4 region{0};
        bool isRegion = false;
        glm::vec4 border{0.0f};
        bool built = false;
        bool building = false;  // catches a region that is (through others) a region of itself
        SpriteFrame frame;
    };
    void invalidateRegionsOf(const std::string& sheet);
    const SpriteFrame& missing(const std::string& name, const std::string& why);
    std::map<std::string, Entry> entries_;
    std::set<std::string> reportedMissing_;
    SpriteFrame fallback_;
};

}  // namespace engine
