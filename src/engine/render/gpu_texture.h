#pragma once
// A texture on the GPU. Needs a current GL context to upload; deleting it after its context is
// gone is safe (the names died with the context).
#include <cstdint>

#include "engine/image/image.h"

namespace engine {

struct TextureOptions {
    bool repeat = true;   // wrap (floors, kits) or clamp to edge (UI, glyphs)
    bool smooth = true;   // linear filtering; false for crisp pixel art and the fallback checker
    bool mipmaps = true;  // for surfaces seen at a distance
    bool operator==(const TextureOptions&) const = default;
};

class GpuTexture {
public:
    GpuTexture() = default;
    ~GpuTexture();
    GpuTexture(GpuTexture&& other) noexcept;
    GpuTexture& operator=(GpuTexture&& other) noexcept;
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    // (Re)uploads the pixels, reusing the storage when the size is unchanged. False (log line)
    // for an empty image or when no context is current.
    bool upload(const Image& image, const TextureOptions& options = {});
    void release();

    bool valid() const { return id_ != 0; }
    unsigned id() const { return id_; }  // the GL texture name
    int width() const { return width_; }
    int height() const { return height_; }
    void bind(int unit) const;

private:
    unsigned id_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::uint64_t context_ = 0;
    TextureOptions options_;
};

}  // namespace engine
