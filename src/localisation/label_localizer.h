#pragma once
// Every label of every screen is drawn through this: a label with a localisation key shows that
// key's text, any other label shows the table's text for the text it was given (the text a
// screen sets is its own key), so screens need no code to be translated, only rows in the table.
// Texts that differ only in their numbers ("赢 3 场比赛以提高级别") share one row whose key
// writes each number as {0}, {1}, ... in order; the translation puts them where it needs them.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/text_translator.h"
#include "localisation/localizor.h"

class LabelLocalizer : public engine::TextTranslator {
public:
    using Language = LanguageSelector::Language;

    explicit LabelLocalizer(Localizor& localizor) : localizor_(localizor) {}

    // The text to show; the given text itself when the table has nothing for it.
    std::string translate(const std::string& text, const std::string& key) override;
    // The text of `text` (or `key`) in `language`; nullopt when the table has none.
    std::optional<std::string> lookup(const std::string& text, const std::string& key, Language language);

    // True when `text` holds something to translate (a letter or a Chinese character), not only
    // numbers, signs and spaces.
    static bool needsTranslation(const std::string& text);
    // True for a team's short code ("USA", "RCK", "6ERS"): three capital letters, after an
    // optional number. Codes read the same in every language, so they need no row; longer
    // capital words ("PASS", "SKIP") and two-letter ones ("OK") still do.
    static bool isTeamCode(const std::string& text);
    // `text` with each run of digits replaced by {0}, {1}, ...: the key of its row of numbers.
    static std::string numberPattern(const std::string& text, std::vector<std::string>* numbers = nullptr);

private:
    std::optional<std::string> find(const std::string& text, Language language);
    Localizor& localizor_;
};

// The localisation of a run: the table, the label hook and the language the run starts in
// (`commandLine` "cn" or "en" when given, else the stored choice). Owned by the game; its two
// services are put into `world`, which must not outlive it.
class GameLocalisation {
public:
    GameLocalisation(engine::World& world, const std::optional<std::string>& commandLine,
                     Localizor::TableSource source = {});
    Localizor localizor;
    LabelLocalizer labels;
};
