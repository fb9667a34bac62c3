/*
 * Keeps the one list of languages and converts between a Language and its name; parsing takes "CN"
 * or "cn" but not a mix like "Cn".
 */
#include "localisation/language.h"

namespace localisation {

const std::vector<Language>& languages() {
    static const std::vector<Language> list{Language::CN, Language::EN};
    return list;
}

std::string_view languageName(Language language) { return language == Language::EN ? "EN" : "CN"; }

std::optional<Language> parseLanguage(std::string_view name) {
    if (name == "CN" || name == "cn") return Language::CN;
    if (name == "EN" || name == "en") return Language::EN;
    return std::nullopt;
}

}  // namespace localisation
