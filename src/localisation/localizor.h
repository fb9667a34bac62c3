#pragma once
// Localizor: the translation table "Localizing" (one XML text resource mapping a key to one text
// per language), read once on the first lookup, and the lookups the translators use. One per
// run, reached as a service of the world (GameLocalisation puts it there); texts come in the
// language of the world's LanguageSelector.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/language_selector.h"

namespace engine {
class World;
}

class Localizor {
public:
    using Language = LanguageSelector::Language;
    // The table's text; nullopt when the resource is missing.
    using TableSource = std::function<std::optional<std::string>()>;

    // `source` defaults to the file assets/Localizing.xml (see localizing_asset.h).
    explicit Localizor(engine::World& world, TableSource source = {});

    // The world's Localizor, or nullptr.
    static Localizor* of(const engine::World& world);

    // The text of `_uniqueID` in the current language; nullopt when the key, or its text in that
    // language, is not in the table. The flag does not change the result.
    std::optional<std::string> GetText(const std::string& _uniqueID, bool getTranslationOnGoogle = true);
    std::optional<std::string> GetLoc(const std::string& word, bool getTranslationOnGoogle = true);
    // `sentence` with each of `words` replaced by its text (removed when it has none), in order.
    std::string LocalizeFragment(std::string sentence, const std::vector<std::string>& words);
    // A text with markup: the table writes its tags with square brackets.
    std::optional<std::string> GetLocOnRichText(const std::string& word);
    // Builds the table from the resource; false (table empty) when it is missing or broken.
    bool LoadTable();

    // The text of `key` in `language`, whatever the current language is.
    std::optional<std::string> textIn(const std::string& key, Language language);
    Language language() const;

    // Reads `xml` into `table`, replacing what it held; false (and a log line) when the document
    // is not a translation table.
    static bool LoadDic(std::string_view xml, std::map<std::string, std::map<Language, std::string>>& table);

    std::map<std::string, std::map<Language, std::string>> localizingDataDic;
    bool inited = false;

private:
    void ensureLoaded();
    engine::World& world_;
    TableSource source_;
    // A missing or broken table is reported once; the run then shows the texts as the screens
    // set them instead of retrying (and logging) on every lookup of every frame.
    bool failed_ = false;
};
