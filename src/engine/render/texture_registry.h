#pragma once
// Textures by resource path ("Textures/Uniform/3", "Textures/ground_2", "Textures/Shield_BUL").
// Content code registers builders at start-up; an image is built at its first use and its GPU
// copy made at its first draw. Once a built image is on the GPU its pixels are let go (the builder
// makes them again if they are asked for), so a texture is held once, not twice. Works headless
// (images only). Set one on the world with
// world.setService<TextureRegistry>(&registry); the renderer and the UI pass read it there.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/render/gpu_texture.h"

namespace engine {

class TextureRegistry {
public:
    using Builder = std::function<Image()>;

    TextureRegistry();
    ~TextureRegistry();
    TextureRegistry(const TextureRegistry&) = delete;
    TextureRegistry& operator=(const TextureRegistry&) = delete;

    // Replaces any earlier texture of that path.
    void registerTexture(const std::string& path, Builder builder, const TextureOptions& options = {});
    // A texture made at run time; a later call replaces the pixels and the GPU copy follows.
    void setImage(const std::string& path, Image image, const TextureOptions& options = {});
    bool has(const std::string& path) const;
    std::vector<std::string> paths() const;

    // The image of `path`, built on first use. An unknown path, or a builder that gives an
    // empty image, logs once for that path and answers the fallback checker.
    const Image& image(const std::string& path);
    // Width and height of that image (the fallback's for an unknown path), without its pixels.
    glm::ivec2 size(const std::string& path);
    // Magenta and dark grey squares: impossible to mistake for a real texture.
    static const Image& fallbackImage();

    // GPU side: needs a current GL context (renderer, UI pass). An empty path is plain white.
    const GpuTexture& gpuTexture(const std::string& path);
    const GpuTexture& whiteTexture();
    // Forgets every GPU copy (the context is going away); images are built again as needed.
    void releaseGpu();

    // The drawing side counts its frames here. releaseIdleGpu() lets go of the GPU copies of
    // the textures not drawn during the last `frames` frames (a texture drawn again later is
    // built and uploaded again), so the floors and backgrounds of earlier scenes are not held
    // for the rest of the session. Answers how many were let go.
    void beginFrame() { ++frame_; }
    std::size_t releaseIdleGpu(std::uint64_t frames);
    // Whether `path` has a GPU copy now (memory checks, tests).
    bool onGpu(const std::string& path) const;

private:
    struct Entry {
        Builder builder;
        TextureOptions options;
        bool built = false;
        bool failed = false;
        Image image;  // empty once a built image is on the GPU
        glm::ivec2 size{0};
        std::uint64_t version = 1;    // bumps when the pixels change
        std::uint64_t uploaded = 0;   // the version on the GPU
        std::uint64_t context = 0;    // the GL context it was uploaded to
        std::uint64_t lastDrawn = 0;  // frame_ when last asked for on the GPU side
        std::unique_ptr<GpuTexture> gpu;
    };
    Entry* entry(const std::string& path);
    void build(const std::string& path, Entry& e);
    // The entry's pixels, built again if they were let go.
    const Image& pixels(const std::string& path, Entry& e);
    // `given` pixels, or the entry's own (which are then let go when a builder can remake them).
    const GpuTexture& upload(Entry& e, const Image* given, const TextureOptions& options, const std::string& path = {});

    std::map<std::string, Entry> entries_;
    std::set<std::string> reportedMissing_;
    std::unique_ptr<Entry> white_;
    std::unique_ptr<Entry> fallback_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
