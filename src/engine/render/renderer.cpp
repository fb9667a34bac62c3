#include "engine/render/renderer.h"

#include <cstdint>

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <glm/gtc/type_ptr.hpp>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/image/png_file.h"
#include "engine/platform/freed_memory.h"
#include "engine/platform/gl_context.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture_registry.h"

namespace engine {

namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uUvScaleOffset;
uniform int uLit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
    vColor = aColor;
    if (uLit != 0) {
        float diffuse = max(dot(normalize(uNormalMatrix * aNormal), uToLight), 0.0);
        vColor.rgb *= uAmbient + uLightColor * diffuse;
    }
}
)";

// Images are stored top row first while uvs count v from the bottom, hence 1 - v. The light is
// worked out per vertex: the models are flat-faced and low in polygons, and a software renderer
// spends its time per pixel.
const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vec2(vUv.x, 1.0 - vUv.y)) * uColor * vColor;
}
)";

// For surfaces with no texture of their own, which the program above draws with a white one:
// 1.0 times a colour is that colour, so the pixels are the same bits, without a texture read for
// each (on a software driver, the stands alone are a fifth of a match frame's pixels).
const char* kUntexturedFragmentShader = R"(#version 330 core
in vec4 vColor;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor * vColor;
}
)";

// A scene program and where its uniforms are (-1 for one it does not use).
struct SceneProgram {
    ShaderProgram program;
    GLint viewProj = -1, model = -1, normalMatrix = -1, uvScaleOffset = -1, texture = -1, color = -1, lit = -1,
          toLight = -1, lightColor = -1, ambient = -1;

    bool build(const std::string& name, const char* fragmentSource) {
        if (!program.build(name, kVertexShader, fragmentSource)) return false;
        const GLuint p = program.id();
        viewProj = glGetUniformLocation(p, "uViewProj");
        model = glGetUniformLocation(p, "uModel");
        normalMatrix = glGetUniformLocation(p, "uNormalMatrix");
        uvScaleOffset = glGetUniformLocation(p, "uUvScaleOffset");
        texture = glGetUniformLocation(p, "uTexture");
        color = glGetUniformLocation(p, "uColor");
        lit = glGetUniformLocation(p, "uLit");
        toLight = glGetUniformLocation(p, "uToLight");
        lightColor = glGetUniformLocation(p, "uLightColor");
        ambient = glGetUniformLocation(p, "uAmbient");
        return true;
    }
};

// Interleaved vertex: position, normal, uv, colour (4 normalised bytes).
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};
static_assert(sizeof(Vertex) == 36);

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::uint64_t context = 0;
    ~GpuMesh() {
        if (context != liveGlContext() || context == 0) return;  // names died with their context
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

struct DrawItem {
    MeshRenderer* renderer;
    const Material* material;
    GpuMesh* mesh;
    const GpuTexture* texture;
    glm::mat4 model;
    float distance;  // from the camera, for transparent ordering
    int order;       // the renderer's drawOrder, for opaque ordering
    bool lit;
    bool untextured;  // the white texture: drawn by the program without a texture read
};

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

struct Renderer::Impl {
    Window& window;
    bool ready = false;
    bool present = true;
    SceneProgram textured, untextured;
    bool haveUntextured = false;

    // The scene is drawn straight into the window's back buffer: a frame buffer of our own
    // would cost a second full-size colour buffer and a copy a frame. The picture can be read
    // back until it is presented (readFrame, screenshots and frame requests are served then).
    glm::ivec2 frameSize{0};
    bool haveFrame = false;
    std::vector<std::function<void(const Image&)>> frameRequests;
    // Drawing only one frame in `drawInterval` (automation runs that need few pictures).
    int drawInterval = 1;
    std::int64_t renderCalls = 0;
    bool forceDraw = false;
    // A scene built at the end of this frame has not run its Start yet: its first picture would
    // show the look it was built with, not the one its scripts set up, for one frame.
    bool sceneJustLoaded = false;
    bool returnMemoryAfterDraw = false;
    static constexpr int kIdleCheckDraws = 600;
    static constexpr std::uint64_t kIdleTextureDraws = 1800;
    int drawsSinceIdleCheck = 0;
    bool drewLast = false;

    std::vector<Ref<MeshRenderer>> tracked;
    bool scanned = false;
    std::vector<DrawItem> opaque, transparent;
    std::vector<Vertex> staging;
    std::set<const Mesh*> reportedBadMesh;

    struct Overlay {
        int id;
        std::shared_ptr<OverlayPass> pass;  // shared: a running pass survives the list changing
    };
    std::vector<Overlay> overlays;
    int nextOverlayId = 1;

    std::string pendingScreenshot;
    TextureRegistry ownTextures;
    RenderStats stats;
    std::uint64_t context = 0;

    explicit Impl(Window& w) : window(w) {}

    TextureRegistry& texturesOf(World& world) {
        TextureRegistry* shared = world.service<TextureRegistry>();
        return shared ? *shared : ownTextures;
    }

    // Textures left undrawn for a long stretch (a screen closed long ago) are let go, and the
    // memory freed since the last check goes back to the system. The C library keeps freed
    // pages in holes of its heap: labels rasterised again, screens opened and closed and the
    // driver's own buffers left a later match 6-10 MB above the first one. Handing them back
    // takes 0.2-2.5 ms, once in ten seconds of drawing.
    void releaseIdleMemory(World& world) {
        if (++drawsSinceIdleCheck < kIdleCheckDraws) return;
        drawsSinceIdleCheck = 0;
        texturesOf(world).releaseIdleGpu(kIdleTextureDraws);
        returnFreedMemory();
    }

    bool contextAlive() const { return context != 0 && context == liveGlContext(); }

    // Uploads the mesh if it changed since its last upload; null when it cannot be drawn.
    GpuMesh* meshBuffers(Mesh& mesh) {
        // A hand-built mesh that was never marked still needs bounds and complete arrays.
        if (mesh.version() == 0) mesh.markChanged();
        auto& slot = mesh.gpu_;
        auto* gpu = static_cast<GpuMesh*>(slot.buffers.get());
        if (gpu && gpu->context == context && slot.version == mesh.version()) return gpu->indexCount ? gpu : nullptr;

        const std::size_t n = mesh.positions.size();
        for (std::uint32_t i : mesh.indices) {
            if (i >= n) {
                if (reportedBadMesh.insert(&mesh).second) {
                    logError("Renderer: mesh \"" + mesh.name +
                             "\" has indices past its vertices (call markChanged after editing); not drawn");
                }
                return nullptr;
            }
        }
        if (!gpu || gpu->context != context) {
            auto fresh = std::make_shared<GpuMesh>();
            fresh->context = context;
            glGenVertexArrays(1, &fresh->vao);
            glGenBuffers(1, &fresh->vbo);
            glGenBuffers(1, &fresh->ibo);
            glBindVertexArray(fresh->vao);
            glBindBuffer(GL_ARRAY_BUFFER, fresh->vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fresh->ibo);
            const auto stride = static_cast<GLsizei>(sizeof(Vertex));
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex, color)));
            slot.buffers = fresh;
            gpu = fresh.get();
        } else {
            glBindVertexArray(gpu->vao);
            glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
        }
        staging.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            Vertex& v = staging[i];
            const glm::vec3 p = mesh.positions[i];
            const glm::vec3 nn = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
            const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0);
            const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1);
            std::memcpy(v.position, &p, sizeof v.position);
            std::memcpy(v.normal, &nn, sizeof v.normal);
            std::memcpy(v.uv, &uv, sizeof v.uv);
            v.color[0] = toByte(c.r);
            v.color[1] = toByte(c.g);
            v.color[2] = toByte(c.b);
            v.color[3] = toByte(c.a);
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(Vertex)), staging.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        gpu->indexCount = static_cast<GLsizei>(mesh.indices.size());
        slot.version = mesh.version();
        ++stats.meshUploads;
        return gpu->indexCount ? gpu : nullptr;
    }

    void scan(World& world) {
        tracked.clear();
        for (GameObject* root : world.rootObjects()) {
            for (MeshRenderer* r : root->getComponentsInChildren<MeshRenderer>()) tracked.emplace_back(r);
        }
        scanned = true;
    }

    void collect(World& world, const glm::mat4& viewProj, const glm::vec3& eye, const glm::vec3& eyeForward) {
        opaque.clear();
        transparent.clear();
        TextureRegistry* textures = &texturesOf(world);

        // Frustum planes (Gribb-Hartmann) for sphere culling.
        glm::vec4 planes[6];
        for (int i = 0; i < 3; ++i) {
            const glm::vec4 row3(viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3]);
            const glm::vec4 rowI(viewProj[0][i], viewProj[1][i], viewProj[2][i], viewProj[3][i]);
            planes[2 * i] = row3 + rowI;
            planes[2 * i + 1] = row3 - rowI;
        }
        for (glm::vec4& p : planes) p /= std::max(glm::length(glm::vec3(p)), 1e-12f);

        const GpuTexture* white = &textures->whiteTexture();
        std::size_t live = 0;
        for (std::size_t i = 0; i < tracked.size(); ++i) {
            MeshRenderer* r = tracked[i].get();
            if (!r) continue;
            tracked[live++] = tracked[i];
            if (!r->visible()) continue;
            GpuMesh* gpu = meshBuffers(*r->mesh);
            if (!gpu) continue;

            const glm::mat4 model = r->transform().localToWorldMatrix();
            const Bounds wb = r->mesh->bounds().transformed(model);
            const glm::vec3 centre = wb.center();
            const float radius = glm::length(wb.extents());
            bool inside = true;
            for (const glm::vec4& p : planes) {
                if (glm::dot(glm::vec3(p), centre) + p.w < -radius) {
                    inside = false;
                    break;
                }
            }
            if (!inside) {
                ++stats.culled;
                continue;
            }
            static const Material kDefault;
            const Material* m = r->material ? r->material.get() : &kDefault;
            const ShaderKind kind = shaderKind(m->shader);
            const GpuTexture* texture = &textures->gpuTexture(m->mainTexture);
            DrawItem item{r,
                          m,
                          gpu,
                          texture,
                          model,
                          glm::dot(centre - eye, eyeForward),
                          r->drawOrder,
                          kind != ShaderKind::Unlit,
                          haveUntextured && texture == white};
            (kind == ShaderKind::TransparentDiffuse ? transparent : opaque).push_back(item);
        }
        tracked.resize(live);

        // Opaque: in draw order, and within it grouped so that texture and material changes are
        // rare. Transparent: far to near.
        std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.lit != b.lit) return a.lit < b.lit;
            if (a.texture != b.texture) return a.texture < b.texture;
            return a.material < b.material;
        });
        std::sort(transparent.begin(), transparent.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    }

    void draw(const std::vector<DrawItem>& items) {
        const GpuTexture* boundTexture = nullptr;
        const SceneProgram* current = nullptr;
        int lit = -1;
        bool mirrored = false;
        glFrontFace(GL_CW);
        for (const DrawItem& it : items) {
            const SceneProgram& u = it.untextured ? untextured : textured;
            if (&u != current) {
                u.program.use();
                current = &u;
                lit = -1;  // a uniform's value is the program's own
            }
            if (it.texture != boundTexture) {
                it.texture->bind(0);
                boundTexture = it.texture;
            }
            if (static_cast<int>(it.lit) != lit) {
                lit = it.lit;
                glUniform1i(u.lit, lit);
            }
            const Material& m = *it.material;
            glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(it.model));
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(it.model)));
            glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
            glUniform4f(u.uvScaleOffset, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                        m.mainTextureOffset.y);
            // A mirroring scale turns the triangles around on screen.
            const bool mirror = glm::determinant(glm::mat3(it.model)) < 0.0f;
            if (mirror != mirrored) {
                glFrontFace(mirror ? GL_CCW : GL_CW);
                mirrored = mirror;
            }
            glBindVertexArray(it.mesh->vao);
            glDrawElements(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
        }
        glFrontFace(GL_CW);
    }

    void drawScene(World& world, glm::ivec2 size) {
        Camera* camera = Camera::main(world);
        const glm::vec4 clear = camera ? camera->clearColor : glm::vec4(0, 0, 0, 1);
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        glClearDepth(1.0);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (!camera || !ready) return;

        const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
        const glm::mat4 viewProj = camera->projectionMatrix(aspect) * camera->viewMatrix();
        const Transform& eye = camera->transform();
        collect(world, viewProj, eye.position(), eye.forward());

        glm::vec3 toLight = glm::normalize(glm::vec3(-0.3f, 1.0f, -0.5f));
        glm::vec3 lightColor(1.0f), ambient(0.45f, 0.45f, 0.5f);
        if (Light* light = Light::main(world)) {
            toLight = -light->transform().forward();
            lightColor = light->color * light->intensity;
            ambient = light->ambient;
        }

        for (SceneProgram* u : {&textured, &untextured}) {
            if (!u->program.valid()) continue;
            u->program.use();
            glUniformMatrix4fv(u->viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniform1i(u->texture, 0);
            glUniform3fv(u->toLight, 1, glm::value_ptr(toLight));
            glUniform3fv(u->lightColor, 1, glm::value_ptr(lightColor));
            glUniform3fv(u->ambient, 1, glm::value_ptr(ambient));
        }

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        draw(opaque);
        // Handed over now, a software driver's drawing threads fill the opaque part while this
        // thread prepares the rest. Without it, Mesa's llvmpipe stopped at the net's draw each
        // frame until everything before it was drawn, and the rest of the frame waited on that.
        glFlush();

        // Transparent surfaces test against the opaque depth but do not write their own.
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        draw(transparent);
        glDepthMask(GL_TRUE);
        stats.opaque = static_cast<int>(opaque.size());
        stats.transparent = static_cast<int>(transparent.size());
        glBindVertexArray(0);
    }

    void runOverlays(glm::ivec2 size) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(0);
        // Passes added during this loop start next frame; removed ones are skipped at once.
        const std::size_t count = overlays.size();
        for (std::size_t i = 0; i < count; ++i) {
            std::shared_ptr<OverlayPass> pass = overlays[i].pass;
            if (!pass || !*pass) continue;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, size.x, size.y);
            (*pass)(size.x, size.y);
        }
        std::erase_if(overlays, [](const Overlay& o) { return !o.pass; });
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void serveFrameRequests() {
        if (frameRequests.empty()) return;
        const Image frame = readFrame();
        // Taken out first: a consumer may ask for another frame.
        std::vector<std::function<void(const Image&)>> requests;
        requests.swap(frameRequests);
        for (auto& consumer : requests) consumer(frame);
    }

    Image readFrame() {
        if (!haveFrame || !contextAlive()) return Image();
        Image img(frameSize.x, frameSize.y);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, frameSize.x, frameSize.y, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        img.flipVertical();  // GL reads the bottom row first
        // A screenshot is opaque whatever the blending left in the alpha channel.
        for (std::size_t i = 3; i < img.byteSize(); i += 4) img.data()[i] = 255;
        return img;
    }
};

Renderer::Renderer(Window& window) : impl_(std::make_unique<Impl>(window)) {
    Impl& r = *impl_;
    if (!window.isOpen() || liveGlContext() == 0) {
        logError("Renderer: the window has no GL context; nothing will be drawn");
        return;
    }
    r.context = liveGlContext();
    if (!r.textured.build("scene", kFragmentShader)) {
        logError("Renderer: the scene shader is unavailable; frames will only be cleared");
    } else {
        r.ready = true;
        // Without it the textured program draws those surfaces too, as it did before.
        r.haveUntextured = r.untextured.build("untextured scene", kUntexturedFragmentShader);
    }
    r.opaque.reserve(256);
    r.transparent.reserve(64);
}

Renderer::~Renderer() = default;

bool Renderer::ready() const { return impl_->ready; }

void Renderer::track(MeshRenderer& renderer) {
    // Before the first frame's full scan there is nothing to add to.
    if (impl_->scanned) impl_->tracked.emplace_back(&renderer);
}

void Renderer::sceneLoaded(World& world) {
    impl_->sceneJustLoaded = true;
    // The textures of the old scene go with it; the new scene's are built and uploaded as it
    // draws them (a few tens of ms at a load), so a floor or background of an earlier match is
    // never held next to the current one.
    if (impl_->contextAlive()) impl_->texturesOf(world).releaseGpu();
}

void Renderer::render(World& world) {
    Impl& r = *impl_;
    if (r.sceneJustLoaded) {
        // Skipped; a forced draw or a pending screenshot waits for the next frame.
        r.sceneJustLoaded = false;
        r.returnMemoryAfterDraw = true;
        r.drewLast = false;
        ++r.renderCalls;
        return;
    }
    const bool draw = r.drawInterval <= 1 || r.forceDraw || !r.pendingScreenshot.empty() || !r.frameRequests.empty() ||
                      r.renderCalls % r.drawInterval == 0;
    ++r.renderCalls;
    r.forceDraw = false;
    r.drewLast = false;
    if (!draw) return;
    if (!r.contextAlive()) return;
    r.stats = RenderStats{};
    const glm::ivec2 size = r.window.drawableSize();
    if (size.x <= 0 || size.y <= 0) return;  // minimised
    if (!r.scanned) r.scan(world);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    r.texturesOf(world).beginFrame();
    r.drawScene(world, size);
    r.runOverlays(size);
    r.releaseIdleMemory(world);
    if (r.returnMemoryAfterDraw) {
        // The new scene's first picture painted its textures, uploaded them and let go of the
        // pixels: those holes go back now rather than at the next check.
        r.returnMemoryAfterDraw = false;
        returnFreedMemory();
    }
    r.frameSize = size;
    r.haveFrame = true;
    r.drewLast = true;

    if (!r.pendingScreenshot.empty()) {
        const std::string path = std::move(r.pendingScreenshot);
        r.pendingScreenshot.clear();
        screenshot(path);
    }
    r.serveFrameRequests();
    if (r.present) {
        // The swap of an offscreen window does nothing, and a software driver would then queue
        // frame after frame without drawing them: hand the frame over first.
        glFinish();
        r.window.swap();
        r.haveFrame = false;  // the back buffer's content is undefined after a swap
    }
}

int Renderer::addOverlayPass(OverlayPass pass) {
    const int id = impl_->nextOverlayId++;
    impl_->overlays.push_back({id, std::make_shared<OverlayPass>(std::move(pass))});
    return id;
}

void Renderer::removeOverlayPass(int id) {
    for (auto& o : impl_->overlays) {
        if (o.id == id) o.pass.reset();
    }
}

Image Renderer::readFrame() const { return impl_->readFrame(); }

bool Renderer::screenshot(const std::string& path) {
    Image frame = impl_->readFrame();
    if (frame.empty()) {
        logError("Renderer: no frame drawn yet; screenshot " + path + " not written");
        return false;
    }
    if (!writePng(frame, path)) return false;
    logInfo("Renderer: screenshot " + path);
    return true;
}

void Renderer::requestScreenshot(const std::string& path) { impl_->pendingScreenshot = path; }

void Renderer::requestFrame(std::function<void(const Image&)> consumer) {
    // A pending request has the next frame drawn even in runs that skip frames (see render).
    if (consumer) impl_->frameRequests.push_back(std::move(consumer));
}

void Renderer::setPresent(bool present) { impl_->present = present; }
void Renderer::setDrawInterval(int frames) { impl_->drawInterval = frames < 1 ? 1 : frames; }
void Renderer::drawNextFrame() { impl_->forceDraw = true; }
bool Renderer::drewLastFrame() const { return impl_->drewLast; }

TextureRegistry& Renderer::ownTextures() { return impl_->ownTextures; }

const RenderStats& Renderer::stats() const { return impl_->stats; }

}  // namespace engine
