#pragma once
// Textures by resource path ("Textures/Uniform/3", "Textures/ground_2", "Textures/Shield_BUL").
// Content code registers builders at start-up; an image is built at its first use and its GPU
// copy made at its first draw. Works headless (images only). Set one on the world with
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
    // Magenta and dark grey squares: impossible to mistake for a real texture.
    static const Image& fallbackImage();

    // GPU side: needs a current GL context (renderer, UI pass). An empty path is plain white.
    const GpuTexture& gpuTexture(const std::string& path);
    const GpuTexture& whiteTexture();
    // Forgets every GPU copy (the context is going away); images stay.
    void releaseGpu();

private:
    struct Entry {
        Builder builder;
        TextureOptions options;
        bool built = false;
        bool failed = false;
        Image image;
        std::uint64_t version = 1;  // bumps when the pixels change
        std::uint64_t uploaded = 0;  // the version on the GPU
        std::uint64_t context = 0;   // the GL context it was uploaded to
        std::unique_ptr<GpuTexture> gpu;
    };
    Entry* entry(const std::string& path);
    const GpuTexture& upload(Entry& e, const Image& pixels, const TextureOptions& options);

    std::map<std::string, Entry> entries_;
    std::set<std::string> reportedMissing_;
    std::unique_ptr<Entry> white_;
    std::unique_ptr<Entry> fallback_;
};

}  // namespace engine
