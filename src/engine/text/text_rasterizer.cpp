/*
 * Turns text into RGBA bitmaps: layout breaks it into lines, and rasterize draws those lines with
 * SDL_ttf into one image and caches it. A single face serves every size, so font(size) must run
 * before measuring or drawing, and a call for another size changes the face behind pointers
 * already handed out. lru_ holds the entries, most recently used first, index_ maps each key to
 * its list node, and bytes_ is the total size of the cached bitmaps; the three must change
 * together.
 */
#include "engine/text/text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/core/log.h"
#include "engine/text/font_locator.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 400;
// Larger blocks are cut: no GL texture of ours should need to be bigger.
constexpr int kMaxBitmapSide = 4096;

// One wrapping unit: a word, a run of spaces, or a single wide (CJK) character.
struct Segment {
    std::string text;
    bool space = false;
};

// Cuts a paragraph into the units between which a line may break: "go 中文" becomes "go", " ", "中"
// and "文". The ideographic space U+3000 is treated as a space, not as a wide character.
std::vector<Segment> segments(std::string_view paragraph) {
    std::vector<Segment> out;
    for (std::size_t i = 0; i < paragraph.size();) {
        const std::size_t start = i;
        const char32_t cp = utf8::next(paragraph, i);
        const bool space = cp == U' ' || cp == U'\t' || cp == 0x3000;
        const bool wide = utf8::isWide(cp) && cp != 0x3000;
        std::string_view piece = paragraph.substr(start, i - start);
        if (!wide && !out.empty() && out.back().space == space && !out.back().text.empty()) {
            // Extend the previous word or space run unless it ended with a wide character.
            std::size_t probe = utf8::lastCodePointStart(out.back().text);
            const char32_t prev = utf8::next(out.back().text, probe);
            if (!utf8::isWide(prev)) {
                out.back().text.append(piece);
                continue;
            }
        }
        out.push_back({std::string(piece), space});
    }
    return out;
}

// Removes ASCII spaces and tabs only; a trailing U+3000 stays.
std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

}  // namespace

struct TextRasterizer::Font {
    TTF_Font* font = nullptr;
    int size = 0;  // the size the face is set to
    ~Font() {
        if (font) TTF_CloseFont(font);
    }
};

// Folds text, size, wrap width and alignment into one hash. Mixing in shifts of the running value
// and using different multipliers keeps swapped numbers, such as size 20 with wrap 30 and size 30
// with wrap 20, from cancelling out.
std::size_t TextRasterizer::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(std::get<0>(k));
    h ^= (static_cast<std::size_t>(std::get<1>(k)) * 0x9E3779B97F4A7C15ull) + (h << 6) + (h >> 2);
    h ^= (static_cast<std::size_t>(std::get<2>(k)) * 0xC2B2AE3D27D4EB4Full) + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(std::get<3>(k)) + (h << 6) + (h >> 2);
    return h;
}

// The capacity is raised to at least 1 so that the entry rasterize has just added survives its own
// trimming loop. The face is not opened here but at the first call of font().
TextRasterizer::TextRasterizer(std::string fontPath, size_t cacheCapacity, size_t cacheBytes)
    : fontPath_(std::move(fontPath)), capacity_(std::max<size_t>(1, cacheCapacity)), byteBudget_(cacheBytes) {
    if (fontPath_.empty()) return;
    if (TTF_Init() != 0) {
        logError(std::string("Text: cannot start the font library: ") + TTF_GetError());
        return;
    }
    ttfReady_ = true;
}

// The face must be closed while the font library is still running, so font_ is reset before
// TTF_Quit. TTF_Quit is called only to match a TTF_Init that succeeded.
TextRasterizer::~TextRasterizer() {
    lru_.clear();
    index_.clear();
    font_.reset();
    if (ttfReady_) TTF_Quit();
}

TextRasterizer& TextRasterizer::shared() {
    static TextRasterizer instance(locateFont().path);
    return instance;
}

// Can answer true before the font file has been tried, since a bad file is noticed only when
// font() first opens it.
bool TextRasterizer::available() const { return ttfReady_ && !loadFailed_; }

TextRasterizer::Font* TextRasterizer::font(int size) {
    if (!ttfReady_ || loadFailed_) return nullptr;
    size = std::clamp(size, kMinSize, kMaxSize);
    if (!font_) {
        auto f = std::make_unique<Font>();
        f->font = TTF_OpenFont(fontPath_.c_str(), size);
        if (!f->font) {
            // The file is the same for every size: one failure means no text at all.
            logError("Text: cannot open the font " + fontPath_ + ": " + TTF_GetError() + "; labels will show no text");
            loadFailed_ = true;
            return nullptr;
        }
        f->size = size;
        font_ = std::move(f);
    }
    // One face serves every size: a face of a CJK font holds a few hundred KB of tables, and
    // the rasterized texts are cached above it, so switching sizes is rare and cheap.
    if (font_->size != size) {
        // Unlike a failed open, this does not switch text off: the recorded size stays as it was,
        // so the next request for the new size tries again.
        if (TTF_SetFontSize(font_->font, size) != 0) {
            logError("Text: cannot set the font to size " + std::to_string(size) + ": " + TTF_GetError());
            return nullptr;
        }
        font_->size = size;
    }
    return font_.get();
}

// Empty text still has the height of a line, and other text is at least that high. The view is
// copied to a string because SDL_ttf needs a terminated one.
glm::ivec2 TextRasterizer::measureLine(std::string_view text, int size) {
    Font* f = font(size);
    if (!f) return {0, 0};
    const int height = TTF_FontLineSkip(f->font);
    if (text.empty()) return {0, height};
    int w = 0, h = 0;
    const std::string s(text);
    if (TTF_SizeUTF8(f->font, s.c_str(), &w, &h) != 0) return {0, height};
    return {w, std::max(h, height)};
}

// Splits at newlines first, then wraps each paragraph by itself; a wrapWidth of 0 or less turns
// wrapping off. Empty paragraphs keep their line, so "a\n\nb" gives three lines and "a\n" gives
// two.
TextLayout TextRasterizer::layout(std::string_view text, int size, int wrapWidth) {
    TextLayout out;
    Font* f = font(size);
    if (!f) return out;
    out.lineHeight = TTF_FontLineSkip(f->font);
    const auto width = [&](const std::string& s) { return measureLine(s, size).x; };

    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);

        if (wrapWidth <= 0) {
            out.lines.emplace_back(paragraph);
        } else {
            std::string line;
            bool wrapped = false;
            for (const Segment& seg : segments(paragraph)) {
                // No leading spaces on a wrapped line.
                if (seg.space && line.empty() && wrapped) continue;
                // Measures the joined text instead of adding widths, because kerning at the join
                // can make the two differ. In a box of 100, a line of 70 that would grow to 110
                // with the next word is finished, and the word starts a new line.
                if (width(line + seg.text) <= wrapWidth) {
                    line += seg.text;
                    continue;
                }
                if (!line.empty()) {
                    out.lines.push_back(trimRight(line));
                    line.clear();
                    wrapped = true;
                }
                // A run of spaces that does not fit vanishes in the break instead of indenting the
                // next line.
                if (seg.space) continue;
                if (width(seg.text) <= wrapWidth) {
                    line = seg.text;
                    continue;
                }
                // A word wider than the box: break it between characters.
                for (std::size_t i = 0; i < seg.text.size();) {
                    const std::size_t cpStart = i;
                    utf8::next(seg.text, i);
                    const std::string cp = seg.text.substr(cpStart, i - cpStart);
                    // Without the empty-line test, a character wider than the box would put a
                    // blank line before itself. It gets a line of its own instead. The tail of a
                    // broken word stays in line, so the next segment can follow it.
                    if (!line.empty() && width(line + cp) > wrapWidth) {
                        out.lines.push_back(line);
                        line.clear();
                        wrapped = true;
                    }
                    line += cp;
                }
            }
            out.lines.push_back(trimRight(line));
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    for (const std::string& line : out.lines) {
        const int w = width(line);
        out.lineWidths.push_back(w);
        out.width = std::max(out.width, w);
    }
    out.height = static_cast<int>(out.lines.size()) * out.lineHeight;
    return out;
}

std::shared_ptr<const Image> TextRasterizer::rasterize(std::string_view text, int size, int wrapWidth,
                                                       TextAlign align) {
    if (text.empty() || !font(size)) return nullptr;
    // Size and wrap width are normalized before they enter the key, so requests with the same
    // result share an entry: sizes 400 and 500 both become 400, and wrap widths -1 and 0 both
    // become 0.
    size = std::clamp(size, kMinSize, kMaxSize);
    Key key{std::string(text), size, std::max(0, wrapWidth), static_cast<int>(align)};
    if (auto it = index_.find(key); it != index_.end()) {
        ++stats_.hits;
        // splice moves the node without invalidating its iterator, so index_ stays correct. The
        // new lastUsed value keeps the list ordered by use, which dropIdle depends on.
        lru_.splice(lru_.begin(), lru_, it->second);
        it->second->lastUsed = frame_;
        return it->second->bitmap;
    }
    ++stats_.misses;

    const TextLayout lines = layout(text, size, wrapWidth);
    const int width = std::min(lines.width, kMaxBitmapSide);
    const int height = std::min(lines.height, kMaxBitmapSide);
    std::shared_ptr<const Image> result;
    if (width > 0 && height > 0) {
        // Pixels start white with zero alpha, and the loops below write only the alpha byte, so
        // the colour stays white even at soft glyph edges.
        auto image = std::make_shared<Image>(width, height, Rgba8(255, 255, 255, 0));
        std::uint8_t* pixels = image->data();
        TTF_Font* ttf = font(size)->font;
        const SDL_Color white{255, 255, 255, 255};
        for (size_t l = 0; l < lines.lines.size(); ++l) {
            if (lines.lines[l].empty()) continue;
            SDL_Surface* rendered = TTF_RenderUTF8_Blended(ttf, lines.lines[l].c_str(), white);
            if (!rendered) continue;
            // RGBA32 means the byte order R, G, B, A on every platform, so alpha is always at
            // offset 3 of a pixel.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(rendered);
            if (!rgba) continue;
            const int lineWidth = lines.lineWidths[l];
            int x0 = 0;
            // In a layout 100 wide, a line of 60 starts at 20 when centred and at 40 when
            // right-aligned. The offsets use the full layout width, so a bitmap cut at
            // kMaxBitmapSide shows the left part of the same arrangement.
            if (align == TextAlign::Center) x0 = (lines.width - lineWidth) / 2;
            if (align == TextAlign::Right) x0 = lines.width - lineWidth;
            const int y0 = static_cast<int>(l) * lines.lineHeight;
            SDL_LockSurface(rgba);
            const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
            for (int y = 0; y < rgba->h; ++y) {
                const int ty = y0 + y;
                // Rows outside the bitmap are skipped, as a rendered line can be taller than the
                // line spacing and the bitmap itself may have been cut.
                if (ty < 0 || ty >= height) continue;
                for (int x = 0; x < rgba->w; ++x) {
                    const int tx = x0 + x;
                    if (tx < 0 || tx >= width) continue;
                    const std::uint8_t a = src[static_cast<size_t>(y) * rgba->pitch + static_cast<size_t>(x) * 4 + 3];
                    std::uint8_t& dst = pixels[(static_cast<size_t>(ty) * width + tx) * 4 + 3];
                    // Neighbouring lines may overlap. Keeping the larger alpha stops the empty
                    // margin of a later line from erasing glyphs already drawn: 200 followed by 0
                    // stays 200.
                    dst = std::max(dst, a);
                }
            }
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
        }
        result = std::move(image);
    }

    // result is null when there is nothing to draw, as for a lone newline. It is cached all the
    // same at 0 bytes, so asking again is a hit and skips the layout.
    lru_.push_front({key, result, frame_});
    index_[key] = lru_.begin();
    bytes_ += result ? result->byteSize() : 0;
    // The newest entry always stays, however big.
    while (lru_.size() > capacity_ || (bytes_ > byteBudget_ && lru_.size() > 1)) dropOldest();
    stats_.entries = lru_.size();
    return result;
}

// Needs a non-empty cache. The index entry goes first because its key is read from the node about
// to be popped. A caller that still holds the bitmap keeps it alive through its shared_ptr.
void TextRasterizer::dropOldest() {
    if (const auto& old = lru_.back().bitmap) bytes_ -= old->byteSize();
    index_.erase(lru_.back().key);
    lru_.pop_back();
}

// With frames 60 and frame_ 200, an entry last used at 139 is dropped and one from 140 stays.
// Adding to lastUsed, rather than subtracting frames from frame_, avoids unsigned wrap-around
// during the first frames.
void TextRasterizer::dropIdle(std::uint64_t frames) {
    // Most recently used first, so the idle ones are all at the back.
    while (!lru_.empty() && lru_.back().lastUsed + frames < frame_) dropOldest();
    stats_.entries = lru_.size();
}

TextRasterizer::CacheStats TextRasterizer::cacheStats() const {
    CacheStats s = stats_;
    s.entries = lru_.size();
    s.bytes = bytes_;
    return s;
}

// Also resets the hit and miss counters. The face stays open, so the next rasterize only has to
// draw again.
void TextRasterizer::clearCache() {
    lru_.clear();
    index_.clear();
    bytes_ = 0;
    stats_ = {};
}

}  // namespace engine
