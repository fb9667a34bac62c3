// CPU images and PNG files: clipping, compositing and a libpng round trip.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/image/image.h"
#include "engine/image/png_file.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// An empty directory under the system's temporary one. The process id keeps test processes running
// at the same time apart, and anything left under the same name is removed first.
fs::path freshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("oc_render_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Reads with libpng directly, independent of the engine's reader.
Image readWithLibpng(const std::string& path) {
    png_image png;
    // libpng's simplified API needs the struct zeroed and its version set before the first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return Image();
    // Set after the header is read, because that call fills in the file's own format. Asking for
    // RGBA makes libpng convert to four bytes a pixel, whatever the file holds.
    png.format = PNG_FORMAT_RGBA;
    Image img(static_cast<int>(png.width), static_cast<int>(png.height));
    // The row stride of 0 means tightly packed rows, top row first. A failed read gives an empty
    // image, which cannot equal the picture a test expects.
    if (!png_image_finish_read(&png, nullptr, img.data(), 0, nullptr)) return Image();
    return img;
}

}  // namespace

TEST(RenderImage, BlitAndFillClipAtEveryEdge) {
    Image dst(4, 4, Rgba8(0, 0, 0, 255));
    Image src(3, 3, Rgba8(255, 0, 0, 255));
    src.setPixel(0, 0, Rgba8(0, 255, 0, 255));
    dst.blit(src, -1, -1);  // only src (1..2, 1..2) lands, at dst (0..1, 0..1)
    EXPECT_EQ(dst.pixel(0, 0), Rgba8(255, 0, 0, 255)) << "the clipped-off green corner must not land";
    EXPECT_EQ(dst.pixel(1, 1), Rgba8(255, 0, 0, 255));
    EXPECT_EQ(dst.pixel(2, 2), Rgba8(0, 0, 0, 255));
    dst.blit(src, 3, 3);  // one pixel: the green corner
    EXPECT_EQ(dst.pixel(3, 3), Rgba8(0, 255, 0, 255));
    dst.blit(src, 10, -10);  // wholly outside: nothing, no crash
    // Rows -5 to 0 and columns 2 to 101 are asked for, so only (2, 0) and (3, 0) land. The colour
    // is stored as given, alpha 9 included, with no blending.
    dst.fillRect(2, -5, 100, 6, Rgba8(9, 9, 9, 9));
    EXPECT_EQ(dst.pixel(3, 0), Rgba8(9, 9, 9, 9));
    EXPECT_EQ(dst.pixel(1, 0), Rgba8(255, 0, 0, 255));
    EXPECT_EQ(dst.pixel(-1, 0), Rgba8(0, 0, 0, 0)) << "outside reads transparent black";
}

TEST(RenderImage, BlendBlitCompositesStraightAlpha) {
    struct Case {
        Rgba8 dst, src, expected;
    };
    // Worked for the half case: alpha 128 / 255 is about 0.502, so red is 255 * 0.502 = 128 and
    // blue 255 * 0.498 = 127. Over a fully transparent pixel the colour must stay 200, not drop to
    // about 100 as it would if left multiplied by alpha.
    const Case cases[] = {
        {{0, 0, 255, 255}, {255, 0, 0, 0}, {0, 0, 255, 255}},      // invisible source leaves it
        {{0, 0, 255, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}},    // opaque source replaces
        {{0, 0, 255, 255}, {255, 0, 0, 128}, {128, 0, 127, 255}},  // half over opaque
        {{0, 0, 0, 0}, {200, 100, 50, 128}, {200, 100, 50, 128}},  // over nothing keeps its colour
    };
    for (const Case& c : cases) {
        Image dst(1, 1, c.dst);
        dst.blendBlit(Image(1, 1, c.src), 0, 0);
        const Rgba8 got = dst.pixel(0, 0);
        // One step of tolerance leaves room for rounding in either direction.
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.expected[k], 1) << "channel " << k;
    }
}

TEST(RenderImage, RefusedSizesGiveAnEmptyImageAndALogLine) {
    LogCapture log;
    EXPECT_TRUE(Image(-3, 4).empty());
    EXPECT_TRUE(Image(Image::kMaxSide + 1, 1).empty());
    EXPECT_EQ(log.count("Image: refused size"), 2);
    Image none;
    none.fill(Rgba8(1, 2, 3, 4));  // harmless on an empty image
    none.flipVertical();
}

TEST(RenderImage, PngRoundTripThroughLibpngKeepsEveryPixel) {
    const fs::path dir = freshDir("png");
    // Unequal sides and marked opposite corners make a flipped or transposed picture compare
    // unequal.
    Image img(5, 3, Rgba8(10, 20, 30, 255));
    img.setPixel(0, 0, Rgba8(255, 0, 0, 255));
    img.setPixel(4, 2, Rgba8(0, 0, 255, 128));  // alpha survives
    // Colour under zero alpha has to survive too, so the pixels may not be multiplied by alpha on
    // the way.
    img.setPixel(2, 1, Rgba8(1, 2, 3, 0));
    const std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(writePng(img, path));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    // Read by libpng first: a mistake made alike in writePng and readPng would cancel out in the
    // round trip below.
    EXPECT_EQ(readWithLibpng(path), img) << "orientation, channel order and alpha must all survive";
    auto back = readPng(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, img);
    fs::remove_all(dir);
}

TEST(RenderImage, PngFailuresReportAndLeaveNothingBehind) {
    const fs::path dir = freshDir("pngfail");
    LogCapture log;
    EXPECT_FALSE(writePng(Image(2, 2), (dir / "missing" / "x.png").string()));
    EXPECT_FALSE(writePng(Image(), (dir / "empty.png").string()));
    EXPECT_FALSE(fs::exists(dir / "empty.png"));
    std::ofstream(dir / "fake.png") << "not a png at all";
    EXPECT_FALSE(readPng((dir / "fake.png").string()).has_value());
    EXPECT_FALSE(readPng((dir / "absent.png").string()).has_value());
    // Two failed writes and two failed reads, with one line logged for each.
    EXPECT_EQ(log.count("PNG:"), 4);
    fs::remove_all(dir);
}
