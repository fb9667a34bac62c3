/*
 * Maps paths to images that are built on demand and uploaded when first drawn. Lookups go through
 * one step that builds the entry if needed and reports unknown or failed ones, for which callers
 * substitute the checker. A version number per entry, compared with the uploaded one, decides when
 * the GPU copy is stale. GPU calls need a live context, and the frame counter must be advanced by
 * the drawing side for idle release to work.
 */
#include "engine/render/texture_registry.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/platform/gl_context.h"

namespace engine {

namespace {
constexpr TextureOptions kFallbackOptions{true, false, false};
}  // namespace

TextureRegistry::TextureRegistry() = default;
TextureRegistry::~TextureRegistry() = default;

// Only records the builder. The old GPU copy stays until the next draw, when the raised version
// forces a new upload.
void TextureRegistry::registerTexture(const std::string& path, Builder builder, const TextureOptions& options) {
    Entry& e = entries_[path];
    e.builder = std::move(builder);
    e.options = options;
    e.built = false;
    e.failed = false;
    e.image = Image();
    ++e.version;
}

void TextureRegistry::setImage(const std::string& path, Image image, const TextureOptions& options) {
    Entry& e = entries_[path];
    // Without a builder the pixels cannot be remade, so they are kept after upload.
    e.builder = nullptr;
    e.options = options;
    e.built = true;
    e.failed = image.empty();
    if (e.failed) logWarning("Textures: \"" + path + "\" was given an empty image; drawing the fallback");
    e.image = std::move(image);
    e.size = {e.image.width(), e.image.height()};
    ++e.version;
}

bool TextureRegistry::has(const std::string& path) const { return entries_.count(path) != 0; }

std::vector<std::string> TextureRegistry::paths() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& [path, e] : entries_) out.push_back(path);
    return out;
}

TextureRegistry::Entry* TextureRegistry::entry(const std::string& path) {
    auto it = entries_.find(path);
    if (it == entries_.end()) {
        // The insert succeeds only the first time, so a path asked for every frame logs once.
        if (reportedMissing_.insert(path).second)
            logError("Textures: no texture \"" + path + "\"; drawing the fallback");
        return nullptr;
    }
    Entry& e = it->second;
    if (!e.built) build(path, e);
    return e.failed ? nullptr : &e;
}

void TextureRegistry::build(const std::string& path, Entry& e) {
    // Set before the builder runs, so one that throws is not run again on every lookup. The
    // version is left alone: pixels remade after being let go still match the GPU copy.
    e.built = true;
    try {
        e.image = e.builder ? e.builder() : Image();
    } catch (const std::exception& ex) {
        logError("Textures: building \"" + path + "\" failed: " + ex.what());
        e.image = Image();
    }
    e.failed = e.image.empty();
    e.size = {e.image.width(), e.image.height()};
    if (e.failed) logError("Textures: \"" + path + "\" built an empty image; drawing the fallback");
}

const Image& TextureRegistry::pixels(const std::string& path, Entry& e) {
    // Empty but not failed means the pixels were let go after an upload.
    if (e.image.empty() && !e.failed && e.builder) build(path, e);
    return e.failed ? fallbackImage() : e.image;
}

// The reference points into the entry: replacing the texture, or an upload that lets the pixels
// go, changes what it shows.
const Image& TextureRegistry::image(const std::string& path) {
    Entry* e = entry(path);
    return e ? pixels(path, *e) : fallbackImage();
}

glm::ivec2 TextureRegistry::size(const std::string& path) {
    if (const Entry* e = entry(path)) return e->size;
    const Image& f = fallbackImage();
    return {f.width(), f.height()};
}

const Image& TextureRegistry::fallbackImage() {
    static const Image checker = [] {
        Image img(64, 64, Rgba8(40, 40, 40, 255));
        // Rows alternate their start: x is 0 at y = 0 and 8 at y = 8.
        for (int y = 0; y < 64; y += 8) {
            for (int x = (y / 8 % 2) * 8; x < 64; x += 16) img.fillRect(x, y, 8, 8, Rgba8(255, 0, 255, 255));
        }
        return img;
    }();
    return checker;
}

const GpuTexture& TextureRegistry::upload(Entry& e, const Image* given, const TextureOptions& options,
                                          const std::string& path) {
    if (!e.gpu) e.gpu = std::make_unique<GpuTexture>();
    const std::uint64_t context = liveGlContext();
    // Versions start at 1, so an uploaded value of 0 forces an upload. A changed context does too,
    // as the old copy does not exist there.
    if (e.uploaded != e.version || e.context != context || !e.gpu->valid()) {
        const bool uploaded = e.gpu->upload(given ? *given : pixels(path, e), options);
        e.uploaded = e.version;
        e.context = context;
        // Pixels are dropped only after a successful upload and only when a builder can remake
        // them.
        if (uploaded && !given && e.builder) e.image = Image();
    }
    return *e.gpu;
}

const GpuTexture& TextureRegistry::gpuTexture(const std::string& path) {
    if (path.empty()) return whiteTexture();
    if (Entry* e = entry(path)) {
        e->lastDrawn = frame_;
        return upload(*e, nullptr, e->options, path);
    }
    // The fallback and white textures live outside the map, so idle release does not touch them.
    if (!fallback_) fallback_ = std::make_unique<Entry>();
    return upload(*fallback_, &fallbackImage(), kFallbackOptions);
}

const GpuTexture& TextureRegistry::whiteTexture() {
    if (!white_) white_ = std::make_unique<Entry>();
    static const Image white(4, 4, Rgba8(255, 255, 255, 255));
    return upload(*white_, &white, kFallbackOptions);
}

void TextureRegistry::releaseGpu() {
    for (auto& [path, e] : entries_) {
        e.gpu.reset();
        e.uploaded = 0;  // a built image that was let go is built again at its next upload
    }
    white_.reset();
    fallback_.reset();
}

bool TextureRegistry::onGpu(const std::string& path) const {
    auto it = entries_.find(path);
    return it != entries_.end() && it->second.gpu && it->second.gpu->valid();
}

std::size_t TextureRegistry::releaseIdleGpu(std::uint64_t frames) {
    std::size_t released = 0;
    for (auto& [path, e] : entries_) {
        // At frame 100 with a limit of 60, a texture last drawn at frame 40 is released and one
        // from frame 41 stays. `lastDrawn` is copied from `frame_`, so the unsigned difference
        // cannot wrap.
        if (!e.gpu || frame_ - e.lastDrawn < frames) continue;
        e.gpu.reset();
        e.uploaded = 0;
        ++released;
    }
    return released;
}

}  // namespace engine
