/*
 * Keeps a small texture for the last replay's picture and publishes a copy of it to the widgets.
 * Awake sizes the texture and starts a chain of timers that ends in UpdateSprite, while
 * fillFromFrame writes the picture separately, whenever a frame is handed over. Only what was
 * filled in before UpdateSprite runs is shown.
 */
#include "match/presentation/replay/last_thumbnail_sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_event_system.h"

int LastThumbnailSprite::heightFor(int screenWidth, int screenHeight, int width) {
    // Without a usable screen size the thumbnail becomes a square.
    if (screenWidth <= 0 || screenHeight <= 0) return width;
    const double exact = static_cast<double>(screenHeight) / screenWidth * width;
    const double below = std::floor(exact);
    const double rest = exact - below;
    const auto lower = static_cast<long long>(below);
    // 1920 x 1080 at width 128 gives exactly 72. Exact halves go to the even neighbour: 72.5
    // becomes 72, 73.5 becomes 74.
    int h = static_cast<int>(rest > 0.5 || (rest == 0.5 && lower % 2 != 0) ? lower + 1 : lower);
    return std::clamp(h, 1, engine::Image::kMaxSide);
}

void LastThumbnailSprite::Awake() {
    glm::ivec2 screen{1920, 1080};
    if (auto* ui = world().system<engine::UiEventSystem>()) screen = ui->space().screenSize;
    thumbnailHeight = heightFor(screen.x, screen.y, thumbnailWidth);
    myThumbnailTexture = std::make_shared<engine::Image>(thumbnailWidth, thumbnailHeight);
    if (!mySpriteRenderer) mySpriteRenderer = gameObject().getComponent<engine::UiTexture>();
    // Counted from Awake, the chain runs at 5 s (started), 6 s (thumbnail) and 11 s (stopped),
    // each step scheduling the next.
    invoke("RecordingStarted", 5.0f, [this] { RecordingStarted(); });
}

void LastThumbnailSprite::RecordingStarted() {
    if (engine::UiTexture* t = mySpriteRenderer.get()) t->image.reset();
    startRoutine(TakeThumbnail());
}

engine::Routine LastThumbnailSprite::TakeThumbnail() {
    co_await engine::waitSeconds(1.0f);
    engine::logError("thumbnail everyplay-1");
    invoke("RecordingStopped", 5.0f, [this] { RecordingStopped(); });
}

void LastThumbnailSprite::RecordingStopped() {
    engine::logError("thumbnail everyplay-0");
    UpdateSprite();
}

// myThumbnailSprite is first set here, and that is what lets ReplayDirector show the corner.
void LastThumbnailSprite::UpdateSprite() {
    // A copy of the whole texture: the widgets keep showing it as it was taken.
    myThumbnailSprite = std::make_shared<const engine::Image>(*myThumbnailTexture);
    if (engine::UiTexture* t = mySpriteRenderer.get()) t->image = myThumbnailSprite;
    if (engine::UiTexture* t = thumbnailTexture.get()) t->image = myThumbnailSprite;
}

void LastThumbnailSprite::ThumbnailTextureReady(const engine::Image* texture, bool /*portrait*/) {
    if (texture == myThumbnailTexture.get()) return;  // ours: nothing to do either way
}

void LastThumbnailSprite::fillFromFrame(const engine::Image& frame) {
    if (frame.empty() || !myThumbnailTexture) return;
    *myThumbnailTexture = downscaleImage(frame, thumbnailWidth, thumbnailHeight);
}

engine::Image downscaleImage(const engine::Image& src, int width, int height) {
    engine::Image out(width, height);
    if (src.empty() || out.empty()) return out;
    for (int y = 0; y < height; ++y) {
        const int y0 = y * src.height() / height;
        // When enlarging, the integer bounds can coincide: 2 rows into 4 give 0 and 0 for y = 0.
        // Taking at least one row keeps n above zero for the division below.
        const int y1 = std::max(y0 + 1, (y + 1) * src.height() / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * src.width() / width;
            const int x1 = std::max(x0 + 1, (x + 1) * src.width() / width);
            glm::uvec4 sum(0);
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* row = src.data() + (static_cast<std::size_t>(sy) * src.width() + x0) * 4;
                for (int sx = x0; sx < x1; ++sx, row += 4) sum += glm::uvec4(row[0], row[1], row[2], row[3]);
            }
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            // Adding n / 2 rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3, where
            // plain division gives 2.
            out.setPixel(x, y, engine::Rgba8((sum + n / 2) / n));
        }
    }
    return out;
}
