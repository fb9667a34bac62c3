// Sprites by name: built once on first use, and a visible fallback (logged once per name) for
// every way a name can fail.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/sprite_atlas.h"

using namespace engine;

namespace {

// Checks how SpriteAtlas turns names into frames. A name can be registered with a builder
// function, a finished image or a region of another sprite, and get resolves it when asked. A name
// that cannot be resolved still yields an image to draw, marked as a fallback, and is logged once.
// Registering a name again replaces its earlier result, including for regions cut from it.
Image solid(int w, int h, Rgba8 c) { return Image(w, h, c); }

TEST(SpriteAtlas, BuildsOnFirstUseOnlyOnce) {
    SpriteAtlas atlas;
    int builds = 0;
    atlas.registerSprite(
        "IconTick",
        [&] {
            ++builds;
            return solid(24, 16, Rgba8(0, 255, 0, 255));
        },
        glm::vec4(4));
    // Registering must not run the builder; the first get does, and the second reuses its frame.
    EXPECT_EQ(builds, 0);
    const SpriteFrame& f = atlas.get("IconTick");
    atlas.get("IconTick");
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(f.fallback);
    EXPECT_EQ(f.region, glm::ivec4(0, 0, 24, 16));
    EXPECT_EQ(f.border, glm::vec4(4));
    EXPECT_EQ(f.image->pixel(3, 3), Rgba8(0, 255, 0, 255));
}

TEST(SpriteAtlas, EveryFailureGivesTheFallbackAndOneLogLinePerName) {
    SpriteAtlas atlas;
    atlas.registerSprite("empty", [] { return Image(); });
    atlas.registerSprite("throws", []() -> Image { throw std::runtime_error("no pixels"); });
    atlas.registerSprite("null", std::shared_ptr<const Image>());
    atlas.registerRegion("orphan", "NoSuchSheet", {0, 0, 4, 4});
    atlas.registerRegion("loopA", "loopB", {0, 0, 4, 4});
    // These two regions name each other as their sheet, so the lookup has to notice the circle
    // instead of following it without end.
    atlas.registerRegion("loopB", "loopA", {0, 0, 4, 4});
    atlas.registerSprite("sheet", [] { return solid(16, 16, Rgba8(255)); });
    // The sheet is 16 wide and this starts at 20, so clipping leaves nothing to show.
    atlas.registerRegion("outside", "sheet", {20, 20, 4, 4});

    LogCapture log;
    for (const char* name : {"Netherlands", "empty", "throws", "null", "orphan", "loopA", "outside"}) {
        // Asking three times shows that the failure is remembered: the fallback comes back each
        // time, but the log line does not.
        for (int i = 0; i < 3; ++i) {
            const SpriteFrame& f = atlas.get(name);
            EXPECT_TRUE(f.fallback) << name;
            ASSERT_TRUE(f.image) << name;
            EXPECT_FALSE(f.image->empty()) << name;
        }
        int lines = 0;
        const std::string quoted = std::string("\"") + name + "\"";
        for (const std::string& l : log.lines()) {
            // Two wordings are accepted, and a line that has both still counts once. The quotes
            // keep a name from matching as part of a longer one.
            lines += l.find("sprite " + quoted) != std::string::npos || l.find("named " + quoted) != std::string::npos;
        }
        EXPECT_EQ(lines, 1) << name;
    }
    EXPECT_TRUE(log.contains("no sprite named \"Netherlands\""));
    EXPECT_TRUE(log.contains("no pixels"));
}

TEST(SpriteAtlas, RegionsCutFromASheetFollowItsReplacement) {
    SpriteAtlas atlas;
    atlas.registerSprite("flags", [] {
        Image sheet(64, 32, Rgba8(255, 0, 0, 255));
        sheet.fillRect(32, 0, 32, 32, Rgba8(0, 0, 255, 255));
        return sheet;
    });
    atlas.registerRegion("China", "flags", {0, 0, 32, 32});
    // 32 + 40 reaches past the sheet's 64 columns, so the width is cut to 32.
    atlas.registerRegion("Greece", "flags", {32, 0, 40, 32});  // clipped to the sheet
    EXPECT_EQ(atlas.get("Greece").region, glm::ivec4(32, 0, 32, 32));
    // Compares pointers, so a region holding its own copy of equal pixels would fail.
    EXPECT_EQ(atlas.get("China").image, atlas.get("flags").image) << "a region shares its sheet's pixels";

    // China was resolved above from the red sheet. Replacing the sheet has to discard that frame
    // too, or the region would go on showing red.
    atlas.registerSprite("flags", std::make_shared<const Image>(solid(64, 32, Rgba8(0, 255, 0, 255))));
    const SpriteFrame& china = atlas.get("China");
    EXPECT_EQ(china.image->pixel(1, 1), Rgba8(0, 255, 0, 255)) << "the region follows the new sheet";
}

TEST(SpriteAtlas, ReregisteringAFailedNameRecovers) {
    SpriteAtlas atlas;
    // The failure has to come first: it leaves a fallback behind, which the registration below
    // must clear.
    EXPECT_TRUE(atlas.get("BtnOn").fallback);
    atlas.registerSprite("BtnOn", [] { return solid(8, 8, Rgba8(255)); });
    EXPECT_FALSE(atlas.get("BtnOn").fallback);
    EXPECT_TRUE(atlas.has("BtnOn"));
    EXPECT_EQ(atlas.names(), (std::vector<std::string>{"BtnOn"}));
}

}  // namespace
