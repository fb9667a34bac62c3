#pragma once
// UTF-8 text to pixels with SDL2_ttf: measuring, wrapping and rasterising. Rasterised blocks are
// kept in an LRU cache by (text, size, wrap width, alignment), since HUD labels redraw the same
// strings every frame. Without a font every call answers empty sizes and no bitmap.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/image/image.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> lineWidths;  // pixels
    int width = 0;                // widest line
    int height = 0;               // lines * lineHeight
    int lineHeight = 0;
};

class TextRasterizer {
public:
    // An empty path: no font (everything answers empty).
    // The cache keeps at most cacheCapacity texts and cacheBytes of images, whichever is reached
    // first: a clock or a score makes a new text every second, and each image also has a copy
    // in the GPU's memory for as long as it lives.
    explicit TextRasterizer(std::string fontPath, size_t cacheCapacity = 512, size_t cacheBytes = kDefaultCacheBytes);
    static constexpr size_t kDefaultCacheBytes = 3u << 20;
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // The process's rasterizer, on the font locateFont() picks (looked for once).
    static TextRasterizer& shared();

    bool available() const;
    const std::string& fontPath() const { return fontPath_; }

    // Size of one line of text (no wrapping; "\n" is not a break here) at `size` pixels.
    glm::ivec2 measureLine(std::string_view text, int size);
    // Lines of text broken at "\n" and, with wrapWidth > 0, wrapped to that width.
    TextLayout layout(std::string_view text, int size, int wrapWidth = 0);
    // The whole block as one image of white pixels whose alpha is the glyph coverage (tinted
    // when drawn), lines aligned inside it; nullptr for empty text or without a font.
    std::shared_ptr<const Image> rasterize(std::string_view text, int size, int wrapWidth = 0,
                                           TextAlign align = TextAlign::Center);

    struct CacheStats {
        std::size_t hits = 0;
        std::size_t misses = 0;
        std::size_t entries = 0;
        std::size_t bytes = 0;  // pixels held by the cache
    };
    CacheStats cacheStats() const;
    void clearCache();

    // The drawing side counts its frames here; texts not asked for during the last `frames`
    // frames are dropped by dropIdle(). A clock makes a new text every second that is never
    // drawn again, so without this the cache (and the GPU's copies of its images) would fill
    // its whole budget with old times.
    void beginFrame() { ++frame_; }
    void dropIdle(std::uint64_t frames);

private:
    struct Font;
    // The face set to `size`; null when the font cannot be used.
    Font* font(int size);

    using Key = std::tuple<std::string, int, int, int>;
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct CacheEntry {
        Key key;
        std::shared_ptr<const Image> bitmap;
        std::uint64_t lastUsed = 0;  // frame_ when last asked for
    };
    void dropOldest();

    std::string fontPath_;
    bool ttfReady_ = false;
    bool loadFailed_ = false;
    std::unique_ptr<Font> font_;  // one face, set to the size last asked for
    std::size_t capacity_;
    std::size_t byteBudget_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::list<CacheEntry> lru_;  // most recent first
    std::unordered_map<Key, std::list<CacheEntry>::iterator, KeyHash> index_;
    CacheStats stats_;
};

}  // namespace engine
