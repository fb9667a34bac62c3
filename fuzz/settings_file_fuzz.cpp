// Feeds arbitrary bytes to the settings file decoder. Whatever it accepts must survive an
// encode/decode round trip unchanged; nothing may crash, hang or allocate from a length it has
// not checked against the bytes that are there. Build instructions: fuzz/CMakeLists.txt.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/storage/atomic_file.h"
#include "engine/storage/byte_io.h"
#include "engine/storage/settings_store.h"

namespace {

void check(std::span<const std::uint8_t> bytes) {
    using engine::SettingValue;
    std::map<std::string, SettingValue> values;
    engine::DecodeError error;
    if (!engine::SettingsStore::decode(bytes, values, error)) {
        if (error.reason.empty()) std::abort();  // every refusal must say why
        if (!values.empty()) std::abort();       // and leave the output alone
        return;
    }
    const auto encoded = engine::SettingsStore::encode(values);
    // Same entries, so the same size (their order on disk may differ from ours).
    if (encoded.size() != bytes.size()) std::abort();
    std::map<std::string, SettingValue> again;
    if (!engine::SettingsStore::decode(encoded, again, error)) std::abort();
    if (again.size() != values.size()) std::abort();
    for (const auto& [key, value] : values) {
        auto it = again.find(key);
        if (it == again.end() || it->second.index() != value.index()) std::abort();
        if (const float* f = std::get_if<float>(&value)) {
            const float g = std::get<float>(it->second);
            if (std::memcmp(f, &g, sizeof g) != 0) std::abort();  // bit-exact, NaNs included
        } else if (!(it->second == value)) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(std::span<const std::uint8_t>(data, size));
    // Random bytes almost never carry a valid checksum; reseal a copy so the entry parser behind
    // the checksum is explored too.
    if (size >= 16) {
        std::vector<std::uint8_t> sealed(data, data + size);
        const std::size_t body = size - 4;
        const std::uint32_t crc = engine::crc32(std::span<const std::uint8_t>(sealed.data(), body));
        for (int i = 0; i < 4; ++i) sealed[body + i] = static_cast<std::uint8_t>(crc >> (8 * i));
        check(sealed);
    }
    return 0;
}
