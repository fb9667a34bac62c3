/*
 * Checks engine::crc32 in two ways: against fixed checksums of known strings, and against
 * bitwiseCrc32, a slow reference computed here. Both tests feed it byte spans, the first made from
 * text by bytesOf, the second cut from a generated 67-byte buffer. The second also splits that
 * buffer at each position and passes the first part's checksum into the second call, which must
 * give the checksum of the whole.
 */
#include "engine/storage/byte_io.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace {

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// One bit at a time, straight from the polynomial: slow, and too plain to be wrong.
std::uint32_t bitwiseCrc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// Every save file written so far carries these checksums; a change here would refuse them all.
TEST(Crc32, KnownValuesOfTheZlibChecksum) {
    struct Case {
        std::string_view text;
        std::uint32_t crc;
    };
    const Case cases[] = {
        {"", 0x00000000u},
        {"a", 0xE8B7BE43u},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::crc32(bytesOf(c.text)), c.crc) << '"' << c.text << '"';
}

TEST(Crc32, MatchesTheBitwiseFormAtEveryLengthAndOffsetAndWhenChained) {
    std::vector<std::uint8_t> data(67);
    std::uint32_t x = 12345u;
    for (auto& b : data) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 16);

    // Nine consecutive start offsets cover every address alignment modulo 8; n runs from an empty
    // span up to all that is left.
    for (std::size_t start = 0; start < 9; ++start)
        for (std::size_t n = 0; start + n <= data.size(); ++n) {
            const std::span<const std::uint8_t> part(data.data() + start, n);
            ASSERT_EQ(engine::crc32(part), bitwiseCrc32(part)) << "start " << start << ", length " << n;
        }

    const std::span<const std::uint8_t> all(data);
    for (std::size_t cut = 0; cut <= data.size(); ++cut)
        ASSERT_EQ(engine::crc32(all.subspan(cut), engine::crc32(all.first(cut))), bitwiseCrc32(all)) << "cut " << cut;
}

}  // namespace
