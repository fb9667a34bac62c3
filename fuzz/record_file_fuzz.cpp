// Feeds arbitrary bytes to the record file decoder. A refusal must say why and leave the output
// alone; whatever it accepts must match the schema and survive an encode/decode round trip
// unchanged; nothing may crash, hang or allocate from a count it has not checked against the bytes
// that are there. Build instructions: fuzz/CMakeLists.txt.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/storage/atomic_file.h"
#include "engine/storage/byte_io.h"
#include "engine/storage/record_file.h"

namespace {

using engine::FieldSpec;
using engine::FieldValue;
using engine::RecordSchema;
using engine::RecordValues;

// One field of every type, shaped like the game's standings rows.
const RecordSchema& schema() {
    static const RecordSchema s{"tournamentTeam",
                                1,
                                {
                                    FieldSpec{"name", FieldValue(std::string())},
                                    FieldSpec{"pointss", FieldValue(std::int32_t{0})},
                                    FieldSpec{"ratio", FieldValue(0.0f)},
                                    FieldSpec{"playing", FieldValue(false)},
                                }};
    return s;
}

bool sameValue(const FieldValue& a, const FieldValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        return std::memcmp(f, &g, sizeof g) == 0;  // bit-exact, NaNs included
    }
    return a == b;
}

void check(std::span<const std::uint8_t> bytes) {
    std::vector<RecordValues> records = {schema().defaults()};
    engine::DecodeError error;
    if (!engine::record_file::decode(bytes, schema(), records, error)) {
        if (error.reason.empty()) std::abort();  // every refusal must say why
        if (records.size() != 1) std::abort();   // and leave the output alone
        return;
    }
    for (const RecordValues& r : records)
        if (!schema().matches(r)) std::abort();
    const auto encoded = engine::record_file::encode(schema(), records);
    std::vector<RecordValues> again;
    if (!engine::record_file::decode(encoded, schema(), again, error)) std::abort();
    if (again.size() != records.size()) std::abort();
    for (std::size_t i = 0; i < records.size(); ++i)
        for (std::size_t k = 0; k < records[i].size(); ++k)
            if (!sameValue(records[i][k], again[i][k])) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(std::span<const std::uint8_t>(data, size));
    // Random bytes almost never carry the right length and checksum; reseal a copy so the
    // parser behind them is explored too.
    if (size >= 16) {
        std::vector<std::uint8_t> sealed(data, data + size);
        const auto length = static_cast<std::uint32_t>(size);
        for (int i = 0; i < 4; ++i) sealed[8 + i] = static_cast<std::uint8_t>(length >> (8 * i));
        const std::size_t body = size - 4;
        const std::uint32_t crc = engine::crc32(std::span<const std::uint8_t>(sealed.data(), body));
        for (int i = 0; i < 4; ++i) sealed[body + i] = static_cast<std::uint8_t>(crc >> (8 * i));
        check(sealed);
    }
    return 0;
}
