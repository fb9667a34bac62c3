// UTF-8 from outside (typed names, stored text): malformed input must never crash or leak into
// what the UI draws.
#include <gtest/gtest.h>

#include "engine/text/utf8.h"

namespace utf8 = engine::utf8;

namespace {

// Checks the UTF-8 helpers on well-formed and broken byte strings. The sample rows go through
// sanitize, length and valid, whose answers have to agree on which bytes are damaged. The other
// tests step back from the end of a string and send code points through append and next.
struct Sample {
    const char* what;
    std::string bytes;
    std::string clean;  // sanitize
    std::size_t length;
};

TEST(Utf8, MalformedSequencesAreDroppedOneByteAtATime) {
    const std::vector<Sample> samples = {
        {"ascii", "abc", "abc", 3},
        {"chinese", "球员", "球员", 2},
        {"four-byte", "\xF0\x9F\x8F\x80", "\xF0\x9F\x8F\x80", 1},
        {"literal replacement char", "\xEF\xBF\xBD", "\xEF\xBF\xBD", 1},
        {"stray continuation",
         "a\x80"
         "b",
         "ab", 3},
        {"cut short at the end", "a\xE7\x90", "a", 3},
        {"overlong slash", "\xC0\xAF", "", 2},
        {"surrogate", "\xED\xA0\x80", "", 3},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "", 4},
        {"bad lead byte",
         "\xFF"
         "x",
         "x", 2},
    };
    for (const Sample& s : samples) {
        EXPECT_EQ(utf8::sanitize(s.bytes), s.clean) << s.what;
        // A dropped byte still counts as one: "a" followed by two bytes of an unfinished character
        // has length 3, though sanitize leaves just "a".
        EXPECT_EQ(utf8::length(s.bytes), s.length) << s.what;
        EXPECT_EQ(utf8::valid(s.bytes), s.bytes == s.clean) << s.what;
    }
}

TEST(Utf8, LastCodePointStartStepsOverWholeCharacters) {
    EXPECT_EQ(utf8::lastCodePointStart(""), 0u);
    EXPECT_EQ(utf8::lastCodePointStart("ab"), 1u);
    EXPECT_EQ(utf8::lastCodePointStart("a球"), 1u);
    EXPECT_EQ(utf8::lastCodePointStart("a\xF0\x9F\x8F\x80"), 1u);
    // A damaged tail goes one byte at a time.
    EXPECT_EQ(utf8::lastCodePointStart("a\xE7\x90"), 2u);
}

TEST(Utf8, AppendRoundTrips) {
    for (char32_t cp : {U'A', U'\u00E9', U'\u7403', U'\U0001F3C0'}) {
        std::string s;
        utf8::append(s, cp);
        std::size_t i = 0;
        EXPECT_EQ(utf8::next(s, i), cp);
        // next must move i past the whole character: U+7403 takes three bytes, so i ends at 3.
        EXPECT_EQ(i, s.size());
    }
}

}  // namespace
