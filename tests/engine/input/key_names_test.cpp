/*
 * Checks that each key below Count survives the trip to its name and back, also in lower case, and
 * that empty or unknown names give no key.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "engine/input/key_names.h"

TEST(KeyNames, EveryKeyReadsBackFromItsNameInAnyCase) {
    for (size_t i = 0; i < static_cast<size_t>(engine::Key::Count); ++i) {
        const auto key = static_cast<engine::Key>(i);
        std::string name = engine::keyName(key);
        ASSERT_NE(name, "?");
        EXPECT_EQ(engine::keyFromName(name), key) << name;
        // A negative char passed to tolower is undefined behaviour.
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(engine::keyFromName(name), key) << name;
    }
    EXPECT_EQ(engine::keyFromName("Esc"), engine::Key::Escape);
    EXPECT_FALSE(engine::keyFromName(""));
    EXPECT_FALSE(engine::keyFromName("Spacebar"));
}
