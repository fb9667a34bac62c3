/*
 * Owns one GL texture name together with the id of the context it was made in. Uploading creates
 * or refills the texture, and binding and deleting touch GL only while that context is the live
 * one. Ownership moves but is never copied, so each name is deleted at most once.
 */
#include "engine/render/gpu_texture.h"

#include <epoxy/gl.h>

#include <utility>

#include "engine/core/log.h"
#include "engine/platform/gl_context.h"

namespace engine {

GpuTexture::~GpuTexture() { release(); }

// The source is left with id 0, so its destructor has nothing to delete.
GpuTexture::GpuTexture(GpuTexture&& o) noexcept
    : id_(std::exchange(o.id_, 0u)),
      width_(std::exchange(o.width_, 0)),
      height_(std::exchange(o.height_, 0)),
      context_(std::exchange(o.context_, 0u)),
      options_(o.options_) {}

GpuTexture& GpuTexture::operator=(GpuTexture&& o) noexcept {
    // Without this check, moving a texture onto itself would release it first and lose it.
    if (this != &o) {
        release();
        id_ = std::exchange(o.id_, 0u);
        width_ = std::exchange(o.width_, 0);
        height_ = std::exchange(o.height_, 0);
        context_ = std::exchange(o.context_, 0u);
        options_ = o.options_;
    }
    return *this;
}

void GpuTexture::release() {
    if (id_ != 0 && context_ == liveGlContext()) {
        const GLuint id = id_;
        glDeleteTextures(1, &id);
    }
    // The fields are cleared even when GL was not called, so a second release does nothing.
    id_ = 0;
    width_ = height_ = 0;
    context_ = 0;
}

bool GpuTexture::upload(const Image& image, const TextureOptions& options) {
    if (image.empty()) {
        logWarning("GpuTexture: refused an empty image");
        return false;
    }
    if (liveGlContext() == 0) {
        logWarning("GpuTexture: no GL context; texture not uploaded");
        return false;
    }
    if (id_ != 0 && context_ != liveGlContext()) {
        id_ = 0;  // made in a context that is gone: its name died with it
        width_ = height_ = 0;
    }
    // A new size allocates fresh storage under the same name, so an id taken earlier still refers
    // to this texture.
    const bool reuse = id_ != 0 && width_ == image.width() && height_ == image.height();
    if (id_ == 0) {
        GLuint id = 0;
        glGenTextures(1, &id);
        id_ = id;
        context_ = liveGlContext();
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows of four-byte pixels are multiples of 4, so no padding is assumed: 3 pixels take 12
    // bytes. The setting is shared GL state that other uploads may have changed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (reuse) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.data());
    }
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    GLint minFilter = options.smooth ? GL_LINEAR : GL_NEAREST;
    // A mipmap filter is chosen only when the levels get built below; without them GL would treat
    // the texture as incomplete.
    if (options.mipmaps) minFilter = options.smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, options.smooth ? GL_LINEAR : GL_NEAREST);
    // The smaller levels are derived from the pixels just sent, so every upload must rebuild them
    // or they would keep the old picture.
    if (options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    width_ = image.width();
    height_ = image.height();
    options_ = options;
    return true;
}

void GpuTexture::bind(int unit) const {
    // An unusable texture leaves whatever the unit had bound before.
    if (id_ == 0 || context_ != liveGlContext()) return;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace engine
