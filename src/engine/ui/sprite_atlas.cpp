/*
 * Keeps sprites by name and prepares their images on demand. Registering stores an entry, and get
 * turns it into a frame once: a builder is run, while a region first resolves its sheet through
 * get and then shares that image. Failures end in missing, which hands out the checker image made
 * in the constructor.
 */
#include "engine/ui/sprite_atlas.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"

namespace engine {

namespace {

// Magenta and dark grey squares: a missing sprite is impossible to miss on screen.
std::shared_ptr<const Image> checker() {
    auto image = std::make_shared<Image>(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool odd = ((x / 8) + (y / 8)) % 2 != 0;
            image->setPixel(x, y, odd ? Rgba8(255, 0, 255, 255) : Rgba8(40, 40, 40, 255));
        }
    }
    return image;
}

// Cuts a rectangle to the image. Using x0 and y0 as lower bounds keeps the size from going
// negative: x = -4 with width 10 becomes x = 0 with width 6, and a region wholly outside gets size
// 0.
glm::ivec4 clipRegion(glm::ivec4 r, const Image& image) {
    const int x0 = std::clamp(r.x, 0, image.width());
    const int y0 = std::clamp(r.y, 0, image.height());
    const int x1 = std::clamp(r.x + r.z, x0, image.width());
    const int y1 = std::clamp(r.y + r.w, y0, image.height());
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

SpriteAtlas::SpriteAtlas() {
    fallback_.image = checker();
    fallback_.region = {0, 0, 32, 32};
    // get relies on this flag to tell that a region's sheet couldn't be used.
    fallback_.fallback = true;
}

SpriteAtlas::~SpriteAtlas() = default;

void SpriteAtlas::registerSprite(const std::string& name, Builder builder, glm::vec4 border) {
    Entry e;
    e.builder = std::move(builder);
    e.border = border;
    entries_[name] = std::move(e);
    // Regions hold their own pointer to the sheet's image, so they must be resolved again to see
    // the new one.
    invalidateRegionsOf(name);
}

void SpriteAtlas::registerSprite(const std::string& name, std::shared_ptr<const Image> image, glm::vec4 border) {
    Entry e;
    e.border = border;
    if (image && !image->empty()) {
        e.frame.image = image;
        e.frame.region = {0, 0, image->width(), image->height()};
        e.frame.border = border;
        e.built = true;
    }  // else: left unbuilt with no builder, so the first get reports it
    entries_[name] = std::move(e);
    invalidateRegionsOf(name);
}

void SpriteAtlas::registerRegion(const std::string& name, const std::string& sheet, glm::ivec4 region,
                                 glm::vec4 border) {
    Entry e;
    e.isRegion = true;
    e.sheet = sheet;
    e.region = region;
    e.border = border;
    entries_[name] = std::move(e);
    invalidateRegionsOf(name);
}

void SpriteAtlas::invalidateRegionsOf(const std::string& sheet) {
    for (auto& [n, e] : entries_) {
        if (e.isRegion && e.sheet == sheet) e.built = false;
    }
}

std::vector<std::string> SpriteAtlas::names() const {
    std::vector<std::string> out;
    for (const auto& [n, e] : entries_) out.push_back(n);
    return out;
}

const SpriteFrame& SpriteAtlas::fallback() { return fallback_; }

const SpriteFrame& SpriteAtlas::missing(const std::string& name, const std::string& why) {
    // insert reports true only for a name not seen before, which limits the log to one line per
    // name.
    if (reportedMissing_.insert(name).second) logWarning("SpriteAtlas: " + why + "; showing the fallback sprite");
    return fallback_;
}

const SpriteFrame& SpriteAtlas::get(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return missing(name, "no sprite named \"" + name + "\"");
    Entry& e = it->second;
    // A built entry without an image is one that failed earlier.
    if (e.built) return e.frame.image ? e.frame : fallback_;
    // Reached when resolving a sheet leads back here: with A cut from B and B from A, get(A) calls
    // get(B), which calls get(A) again. Answering the fallback ends the recursion.
    if (e.building) return missing(name, "sprite \"" + name + "\" is a region of itself");

    e.building = true;
    SpriteFrame frame;
    frame.border = e.border;
    std::string problem;
    if (e.isRegion) {
        // The reference stays good because std::map doesn't move its entries.
        const SpriteFrame& sheet = get(e.sheet);
        if (sheet.fallback) {
            problem = "sprite \"" + name + "\" is a region of the unusable sheet \"" + e.sheet + "\"";
        } else {
            frame.image = sheet.image;
            frame.region = clipRegion(e.region, *sheet.image);
            if (frame.region.z == 0 || frame.region.w == 0) {
                problem = "sprite \"" + name + "\" lies outside its sheet \"" + e.sheet + "\"";
            }
        }
    } else if (e.builder) {
        try {
            auto image = std::make_shared<Image>(e.builder());
            if (image->empty()) {
                problem = "sprite \"" + name + "\" was built empty";
            } else {
                frame.region = {0, 0, image->width(), image->height()};
                frame.image = std::move(image);
            }
        } catch (const std::exception& ex) {
            problem = "building sprite \"" + name + "\" failed: " + ex.what();
        }
    } else {
        problem = "sprite \"" + name + "\" has no image";
    }
    e.building = false;
    // Set on failure too, so a failing builder isn't run again at every get; registering the name
    // anew gives it another try.
    e.built = true;
    if (!problem.empty()) {
        // Leaves the image null, the mark that later calls test for.
        e.frame = {};
        return missing(name, problem);
    }
    e.frame = std::move(frame);
    return e.frame;
}

}  // namespace engine
