/*
 * Turns the XML table into a map from key to the texts per language. The map is cleared before
 * parsing, so a broken document or a wrong root leaves it empty; after that, the root's children
 * are walked and rows with equal keys merged.
 */
#include "localisation/localizing_table.h"

#include "engine/core/log.h"
#include "engine/text/xml_tree.h"

namespace localisation {

namespace {

// Two characters become one, so the search resumes at + 1, just past the inserted line break.
std::string withLineBreaks(std::string s) {
    for (std::size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1)) s.replace(at, 2, "\n");
    return s;
}

}  // namespace

bool readTable(std::string_view xml, Table& table) {
    table.clear();
    std::string error;
    const std::optional<engine::XmlElement> root = engine::parseXml(xml, &error);
    if (!root || root->name != "Localizing") {
        engine::logError("Localizing: not a translation table (" + (root ? "root " + root->name : error) + ")");
        return false;
    }
    for (const engine::XmlElement& data : root->children) {
        if (data.name != "Data") continue;
        const engine::XmlElement* id = data.child("UniqueID");
        const std::string key = id ? withLineBreaks(id->innerText) : std::string();
        if (key.empty()) continue;
        // A later entry with the same key replaces the texts it has and keeps the others.
        std::map<Language, std::string>& texts = table[key];
        for (Language language : languages()) {
            // A missing language element adds no entry, so a lookup can tell it from a text that
            // is present but empty.
            if (const engine::XmlElement* text = data.child(languageName(language)))
                texts[language] = withLineBreaks(text->innerText);
        }
    }
    return true;
}

}  // namespace localisation
