/*
 * Answers text lookups from a table that is loaded on the first of them. The lookups all end in
 * textIn, which works for a given language; GetText supplies the one of the world's selector, and
 * the fragment and rich text lookups build on GetText. The flags inited and failed_ keep
 * ensureLoaded from loading more than once.
 */
#include "localisation/localizor.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "localisation/localizing_asset.h"
#include "localisation/localizing_table.h"

using Language = LanguageSelector::Language;

namespace {

// The search resumes after the inserted text, so replacing "a" by "aa" comes to an end. An empty
// from would match at every position and is turned away.
void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

Localizor::Localizor(engine::World& world, TableSource source)
    : world_(world), source_(source ? std::move(source) : TableSource(localizing_asset::read)) {}

Localizor* Localizor::of(const engine::World& world) { return world.service<Localizor>(); }

Language Localizor::language() const { return LanguageSelector::current(world_); }

bool Localizor::LoadDic(std::string_view xml, std::map<std::string, std::map<Language, std::string>>& table) {
    return localisation::readTable(xml, table);
}

// Does not look at failed_, so a direct call asks the source again even after ensureLoaded has
// given up.
bool Localizor::LoadTable() {
    localizingDataDic.clear();
    const std::optional<std::string> xml = source_();
    if (!xml) {
        engine::logError("TextAsset Load Failed");
        return false;
    }
    if (!LoadDic(*xml, localizingDataDic)) return false;
    inited = true;
    return true;
}

void Localizor::ensureLoaded() {
    if (inited || failed_) return;
    if (!LoadTable()) failed_ = true;
}

std::optional<std::string> Localizor::textIn(const std::string& key, Language language) {
    ensureLoaded();
    if (key.empty()) return std::nullopt;
    const auto entry = localizingDataDic.find(key);
    if (entry == localizingDataDic.end()) return std::nullopt;
    const auto text = entry->second.find(language);
    if (text == entry->second.end()) return std::nullopt;
    return text->second;
}

std::optional<std::string> Localizor::GetText(const std::string& _uniqueID, bool) {
    return textIn(_uniqueID, language());
}

std::optional<std::string> Localizor::GetLoc(const std::string& word, bool getTranslationOnGoogle) {
    return GetText(word, getTranslationOnGoogle);
}

std::string Localizor::LocalizeFragment(std::string sentence, const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        const std::optional<std::string> text = GetText(word, true);
        // Each word works on the result of the ones before it: if the text put in for one word
        // contains a later word, that part is replaced too.
        if (sentence.find(word) != std::string::npos) replaceAll(sentence, word, text.value_or(""));
    }
    return sentence;
}

std::optional<std::string> Localizor::GetLocOnRichText(const std::string& word) {
    // For example "<b>Hi</b>" is looked up as "[b]Hi[/b]". On the way back every square bracket of
    // the text becomes an angle one, so the table cannot show a literal "[".
    std::string key = word;
    replaceAll(key, "<", "[");
    replaceAll(key, ">", "]");
    std::optional<std::string> text = GetText(key, true);
    if (!text) return std::nullopt;
    replaceAll(*text, "[", "<");
    replaceAll(*text, "]", ">");
    return text;
}
