/*
 * Finds the text a label shows by trying the label's own key first and then its text. find does
 * both lookups the same way: the string as it stands, then its pattern with the numbers turned
 * into slots. lookup adds the texts that need no row and reports a miss as nullopt, which
 * translate turns back into the given text. GameLocalisation registers the table and the label
 * hook as services of the world, then settles the starting language.
 */
#include "localisation/label_localizer.h"

#include <cctype>

#include "engine/core/world.h"

using Language = LanguageSelector::Language;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool LabelLocalizer::needsTranslation(const std::string& text) {
    // The bytes are read as unsigned because std::isalpha is undefined for the negative values a
    // plain char can hold.
    for (unsigned char c : text) {
        // Any byte of a multi-byte UTF-8 character counts: the game's non-ASCII texts are Chinese.
        if (c >= 0x80 || std::isalpha(c)) return true;
    }
    return false;
}

bool LabelLocalizer::isTeamCode(const std::string& text) {
    std::size_t letters = 0;
    while (letters < text.size() && isDigit(text[letters])) ++letters;
    // Despite its name, letters is the index just past the leading digits: for "6ERS" it is 1, and
    // 4 - 1 leaves the three capitals required.
    if (text.size() - letters != 3) return false;
    for (std::size_t i = letters; i < text.size(); ++i) {
        if (text[i] < 'A' || text[i] > 'Z') return false;
    }
    return true;
}

std::string LabelLocalizer::numberPattern(const std::string& text, std::vector<std::string>* numbers) {
    std::string pattern;
    int count = 0;
    // For example "-5 of 10-3" gives "{0} of {1}-{2}" with the numbers "-5", "10" and "3", since
    // the second minus follows a digit and stays in the pattern.
    for (std::size_t i = 0; i < text.size();) {
        // A minus sign belongs to the number when it stands before the digits, not between words.
        const bool negative = text[i] == '-' && i + 1 < text.size() && isDigit(text[i + 1]) &&
                              (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\n');
        if (!isDigit(text[i]) && !negative) {
            pattern += text[i++];
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && isDigit(text[end])) ++end;
        if (numbers) numbers->push_back(text.substr(i, end - i));
        pattern += "{" + std::to_string(count++) + "}";
        i = end;
    }
    return pattern;
}

std::optional<std::string> LabelLocalizer::find(const std::string& text, Language language) {
    if (std::optional<std::string> exact = localizor_.textIn(text, language)) return exact;
    std::vector<std::string> numbers;
    const std::string pattern = numberPattern(text, &numbers);
    // Without numbers the pattern equals the text, which has just been looked up.
    if (numbers.empty()) return std::nullopt;
    std::optional<std::string> translated = localizor_.textIn(pattern, language);
    if (!translated) return std::nullopt;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::string slot = "{" + std::to_string(i) + "}";
        // A translation may repeat or reorder slots: "{1} / {0}" with "3" and "7" becomes "7 / 3".
        for (std::size_t at = translated->find(slot); at != std::string::npos;
             at = translated->find(slot, at + numbers[i].size()))
            translated->replace(at, slot.size(), numbers[i]);
    }
    return translated;
}

std::optional<std::string> LabelLocalizer::lookup(const std::string& text, const std::string& key, Language language) {
    if (!key.empty()) {
        if (std::optional<std::string> byKey = find(key, language)) return byKey;
    }
    if (!needsTranslation(text)) return text;
    if (std::optional<std::string> found = find(text, language)) return found;
    // Tested after the table, so a row written for a code still wins.
    if (isTeamCode(text)) return text;
    return std::nullopt;
}

std::string LabelLocalizer::translate(const std::string& text, const std::string& key) {
    std::optional<std::string> shown = lookup(text, key, localizor_.language());
    return shown ? *shown : text;
}

GameLocalisation::GameLocalisation(engine::World& world, const std::optional<std::string>& commandLine,
                                   Localizor::TableSource source)
    : localizor(world, std::move(source)), labels(localizor) {
    // The world keeps pointers to these members, so this object has to stay at its address while
    // they are in use.
    world.setService<Localizor>(&localizor);
    world.setService<engine::TextTranslator>(&labels);
    // The stored choice is read through the world's GameContext, so that service has to be
    // registered before this call.
    LanguageSelector::startRun(world, commandLine);
}
