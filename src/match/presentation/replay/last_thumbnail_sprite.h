#pragma once
// LastThumbnailSprite: the small picture of the last replay. When made it allocates its texture
// with the screen's shape (128 wide), then on a fixed timetable marks a recording as started
// (5 s) and stopped (5 s after the thumbnail was taken, 1 s into it) and shows the texture on its
// own widget and on `thumbnailTexture`. The replay fills the texture with a frame of the replay,
// scaled down, while it plays.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/image/image.h"
#include "engine/ui/ui_texture.h"

class LastThumbnailSprite : public engine::Component {
public:
    std::shared_ptr<engine::Image> myThumbnailTexture;       // RGBA 8 bits a channel
    std::shared_ptr<const engine::Image> myThumbnailSprite;  // the whole texture, as shown
    engine::Ref<engine::UiTexture> mySpriteRenderer;         // on this object
    engine::Ref<engine::UiTexture> thumbnailTexture;         // another widget showing it (optional)
    bool thumbnailReady = false;                             // not used
    int thumbnailWidth = 128;
    int thumbnailHeight = 128;  // from the screen's shape

    void Awake() override;

    void RecordingStarted();
    void RecordingStopped();
    void UpdateSprite();
    // For a replay service that hands its own texture over: only compared, nothing more.
    void ThumbnailTextureReady(const engine::Image* texture, bool portrait);

    // Writes `frame`, scaled down to the thumbnail's size, into the texture.
    void fillFromFrame(const engine::Image& frame);

    // 128 wide on a `screenWidth` x `screenHeight` screen: the height rounded, halves to even.
    static int heightFor(int screenWidth, int screenHeight, int width = 128);

private:
    engine::Routine TakeThumbnail();
};

// `src` averaged down (or up) to `width` x `height`: each pixel the mean of the source pixels it covers.
engine::Image downscaleImage(const engine::Image& src, int width, int height);
