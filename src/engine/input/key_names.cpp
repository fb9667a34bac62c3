/*
 * Translates keys to names and back through one table, so each listed name can be read back.
 * Lookups walk the table in order, and case is ignored when a name is read.
 */
#include "engine/input/key_names.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, Key>, 29> kNames{{
    {"Space", Key::Space},   {"Z", Key::Z},           {"X", Key::X},       {"C", Key::C},
    {"Escape", Key::Escape}, {"Return", Key::Return}, {"Left", Key::Left}, {"Right", Key::Right},
    {"Up", Key::Up},         {"Down", Key::Down},     {"W", Key::W},       {"A", Key::A},
    {"S", Key::S},           {"D", Key::D},           {"F12", Key::F12},   {"Backspace", Key::Backspace},
    {"F11", Key::F11},       {"Tab", Key::Tab},       {"P", Key::P},       {"0", Key::Digit0},
    {"1", Key::Digit1},      {"2", Key::Digit2},      {"3", Key::Digit3},  {"4", Key::Digit4},
    {"5", Key::Digit5},      {"6", Key::Digit6},      {"7", Key::Digit7},  {"8", Key::Digit8},
    {"9", Key::Digit9},
}};
// This compares counts only. A new Key needs its own row as well as a larger array size, since a
// missing row would be filled with an empty name and Space.
static_assert(kNames.size() == static_cast<size_t>(Key::Count), "every key has a name");

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, and a plain char may hold
        // one.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    // Accepted as aliases only: keyName and keyNameList give Return and Escape.
    if (sameIgnoringCase(name, "Enter")) return Key::Return;
    if (sameIgnoringCase(name, "Esc")) return Key::Escape;
    for (const auto& [n, key] : kNames) {
        if (sameIgnoringCase(name, n)) return key;
    }
    return std::nullopt;
}

std::string keyName(Key key) {
    for (const auto& [n, k] : kNames) {
        if (k == key) return std::string(n);
    }
    // Reached for Key::Count, which has no row.
    return "?";
}

std::string keyNameList() {
    std::string out;
    for (const auto& [n, key] : kNames) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

}  // namespace engine
