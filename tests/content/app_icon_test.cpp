#include "content/app_icon.h"

#include <gtest/gtest.h>

TEST(AppIcon, EverySizeIsSquareWithClearCornersAndAnOrangeBall) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const engine::Image icon = paintAppIcon(size);
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        // The tile's rounded corners leave the very corner transparent.
        EXPECT_EQ(icon.pixel(0, 0).a, 0) << size;
        EXPECT_EQ(icon.pixel(size - 1, size - 1).a, 0) << size;
        // Inside the ball, off its seams: leather, fully opaque, orange (red over blue).
        const engine::Rgba8 leather = icon.pixel(size * 25 / 100, size * 36 / 100);
        EXPECT_EQ(leather.a, 255) << size;
        EXPECT_GT(leather.r, 150) << size;
        EXPECT_GT(leather.r, leather.b + 100) << size;
    }
}

TEST(AppIcon, NoSizeGivesAnEmptyImage) {
    EXPECT_TRUE(paintAppIcon(0).empty());
    EXPECT_TRUE(paintAppIcon(-4).empty());
}
