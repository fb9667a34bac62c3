/*
 * Decodes and encodes UTF-8 one code point at a time. Validating, counting, cleaning and finding
 * the last code point all run on next(), so they agree on what is malformed. A bad byte reads as
 * U+FFFD with an advance of one byte, and that advance tells it from a literal U+FFFD, which takes
 * three.
 */
#include "engine/text/utf8.h"

namespace engine::utf8 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}

// Needs pos < text.size(), as the lead byte is read unchecked. Every path moves pos by at least
// one byte, which is what ends the callers' loops.
char32_t next(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int extra = 0;
    char32_t cp = 0;
    // The smallest code point that needs this many bytes: C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + extra >= text.size()) {  // cut short
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += extra + 1;
    return cp;
}

bool valid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t cp = next(text, i);
        // A literal U+FFFD is three bytes; a malformed byte advances by one.
        if (cp == kReplacement && i - start != 3) return false;
    }
    return true;
}

std::size_t length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) next(text, i);
    return n;
}

// Expects a code point next() would accept: the value is not checked, and an encoded surrogate
// would read back as malformed.
void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t cp = next(text, i);
        // Drops malformed bytes but keeps a U+FFFD that really stood in the text.
        if (cp == kReplacement && i - start != 3) continue;
        out.append(text.substr(start, i - start));
    }
    return out;
}

std::size_t lastCodePointStart(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t i = text.size() - 1;
    // Step back over at most three continuation bytes to the lead byte.
    for (int steps = 0; steps < 3 && i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; ++steps) --i;
    // Decoding from i must end exactly at the end of the text. For "a" and a stray 80, i steps
    // back to 0 but probe stops at 1, so the answer is 1, the stray byte alone.
    std::size_t probe = i;
    next(text, probe);
    // A malformed tail is removed one byte at a time.
    return probe == text.size() ? i : text.size() - 1;
}

bool isWide(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

}  // namespace engine::utf8
