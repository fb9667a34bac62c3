// Measuring, wrapping and rasterising text with the machine's real font (skipped without one),
// and the cache that keeps HUD labels from being rasterised every frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/text/font_locator.h"
#include "engine/text/text_rasterizer.h"

using namespace engine;

namespace {

// Runs a TextRasterizer against whichever font locateFont finds, from measuring through wrapping
// to the cached images it hands out. SetUp gives a test its own rasterizer with room for four
// images, so hit and miss counts start from nothing; the tests on idle entries, byte budgets and
// size independence build further ones from the same font path. Widths that must fit particular
// words are measured first, since glyph sizes differ between fonts. The last two tests need no
// font and check the empty answers.
class RealFont : public ::testing::Test {
protected:
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so the bodies can use
    // text without checking it for null.
    void SetUp() override {
        font_ = locateFont();
        if (font_.path.empty()) GTEST_SKIP() << "no font on this machine";
        text = std::make_unique<TextRasterizer>(font_.path, 4);
        if (!text->available()) GTEST_SKIP() << "the font could not be opened";
    }
    bool chinese() const { return font_.chinese; }

    // Columns of the image where any pixel has coverage.
    static int inkedColumns(const Image& image) {
        int n = 0;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                // Coverage runs to 255, so 64 passes over the faint edges of antialiased glyphs.
                // The break counts a column once, however many of its pixels pass.
                if (image.pixel(x, y).a > 64) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    }

    FontChoice font_;
    std::unique_ptr<TextRasterizer> text;
};

TEST_F(RealFont, MeasureGrowsWithTextAndSize) {
    const glm::ivec2 one = text->measureLine("12", 40);
    const glm::ivec2 two = text->measureLine("12 - 9", 40);
    const glm::ivec2 big = text->measureLine("12", 80);
    EXPECT_GT(one.x, 0);
    EXPECT_GT(two.x, one.x);
    // Rounding to whole pixels and hinting keep a doubled size from giving exactly double the
    // width. If "12" is 40 wide at size 40, anything from 70 to 90 passes at size 80.
    EXPECT_NEAR(big.x, one.x * 2, one.x * 0.25);
    EXPECT_GT(big.y, one.y);
    EXPECT_EQ(text->measureLine("", 40).x, 0);
}

TEST_F(RealFont, WrapsAtSpacesWithinTheWidth) {
    const std::string sentence = "the quick brown fox jumps over the lazy dog";
    // Two spare pixels let the first three words fit, while " fox" needs far more, so the first
    // break is known without knowing the font.
    const int width = text->measureLine("the quick brown", 30).x + 2;
    const TextLayout l = text->layout(sentence, 30, width);
    ASSERT_GE(l.lines.size(), 3u);
    EXPECT_EQ(l.lines[0], "the quick brown");
    std::string joined;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        EXPECT_LE(l.lineWidths[i], width) << l.lines[i];
        EXPECT_FALSE(l.lines[i].empty());
        EXPECT_NE(l.lines[i].front(), ' ') << "no leading space on a wrapped line";
        // The space at a break belongs to neither line, so putting one back between lines must
        // rebuild the sentence.
        joined += (i ? " " : "") + l.lines[i];
    }
    EXPECT_EQ(joined, sentence) << "nothing lost or doubled";
    EXPECT_EQ(l.height, static_cast<int>(l.lines.size()) * l.lineHeight);
}

TEST_F(RealFont, NewlinesBreakAndEmptyLinesKeepTheirPlace) {
    const TextLayout l = text->layout("a\n\nb", 30);
    EXPECT_EQ(l.lines, (std::vector<std::string>{"a", "", "b"}));
    // The carriage return has to go with its newline; left in, the first line would be "a\r".
    const TextLayout crlf = text->layout("a\r\nb", 30, 1000);
    EXPECT_EQ(crlf.lines, (std::vector<std::string>{"a", "b"}));
}

TEST_F(RealFont, WordWiderThanTheBoxIsBrokenBetweenCharacters) {
    // With no space to break at, wrapping has to split the word itself. The pieces are joined
    // without a separator below, because such a break drops nothing.
    const TextLayout l = text->layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 30, 100);
    ASSERT_GT(l.lines.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        EXPECT_LE(l.lineWidths[i], 100);
        joined += l.lines[i];
    }
    EXPECT_EQ(joined, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST_F(RealFont, ChineseWrapsBetweenCharactersAndRenders) {
    if (!chinese()) GTEST_SKIP() << "no Chinese font on this machine";
    // The coins dialog's message, at a width that fits about four characters.
    const std::string message = "需要更多的。看视频或者快速模式赚取硬币.";
    // One spare pixel admits four characters but no fifth. The message has twenty, so at about
    // four a line it needs at least the four lines asked for.
    const int width = text->measureLine("需要更多", 40).x + 1;
    const TextLayout l = text->layout(message, 40, width);
    EXPECT_GE(l.lines.size(), 4u);
    for (int w : l.lineWidths) EXPECT_LE(w, width);
    EXPECT_EQ(l.lines[0], "需要更多");

    const auto image = text->rasterize("金币", 40);
    ASSERT_TRUE(image);
    // Two real glyphs, not empty boxes: ink spread over most of the width.
    EXPECT_GT(inkedColumns(*image), image->width() / 2);
}

TEST_F(RealFont, RasterizedLinesFollowTheAlignment) {
    // The width of 0 leaves wrapping off, so the image is as wide as the row of Ws and the short
    // "i" below has room to move sideways.
    const auto left = text->rasterize("WWWWWW\ni", 40, 0, TextAlign::Left);
    const auto right = text->rasterize("WWWWWW\ni", 40, 0, TextAlign::Right);
    ASSERT_TRUE(left && right);
    ASSERT_EQ(left->width(), right->width());
    // Find the second line's ink: near the left edge in one, near the right edge in the other.
    const int y = left->height() * 3 / 4;
    auto firstInk = [&](const Image& im) {
        for (int x = 0; x < im.width(); ++x) {
            for (int dy = -8; dy <= 8; ++dy) {
                if (im.pixel(x, y + dy).a > 64) return x;
            }
        }
        return -1;
    };
    EXPECT_LT(firstInk(*left), left->width() / 4);
    EXPECT_GT(firstInk(*right), right->width() * 3 / 4);
    // Colour comes from the label: the pixels are white, coverage in alpha.
    EXPECT_EQ(left->pixel(0, 0).r, 255);
}

// One font face serves every size: going back to a size gives the same pixels and metrics as a
// rasterizer that only ever used that size.
TEST_F(RealFont, SwitchingSizesGivesWhatEachSizeGivesAlone) {
    const std::string label = "Open Court 12";
    const glm::ivec2 measured = text->measureLine(label, 20);
    // Copied by value, so the later comparisons are between pixels, not pointers, and emptying the
    // cache cannot touch these images.
    const Image small = *text->rasterize(label, 20);
    const Image large = *text->rasterize(label, 44);
    EXPECT_NE(small.width(), large.width());
    // Without this the next call could hand back the stored image, and nothing would be drawn at
    // size 20 after the face had been used at 44.
    text->clearCache();
    EXPECT_EQ(*text->rasterize(label, 20), small);
    EXPECT_EQ(text->measureLine(label, 20), measured);

    TextRasterizer only44(text->fontPath(), 4);
    EXPECT_EQ(*only44.rasterize(label, 44), large);
    EXPECT_EQ(only44.layout(label, 44, 0).lineHeight, text->layout(label, 44, 0).lineHeight);
}

TEST_F(RealFont, CacheHitsAndEvictsTheLeastRecentlyUsed) {
    const auto a = text->rasterize("A", 40);
    // This compares pointers: a hit returns the very same image object, not an equal one.
    EXPECT_EQ(text->rasterize("A", 40), a) << "the same text and size is served from the cache";
    EXPECT_NE(text->rasterize("A", 41), a);
    auto s = text->cacheStats();
    EXPECT_EQ(s.hits, 1u);
    EXPECT_EQ(s.misses, 2u);

    // Capacity 4: touching "A" keeps it; the oldest other entry goes.
    text->rasterize("B", 40);
    text->rasterize("C", 40);
    // The cache is full by now, from oldest use to newest: "A" at 40, "A" at 41, "B", "C". This
    // hit moves the first to the end, which leaves "A" at 41 next to go.
    text->rasterize("A", 40);
    text->rasterize("D", 40);  // evicts "A" at 41
    EXPECT_EQ(text->cacheStats().entries, 4u);
    // Four entries do not tell which four, so the miss count does: it stays still for a kept image
    // and rises by one for an evicted one.
    const auto before = text->cacheStats().misses;
    EXPECT_EQ(text->rasterize("A", 40), a);
    EXPECT_EQ(text->cacheStats().misses, before);
    text->rasterize("A", 41);
    EXPECT_EQ(text->cacheStats().misses, before + 1);
}

TEST_F(RealFont, TextsNotDrawnForSomeFramesLeaveTheCache) {
    TextRasterizer cache(text->fontPath(), 100);
    const auto label = cache.rasterize("SCORE", 40);
    // A weak pointer watches the image without keeping it alive; a shared one would stop it from
    // expiring below.
    std::weak_ptr<const Image> oldClock = cache.rasterize("79:59", 40);
    for (int frame = 0; frame < 5; ++frame) {
        cache.beginFrame();
        cache.rasterize("SCORE", 40);  // drawn every frame
    }
    // The clock text was last asked for before the first of five beginFrame calls, so its age is 5
    // and it stays. The sixth frame makes it 6, and the same call drops it.
    cache.dropIdle(5);
    EXPECT_EQ(cache.cacheStats().entries, 2u) << "five idle frames are not more than five";
    cache.beginFrame();
    cache.rasterize("SCORE", 40);
    cache.dropIdle(5);
    EXPECT_EQ(cache.cacheStats().entries, 1u);
    EXPECT_TRUE(oldClock.expired()) << "nothing else held the old time, so its image (and GPU copy) can go";
    const auto misses = cache.cacheStats().misses;
    EXPECT_EQ(cache.rasterize("SCORE", 40), label);
    EXPECT_EQ(cache.cacheStats().misses, misses);
    cache.rasterize("79:59", 40);
    EXPECT_EQ(cache.cacheStats().misses, misses + 1) << "a text that comes back is simply made again";
}

TEST_F(RealFont, CacheAlsoStopsAtItsByteBudgetButKeepsTheNewest) {
    std::size_t total = 0;
    for (const char* s : {"WWWW", "XXXX", "YYYY"}) total += text->rasterize(s, 60)->byteSize();
    // Room for all but the oldest of the three; the count limit (100) is far away.
    TextRasterizer small(text->fontPath(), 100, total - 1);
    for (const char* s : {"WWWW", "XXXX", "YYYY"}) small.rasterize(s, 60);
    EXPECT_EQ(small.cacheStats().entries, 2u);
    EXPECT_LT(small.cacheStats().bytes, total);
    const auto misses = small.cacheStats().misses;
    small.rasterize("YYYY", 60);
    EXPECT_EQ(small.cacheStats().misses, misses);
    // Asked last, because making "WWWW" again pushes another entry out and would upset a later
    // check.
    small.rasterize("WWWW", 60);
    EXPECT_EQ(small.cacheStats().misses, misses + 1) << "the oldest went first";
    // One image bigger than the whole budget still stays while it is the newest.
    TextRasterizer tiny(text->fontPath(), 100, 1);
    const auto big = tiny.rasterize("WWWW", 60);
    EXPECT_EQ(tiny.rasterize("WWWW", 60), big);
    EXPECT_EQ(tiny.cacheStats().entries, 1u);
}

TEST_F(RealFont, OddInputGivesNoCrash) {
    EXPECT_EQ(text->rasterize("", 40), nullptr);
    EXPECT_TRUE(text->rasterize("x", -5)) << "sizes are clamped";
    EXPECT_TRUE(text->rasterize("x", 100000));
    // Neither \xff nor \xfe can occur in UTF-8. The space after \xfe also ends the escape; without
    // it the "b" would be read as another hex digit.
    EXPECT_TRUE(text->rasterize("bad \xff\xfe bytes", 30));
    const auto huge = text->rasterize(std::string(3000, 'W'), 200);
    ASSERT_TRUE(huge);
    // At size 200 a line of 3000 Ws would run to hundreds of thousands of pixels, so the image has
    // to be cut to the limit.
    EXPECT_LE(huge->width(), 4096);
    EXPECT_TRUE(text->layout("x", 30, -10).lines.size() == 1);
}

TEST(TextWithoutFont, AnswersEmptyAndStillRuns) {
    TextRasterizer none("");
    EXPECT_FALSE(none.available());
    EXPECT_EQ(none.rasterize("12 - 9", 40), nullptr);
    EXPECT_EQ(none.measureLine("12", 40), glm::ivec2(0));
    EXPECT_TRUE(none.layout("12", 40).lines.empty());
}

TEST(TextWithoutFont, UnopenableFileLogsOnce) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "oc-not-a-font.ttf";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the rasterizer opens it.
    std::ofstream(file) << "this is not a font";
    // Capturing starts before the rasterizer exists, so the line is caught whether the font is
    // opened at construction or on first use.
    LogCapture log;
    TextRasterizer bad(file.string());
    EXPECT_EQ(bad.rasterize("a", 40), nullptr);
    // Another text and size, so this request is a new attempt; it must still not log a second
    // line.
    EXPECT_EQ(bad.rasterize("b", 20), nullptr);
    EXPECT_FALSE(bad.available());
    EXPECT_EQ(log.count("cannot open the font"), 1);
}

}  // namespace
