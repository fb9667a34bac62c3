#pragma once
// The languages the game's texts come in, and their names in the translation table.
#include <optional>
#include <string_view>
#include <vector>

namespace localisation {

// Declaration order is the order languages are visited in everywhere.
enum class Language { CN = 0, EN = 1 };

const std::vector<Language>& languages();
// "CN" / "EN": the element names of the translation table and the stored values.
std::string_view languageName(Language language);
// "CN", "EN", "cn" or "en"; nullopt for anything else.
std::optional<Language> parseLanguage(std::string_view name);

}  // namespace localisation
