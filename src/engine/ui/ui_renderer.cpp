/*
 * Draws the UI over the frame as one list of textured triangles. attach registers an overlay pass
 * with the Renderer, while draw lets a caller do the drawing instead; both end in drawFrame, which
 * readies the GL objects, builds the geometry on the CPU and submits it. build takes the 3D texts
 * and then the widgets, and their draw methods append vertices through push or triangle, which
 * start a new batch when the texture changes. Textures and alpha covers are cached by image
 * address and swept after drawing, once the batches no longer need them.
 */
#include "engine/ui/ui_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/image/alpha_cover.h"
#include "engine/platform/gl_context.h"
#include "engine/render/camera.h"
#include "engine/render/gpu_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture_registry.h"
#include "engine/text/text_rasterizer.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text_mesh.h"
#include "engine/ui/text_translator.h"
#include "engine/ui/ui_space.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {

// Positions arrive in clip space, already transformed on the CPU, so one draw call can hold
// widgets with different transforms.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Eight packed floats, 32 bytes. The attribute offsets in ensureGl (0, 2 and 4 floats) must follow
// any change of this order.
struct Vertex {
    float x, y, u, v, r, g, b, a;
};

// A run of neighbouring vertices with one texture. Only neighbours are joined, because the order
// of the batches is the order of drawing and decides what covers what.
struct Batch {
    unsigned texture;
    GLint first;
    GLsizei count;
};

// A rectangle in a widget's local space with the texture coordinates at its corners
// (v grows downwards, as image rows do; y grows upwards).
struct Rect {
    glm::vec2 min, max;
    glm::vec2 uvMin;  // at (min.x, max.y): the top-left corner
    glm::vec2 uvMax;  // at (max.x, min.y): the bottom-right corner
};

const TextureOptions kUiTexture{false, true, false};

// Two seconds at 60 drawn frames a second.
constexpr std::uint64_t kTextIdleFrames = 120;

}  // namespace

// Held by a shared_ptr so that the overlay callback can watch it through a weak one. The world
// pointer is set again at the start of each drawn frame, before anything reads it.
struct UiRenderer::Impl {
    World* world = nullptr;
    TextRasterizer* text = nullptr;
    std::uint64_t drawnSceneLoads = 0;  // the world's scene loads when the UI was last drawn
    // Frames the UI was drawn in: runs that draw one frame in N still sweep every 60 of them.
    std::uint64_t framesDrawn = 0;
    // Stays -1 until attach has registered the pass, which keeps it from being registered twice.
    int overlayId = -1;

    // The GL context the names below were made in; 0 when there are none.
    std::uint64_t context = 0;
    // Set when the shader did not build, so that it is not tried again each frame. A new context
    // clears it.
    bool glFailed = false;
    ShaderProgram program;
    GLuint vao = 0, vbo = 0;
    GLint textureUniform = -1;
    GpuTexture white;

    struct Cached {
        std::weak_ptr<const Image> source;
        GpuTexture gpu;
    };
    std::unordered_map<const Image*, Cached> images;
    // What part of each sprite can show anything, worked out once per image and region.
    struct CachedCover {
        std::weak_ptr<const Image> source;
        AlphaCover cover;
    };
    // The key holds the region (x, y, width, height) as well as the image, since many sprites
    // share one atlas image.
    std::map<std::pair<const Image*, std::array<int, 4>>, CachedCover> covers;
    TextureRegistry fallbackRegistry;  // when neither the world nor a renderer has one

    UiTree tree;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    UiSpace space;
    glm::mat4 model{1.0f};
    std::set<std::string> warned;
    Stats* stats = nullptr;

    ~Impl() { releaseGl(); }

    void warnOnce(const std::string& key, const std::string& line) {
        if (warned.insert(key).second) logWarning(line);
    }

    void releaseGl() {
        // Names are deleted only in the context that made them. In another context the same
        // numbers could belong to other objects.
        if (context != 0 && context == liveGlContext()) {
            if (vbo) glDeleteBuffers(1, &vbo);
            if (vao) glDeleteVertexArrays(1, &vao);
        }
        vao = vbo = 0;
        program.release();
        white.release();
        images.clear();
        context = 0;
    }

    bool ensureGl() {
        const std::uint64_t live = liveGlContext();
        if (live == 0) return false;
        // vao is made after the shader has built, so a non-zero one in the live context means the
        // setup is complete.
        if (context == live && vao) return true;
        if (context != live) {
            // Made in a context that is gone: its names died with it.
            vao = vbo = 0;
            images.clear();
            context = 0;
            glFailed = false;
        }
        if (glFailed) return false;
        if (!program.build("ui", kVertexShader, kFragmentShader)) {
            logError("UI pass: the UI shader did not build; the UI is not drawn");
            glFailed = true;
            return false;
        }
        textureUniform = program.uniformLocation("uTexture");
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
        glBindVertexArray(0);
        // One opaque white pixel: multiplied by it, the vertex colour stays as it is, so sprites
        // without an image go through the same shader as the rest.
        white.upload(Image(1, 1, Rgba8(255, 255, 255, 255)), kUiTexture);
        context = live;
        return true;
    }

    // Looked up anew on each call, so a registry put into the world later is taken up. The world's
    // service wins over the renderer's own.
    TextureRegistry& registry() {
        if (auto* r = world->service<TextureRegistry>()) return *r;
        if (auto* renderer = world->system<Renderer>()) return renderer->ownTextures();
        return fallbackRegistry;
    }

    // Gives the image's GPU copy, uploading it on first use, or nullptr when the image is empty or
    // the upload fails. The pointer leads into the map and holds until the entry is erased; later
    // insertions do not move it.
    const GpuTexture* imageTexture(const std::shared_ptr<const Image>& image, bool isText) {
        if (!image || image->empty()) return nullptr;
        // A new entry starts with an empty weak reference, which counts as expired, so first use
        // and a reused address take the same path.
        Cached& c = images[image.get()];
        // Same address but another image (the old one died): upload again.
        if (!c.gpu.valid() || c.source.expired()) {
            c.source = image;
            if (!c.gpu.upload(*image, kUiTexture)) return nullptr;
            if (isText && stats) ++stats->textUploads;
        }
        return &c.gpu;
    }

    // Runs after submit: batches hold bare texture ids, and erasing an entry earlier would take
    // away a texture still to be drawn.
    void sweep() {
        for (auto it = images.begin(); it != images.end();) {
            it = it->second.source.expired() ? images.erase(it) : std::next(it);
        }
        std::erase_if(covers, [](const auto& entry) { return entry.second.source.expired(); });
    }

    const AlphaCover& coverOf(const SpriteFrame& frame) {
        const glm::ivec4 r = frame.region;
        CachedCover& c = covers[{frame.image.get(), {r.x, r.y, r.z, r.w}}];
        // Same address but another image (the old one died): work it out again.
        if (c.source.expired()) {
            c.source = frame.image;
            c.cover = alphaCoverOf(*frame.image, r);
        }
        return c.cover;
    }

    // ---- geometry
    void push(unsigned texture, const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4], glm::vec4 color) {
        if (batches.empty() || batches.back().texture != texture) {
            batches.push_back({texture, static_cast<GLint>(vertices.size()), 0});
        }
        // Corners come as top left, top right, bottom right, bottom left; the two triangles share
        // the diagonal from corner 0 to corner 2.
        static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
        for (int i : kOrder) {
            const glm::vec2 ui = glm::vec2(model * glm::vec4(p[i], 0.0f, 1.0f));
            const glm::vec2 clip = space.toClip(ui);
            vertices.push_back({clip.x, clip.y, uv[i].x, uv[i].y, color.r, color.g, color.b, color.a});
        }
        batches.back().count += 6;
        if (stats) ++stats->quads;
    }

    // Unlike push, this does not add to the quad count, because one sprite may take many
    // triangles; covered adds its own single count.
    void triangle(unsigned texture, glm::vec2 a, glm::vec2 b, glm::vec2 c, const Rect& r, glm::vec4 color) {
        if (batches.empty() || batches.back().texture != texture) {
            batches.push_back({texture, static_cast<GLint>(vertices.size()), 0});
        }
        for (glm::vec2 p : {a, b, c}) {
            const glm::vec2 uv = uvAt(r, p);
            const glm::vec2 clip = space.toClip(glm::vec2(model * glm::vec4(p, 0.0f, 1.0f)));
            vertices.push_back({clip.x, clip.y, uv.x, uv.y, color.r, color.g, color.b, color.a});
        }
        batches.back().count += 3;
    }

    // Maps a local point to the texture coordinates it has within the rectangle. For a box from
    // (-50, -50) to (50, 50) with coordinates 0 to 1, the point (-25, 25) gives (0.25, 0.25). A
    // side of zero length gives the uvMin value instead of a division by zero.
    static glm::vec2 uvAt(const Rect& r, glm::vec2 p) {
        const glm::vec2 size = r.max - r.min;
        const float tx = size.x != 0.0f ? (p.x - r.min.x) / size.x : 0.0f;
        const float ty = size.y != 0.0f ? (r.max.y - p.y) / size.y : 0.0f;
        return {r.uvMin.x + tx * (r.uvMax.x - r.uvMin.x), r.uvMin.y + ty * (r.uvMax.y - r.uvMin.y)};
    }

    // Draws `r` cut to `clip` (both local), the texture coordinates cut with it.
    void rect(unsigned texture, const Rect& r, const Rect& clip, glm::vec4 color) {
        const glm::vec2 lo = glm::max(r.min, clip.min);
        const glm::vec2 hi = glm::min(r.max, clip.max);
        // Nothing is left after the cut. Nine-slice cells outside the filled part, or squeezed to
        // no width, end here.
        if (hi.x <= lo.x || hi.y <= lo.y) return;
        const glm::vec2 p[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
        // Coordinates are taken from the uncut rectangle, so a cut crops the picture and does not
        // squeeze it.
        const glm::vec2 uv[4] = {uvAt(r, p[0]), uvAt(r, p[1]), uvAt(r, p[2]), uvAt(r, p[3])};
        push(texture, p, uv, color);
    }

    // A whole sprite drawn as the parts of it that can show anything: on a software driver every
    // pixel of a rectangle is blended, even where the image is clear (a ring's inside).
    void covered(unsigned texture, const SpriteFrame& frame, const Rect& whole, glm::vec4 color) {
        const AlphaCover& cover = coverOf(frame);
        if (cover.whole) return rect(texture, whole, whole, color);
        // Local units per region pixel: a 50 pixel wide region on a sprite 200 wide gives 4.
        const glm::vec2 scale = (whole.max - whole.min) / glm::vec2(frame.region.z, frame.region.w);
        // The cover's y runs down from the region's top; local y runs up.
        auto local = [&](glm::vec2 p) { return glm::vec2(whole.min.x + p.x * scale.x, whole.max.y - p.y * scale.y); };
        for (const auto& piece : cover.pieces) {
            // A fan round the piece's first corner: five corners make three triangles. It fits the
            // piece only if the piece is convex.
            for (std::size_t i = 1; i + 1 < piece.size(); ++i)
                triangle(texture, local(piece[0]), local(piece[i]), local(piece[i + 1]), whole, color);
        }
        // Still one sprite's rectangle, for the figures, though drawn in pieces.
        if (stats && !cover.pieces.empty()) ++stats->quads;
    }

    // Draws a pie from the top round to the filled angle, as triangles that meet in the centre.
    // The corner angles inside the sweep are added as stops, so each triangle's outer edge lies
    // along one side of the box. A square at fill 0.25 sweeps 90 degrees and has stops at 0, 45
    // and 90: two triangles.
    void radial(unsigned texture, const Rect& r, float fill, bool counterClockwise, glm::vec4 color) {
        const glm::vec2 half = (r.max - r.min) * 0.5f;
        const glm::vec2 centre = (r.max + r.min) * 0.5f;
        if (half.x <= 0 || half.y <= 0) return;
        const float sweep = fill * 2.0f * glm::pi<float>();
        const float corner = std::atan2(half.x, half.y);
        std::vector<float> angles{0.0f};
        // These must stay in rising order, because each neighbouring pair of stops becomes one
        // triangle.
        for (float a : {corner, glm::pi<float>() - corner, glm::pi<float>() + corner, 2 * glm::pi<float>() - corner}) {
            if (a < sweep) angles.push_back(a);
        }
        angles.push_back(sweep);
        const auto onEdge = [&](float a) {
            glm::vec2 d(std::sin(a), std::cos(a));
            // Mirrors the outline only. The texture coordinates come from the position, so the
            // picture itself is not flipped.
            if (counterClockwise) d.x = -d.x;
            // The distance along the ray to the side edges, and below to the top and bottom; the
            // nearer one is met first. A ray parallel to an edge gets a huge value so that the
            // other wins.
            const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
            const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
            return centre + d * std::min(tx, ty);
        };
        for (size_t i = 0; i + 1 < angles.size(); ++i) {
            triangle(texture, centre, onEdge(angles[i]), onEdge(angles[i + 1]), r, color);
        }
    }

    void drawSprite(const Sprite& s, glm::vec4 color) {
        auto* atlas = world->system<SpriteAtlas>();
        SpriteFrame plain;
        const SpriteFrame* frame = &plain;
        if (atlas)
            frame = &atlas->get(s.spriteName);
        else
            warnOnce("atlas", "UI pass: the world has no SpriteAtlas; sprites draw as plain boxes");
        // A frame without an image is drawn with the white pixel, as a box in the sprite's colour.
        const GpuTexture* tex = frame->image ? imageTexture(frame->image, false) : &white;
        if (!tex || !tex->valid()) return;

        glm::vec2 size = s.size;
        // A size not set in both directions falls back to the region's own pixels, or to 100 by
        // 100 without an image.
        if (size.x <= 0 || size.y <= 0)
            size = frame->image ? glm::vec2(frame->region.z, frame->region.w) : glm::vec2(100);
        const glm::vec2 texSize =
            frame->image ? glm::vec2(frame->image->width(), frame->image->height()) : glm::vec2(1);
        // The region is x, y, width and height in pixels. In a 128 by 128 image, (64, 0, 32, 32)
        // gives uv0 (0.5, 0) and uv1 (0.75, 0.25).
        const glm::vec2 uv0 = frame->image ? glm::vec2(frame->region.x, frame->region.y) / texSize : glm::vec2(0);
        const glm::vec2 uv1 =
            frame->image ? glm::vec2(frame->region.x + frame->region.z, frame->region.y + frame->region.w) / texSize
                         : glm::vec2(1);
        const Rect whole{-size * 0.5f, size * 0.5f, uv0, uv1};

        // A NaN would pass through clamp and fail the comparisons below, so a fill that is not
        // finite counts as full.
        const float fill = std::isfinite(s.fillAmount) ? std::clamp(s.fillAmount, 0.0f, 1.0f) : 1.0f;
        if (fill <= 0.0f) return;
        // A partly filled radial sprite returns here, before the border is looked at, so it is
        // stretched whole even when its type is Sliced.
        if (s.fillDirection == Sprite::FillDirection::Radial360 && fill < 1.0f) {
            radial(tex->id(), whole, fill, s.invertFill, color);
            return;
        }
        Rect clip = whole;
        if (fill < 1.0f) {
            // The clip keeps the left part, or the right when inverted. A sprite 200 wide at fill
            // 0.25 keeps x from -100 to -50, or from 50 to 100. The vertical case keeps the
            // bottom, or the top when inverted.
            if (s.fillDirection == Sprite::FillDirection::Horizontal) {
                if (s.invertFill)
                    clip.min.x = whole.max.x - size.x * fill;
                else
                    clip.max.x = whole.min.x + size.x * fill;
            } else {
                if (s.invertFill)
                    clip.min.y = whole.max.y - size.y * fill;
                else
                    clip.max.y = whole.min.y + size.y * fill;
            }
        }
        // Border widths in image pixels: x left, y bottom, z right, w top.
        const glm::vec4 border = frame->border;
        if (s.type == Sprite::Type::Simple || border == glm::vec4(0.0f) || !frame->image) {
            // covered ignores the clip, so it serves only full sprites; a partial fill goes
            // through rect.
            if (frame->image && fill >= 1.0f)
                covered(tex->id(), *frame, whole, color);
            else
                rect(tex->id(), whole, clip, color);
            return;
        }
        // Nine slices: the border keeps its pixel size (shrunk when the sprite is smaller).
        float l = border.x, b = border.y, rgt = border.z, t = border.w;
        // Borders of 16 and 16 on a sprite 24 wide are scaled by 0.75 to 12 and 12. The middle
        // column then has no width and rect drops it.
        if (l + rgt > size.x) {
            const float k = size.x / (l + rgt);
            l *= k, rgt *= k;
        }
        if (b + t > size.y) {
            const float k = size.y / (b + t);
            b *= k, t *= k;
        }
        const float xs[4] = {whole.min.x, whole.min.x + l, whole.max.x - rgt, whole.max.x};
        // Uses the border before shrinking, so a small sprite shows its whole corners scaled down
        // and not cropped.
        const float us[4] = {uv0.x, uv0.x + border.x / texSize.x, uv1.x - border.z / texSize.x, uv1.x};
        const float ys[4] = {whole.max.y, whole.max.y - t, whole.min.y + b, whole.min.y};  // top down
        const float vs[4] = {uv0.y, uv0.y + border.w / texSize.y, uv1.y - border.y / texSize.y, uv1.y};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                // ys runs from the top down, so the cell's lower edge is the next entry, while vs
                // goes down the image in step with it.
                const Rect cell{
                    {xs[col], ys[row + 1]}, {xs[col + 1], ys[row]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}};
                rect(tex->id(), cell, clip, color);
            }
        }
    }

    void drawTexture(const UiTexture& t, glm::vec4 color) {
        const GpuTexture* tex = nullptr;
        glm::vec2 natural(0.0f);
        // An image set directly wins over the path; with neither, nothing is drawn.
        if (t.image && !t.image->empty()) {
            tex = imageTexture(t.image, false);
            natural = {t.image->width(), t.image->height()};
        } else if (!t.texturePath.empty()) {
            TextureRegistry& reg = registry();
            natural = reg.size(t.texturePath);
            tex = &reg.gpuTexture(t.texturePath);
        } else {
            return;
        }
        if (!tex || !tex->valid()) return;
        glm::vec2 size = t.size;
        if (size.x <= 0 || size.y <= 0) size = natural;
        const Rect r{
            -size * 0.5f, size * 0.5f, {t.uvRect.x, t.uvRect.y}, {t.uvRect.x + t.uvRect.z, t.uvRect.y + t.uvRect.w}};
        rect(tex->id(), r, r, color);
    }

    void drawText(const std::string& s, int fontSize, int wrapWidth, Label::Alignment align, glm::vec4 color,
                  Label::Effect effect, glm::vec4 effectColor, glm::vec2 effectDistance) {
        if (s.empty() || !text) return;
        const TextAlign a = align == Label::Alignment::Left    ? TextAlign::Left
                            : align == Label::Alignment::Right ? TextAlign::Right
                                                               : TextAlign::Center;
        const std::shared_ptr<const Image> bitmap = text->rasterize(s, fontSize, wrapWidth, a);
        if (!bitmap) return;
        const GpuTexture* tex = imageTexture(bitmap, true);
        if (!tex) return;
        const glm::vec2 size(bitmap->width(), bitmap->height());
        // The object's position is the left end of left-aligned text, the right end of
        // right-aligned text and otherwise the middle. A bitmap 200 wide starts at 0, -200 or
        // -100. Vertically it is centred in each case.
        float x0 = -size.x * 0.5f;
        if (align == Label::Alignment::Left) x0 = 0.0f;
        if (align == Label::Alignment::Right) x0 = -size.x;
        const Rect r{{x0, -size.y * 0.5f}, {x0 + size.x, size.y * 0.5f}, {0, 0}, {1, 1}};
        const auto at = [&](glm::vec2 offset, glm::vec4 c) {
            const Rect moved{r.min + offset, r.max + offset, r.uvMin, r.uvMax};
            rect(tex->id(), moved, moved, c);
        };
        // The effect fades with the text: an effect alpha of 0.5 under a text alpha of 0.5 is
        // drawn at 0.25.
        const glm::vec4 fx(glm::vec3(effectColor), effectColor.a * color.a);
        const glm::vec2 d = effectDistance;
        // Local y grows upwards, so the sign is turned to let a positive distance drop the shadow
        // below the text.
        if (effect == Label::Effect::Shadow) at({d.x, -d.y}, fx);
        if (effect == Label::Effect::Outline) {
            // The outline is the same bitmap drawn eight times round the text, so an outlined
            // label costs nine quads but one texture.
            for (glm::vec2 o : {glm::vec2(-d.x, -d.y), glm::vec2(0, -d.y), glm::vec2(d.x, -d.y), glm::vec2(-d.x, 0),
                                glm::vec2(d.x, 0), glm::vec2(-d.x, d.y), glm::vec2(0, d.y), glm::vec2(d.x, d.y)}) {
                at(o, fx);
            }
        }
        // Drawn last, so that the text lies over its own shadow or outline.
        at({0, 0}, color);
    }

    void drawTextMesh(const TextMesh& m, Camera& camera) {
        if (m.color.a <= 0.0f || m.text.empty()) return;
        const float aspect = static_cast<float>(space.screenSize.x) / static_cast<float>(space.screenSize.y);
        const glm::vec3 vp = camera.worldToViewportPoint(m.transform().position(), aspect);
        // Drops a point that is not beyond the near plane. The comparison is negated so that a NaN
        // depth is dropped as well.
        if (!(vp.z > camera.nearClipPlane) || !std::isfinite(vp.x) || !std::isfinite(vp.y)) return;
        // Viewport y grows upwards and pixel y downwards: 0.75 on a screen 1080 high becomes pixel
        // row 270.
        const glm::vec2 px(vp.x * space.screenSize.x, (1.0f - vp.y) * space.screenSize.y);
        const glm::vec2 ui = space.toUi(px) + m.offset;
        const glm::vec3 scale = m.transform().lossyScale();
        // Only scale and position go into the matrix. The object's rotation is left out, which
        // keeps the text facing the screen.
        model = glm::mat4(1.0f);
        model[0][0] = scale.x;
        model[1][1] = scale.y;
        model[3] = glm::vec4(ui, 0.0f, 1.0f);
        drawText(shownText(*world, m), m.fontSize, 0, Label::Alignment::Center, m.color, Label::Effect::None, {}, {});
    }

    void build(World& w) {
        vertices.clear();
        batches.clear();
        tree.collect(w);
        // The 3D texts go in before the widgets, so widgets cover them. Without a main camera they
        // are skipped.
        if (!tree.textMeshes.empty()) {
            if (Camera* camera = Camera::main(w)) {
                for (TextMesh* m : tree.textMeshes) drawTextMesh(*m, *camera);
            }
        }
        for (const UiTree::WidgetItem& item : tree.widgets) {
            Widget* widget = item.widget;
            // Written as a negation so that a NaN alpha is skipped along with zero and below.
            if (!(widget->color.a > 0.0f)) continue;
            model = widget->transform().localToWorldMatrix();
            // drawTextMesh leaves its own matrix in model, so each widget sets model before it is
            // drawn. A widget of none of the three kinds below adds nothing.
            if (auto* s = dynamic_cast<Sprite*>(widget)) {
                drawSprite(*s, s->color);
            } else if (auto* l = dynamic_cast<Label*>(widget)) {
                // Rounded up to a whole number, 120.3 to 121. A width that is zero, negative or
                // not finite is passed as 0, as drawTextMesh does.
                const int wrap = l->width > 0.0f && std::isfinite(l->width) ? static_cast<int>(std::ceil(l->width)) : 0;
                drawText(shownText(w, *l), l->fontSize, wrap, l->alignment, l->color, l->effect, l->effectColor,
                         l->effectDistance);
            } else if (auto* t = dynamic_cast<UiTexture*>(widget)) {
                drawTexture(*t, t->color);
            }
        }
    }

    void submit(glm::ivec2 viewport) {
        if (vertices.empty()) return;
        // The state is set here in full because earlier passes may have left it otherwise. All
        // vertices have z 0, so the order of drawing, not depth, must decide what is on top.
        glViewport(0, 0, viewport.x, viewport.y);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that an opaque target stays opaque: a half clear pixel
        // over alpha 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        program.use();
        if (textureUniform >= 0) glUniform1i(textureUniform, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STREAM_DRAW);
        // Batches are drawn in the order they were built, since blending depends on what is
        // already there.
        for (const Batch& b : batches) {
            glBindTexture(GL_TEXTURE_2D, b.texture);
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
            if (stats) ++stats->drawCalls;
        }
        glBindVertexArray(0);
    }
};

UiRenderer::UiRenderer(TextRasterizer* text) : impl_(std::make_shared<Impl>()) {
    impl_->text = text ? text : &TextRasterizer::shared();
    impl_->stats = &stats_;
}

// The renderer may already be gone (the world drops its systems in order), so the pass is not
// removed here: its callback holds only a weak reference and does nothing once we are gone.
UiRenderer::~UiRenderer() = default;

void UiRenderer::attach(World& world) {
    // Without a Renderer the id stays -1, so the next call to render tries again.
    if (impl_->overlayId >= 0 || drawnByOthers_) return;
    Renderer* renderer = world.system<Renderer>();
    if (!renderer) return;
    std::weak_ptr<Impl> weak = impl_;
    UiRenderer* self = this;
    World* w = &world;
    impl_->overlayId = renderer->addOverlayPass([weak, self, w](int width, int height) {
        // self may be touched only once the lock has worked, because impl_ goes away together with
        // the renderer that owns it.
        if (auto impl = weak.lock(); impl && !self->drawnByOthers_) self->drawFrame(*w, {width, height});
    });
}

// Draws nothing itself; the drawing happens later, when the Renderer runs the overlay pass.
void UiRenderer::render(World& world) { attach(world); }

void UiRenderer::draw(World& world, glm::ivec2 viewport) {
    // The flag stays set, so after the first direct call the overlay callback does nothing and the
    // UI is not drawn twice.
    drawnByOthers_ = true;
    drawFrame(world, viewport);
}

void UiRenderer::drawFrame(World& world, glm::ivec2 viewport) {
    // Cleared before the early returns, so a frame that draws nothing reports zeros.
    stats_ = {};
    if (viewport.x <= 0 || viewport.y <= 0) return;
    Impl& impl = *impl_;
    impl.world = &world;
    // Must come before build, which already uploads textures while it gathers the geometry.
    if (!impl.ensureGl()) return;
    impl.space = UiSpace::forScreen(viewport.x, viewport.y);
    if (impl.text) impl.text->beginFrame();
    impl.build(world);
    impl.submit(viewport);
    if (world.sceneLoads() != impl.drawnSceneLoads) {
        // The first frame of a new scene: the old scene's texts go now, not two seconds later.
        impl.drawnSceneLoads = world.sceneLoads();
        // dropIdle goes first: sweep can only remove the copies of images that nothing holds any
        // more.
        if (impl.text) impl.text->dropIdle(0);
        impl.sweep();
    } else if (++impl.framesDrawn % 60 == 0) {
        // Texts off the screen for two seconds go, then the GPU copies of images that went.
        if (impl.text) impl.text->dropIdle(kTextIdleFrames);
        impl.sweep();
    }
}

}  // namespace engine
