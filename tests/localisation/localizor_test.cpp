// The translation table: how it is read, looked up, and what a missing or broken table does.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "localisation/label_localizer.h"
#include "localisation/localizor.h"

namespace {

using Language = LanguageSelector::Language;

// In a raw string the \n in a row is a backslash and an n, as it would be in the table's file; the
// reader turns the pair into a line break. The rows include a missing language, a repeated key, an
// empty key, markup and numbered places.
constexpr const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<Localizing>
  <Data><UniqueID>开始</UniqueID><CN>开始</CN><EN>Start</EN></Data>
  <Data><UniqueID>只有中文</UniqueID><CN>只有中文</CN></Data>
  <Data><UniqueID>twice</UniqueID><CN>一</CN><EN>one</EN></Data>
  <Data><UniqueID>twice</UniqueID><EN>two</EN></Data>
  <Data><UniqueID>第一行\n第二行</UniqueID><EN>line one\nline two</EN></Data>
  <Data><UniqueID></UniqueID><EN>no key</EN></Data>
  <Data><UniqueID>[b]粗[/b]</UniqueID><EN>[b]bold[/b]</EN></Data>
  <Data><UniqueID>A</UniqueID><EN>alpha</EN></Data>
  <Data><UniqueID>B</UniqueID><EN>beta</EN></Data>
  <Data><UniqueID>赢 {0} 场</UniqueID><CN>赢 {0} 场</CN><EN>win {0}</EN></Data>
  <Data><UniqueID>{0} 比 {1}</UniqueID><EN>{1} to {0}</EN></Data>
  <Other>ignored</Other>
</Localizing>)";

// A localisation running in English over a table held in memory, with a count of how often the
// table is read. The reader captures this, so a Table must stay where it was built.
struct Table {
    engine::World world;
    int reads = 0;
    // Read at the first lookup and not at construction, so a test can still replace it after
    // building the Table.
    std::optional<std::string> xml = std::string(kTable);
    GameLocalisation loc{world, std::string("en"), [this] {
                             ++reads;
                             return xml;
                         }};
    // Asks for a given language whatever the run's own is, which lets one Table check both.
    std::optional<std::string> text(const std::string& key, Language l) { return loc.localizor.textIn(key, l); }
};

}  // namespace

TEST(Localizor, ReadsEachLanguageAndKeepsLaterRowsAndLineBreaks) {
    Table t;
    struct Case {
        const char* key;
        Language language;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"开始", Language::EN, "Start"},
        {"开始", Language::CN, "开始"},
        {"只有中文", Language::CN, "只有中文"},
        {"只有中文", Language::EN, std::nullopt},
        {"twice", Language::EN, "two"},
        {"twice", Language::CN, "一"},  // the later row had no CN: the earlier text stays
        {"第一行\n第二行", Language::EN, "line one\nline two"},
        {"第一行\\n第二行", Language::EN, std::nullopt},
        {"", Language::EN, std::nullopt},
        {"nowhere", Language::CN, std::nullopt},
    };
    // The two line break cases show that a key is stored with a real line break: looking it up
    // with a backslash and an n finds nothing.
    for (const Case& c : cases) EXPECT_EQ(t.text(c.key, c.language), c.text) << c.key;
    EXPECT_EQ(t.reads, 1) << "read once, on the first lookup";
    EXPECT_EQ(t.loc.localizor.GetText("开始"), "Start") << "the run's language is EN";
}

TEST(Localizor, FragmentsAndRichTextUseTheTableKeys) {
    Table t;
    EXPECT_EQ(t.loc.localizor.LocalizeFragment("A and B", {"A", "B"}), "alpha and beta");
    // "C" has no row, so it is replaced by nothing and the space before it stays.
    EXPECT_EQ(t.loc.localizor.LocalizeFragment("A and C", {"A", "C"}), "alpha and ");
    // Angle brackets are matched to the table's square ones and turned back afterwards: <b>粗</b>
    // finds the row [b]粗[/b], whose text [b]bold[/b] returns as <b>bold</b>.
    EXPECT_EQ(t.loc.localizor.GetLocOnRichText("<b>粗</b>"), "<b>bold</b>");
    // The tags are part of the key, so the same word in another tag has no row.
    EXPECT_EQ(t.loc.localizor.GetLocOnRichText("<i>粗</i>"), std::nullopt);
}

TEST(Localizor, AMissingOrBrokenTableIsReportedOnceAndTheScreensKeepTheirTexts) {
    // The first source gives no text at all; the second gives XML that breaks off inside a row.
    for (const std::optional<std::string>& xml :
         {std::optional<std::string>(), std::optional<std::string>("<Localizing><Data>")}) {
        engine::LogCapture log;
        Table t;
        // Must come before the first translate, which reads the table.
        t.xml = xml;
        EXPECT_EQ(t.loc.labels.translate("开始", ""), "开始");
        EXPECT_EQ(t.loc.labels.translate("开始", ""), "开始");
        // The second translate does not try again after a failed read, although inited stays
        // false.
        EXPECT_EQ(t.reads, 1);
        EXPECT_FALSE(t.loc.localizor.inited);
        EXPECT_EQ(log.count(xml ? "Localizing: not a translation table" : "TextAsset Load Failed"), 1);
    }
}

TEST(LabelLocalizer, LabelsShowTheRowOfTheirKeyOrTheirTextWithItsNumbers) {
    Table t;
    LabelLocalizer& labels = t.loc.labels;
    EXPECT_EQ(labels.translate("开始", ""), "Start");
    EXPECT_EQ(labels.translate("shown", "开始"), "Start") << "a localisation key wins over the text";
    // The number is taken out to form the key "赢 {0} 场", and 12 is then put into the row's "win
    // {0}".
    EXPECT_EQ(labels.translate("赢 12 场", ""), "win 12");
    // 3 becomes {0} and 5 becomes {1}, so "{1} to {0}" gives "5 to 3".
    EXPECT_EQ(labels.translate("3 比 5", ""), "5 to 3") << "a translation may reorder the numbers";
    // The minus sign belongs to the number: {0} stands for -4, and the same row is found.
    EXPECT_EQ(labels.translate("-4 比 5", ""), "5 to -4");
    EXPECT_EQ(labels.translate("120", ""), "120");
    EXPECT_EQ(labels.translate("not in the table", ""), "not in the table");
    // translate falls back to the text itself, while lookup gives nothing, so a caller can tell
    // that a row is missing.
    EXPECT_EQ(labels.lookup("not in the table", "", Language::EN), std::nullopt);
    EXPECT_EQ(labels.lookup("3 - 2", "", Language::EN), "3 - 2") << "numbers and signs need no row";
    for (const char* code : {"USA", "RCK", "6ERS"})
        EXPECT_EQ(labels.lookup(code, "", Language::CN), code) << code << ": a team code needs no row";
    // Three capitals pass above, as does a digit followed by three capitals. Refused here are two
    // or four capitals, a lower case letter, a single letter, a space and a Chinese character.
    for (const char* word : {"OK", "SKIP", "Usa", "C", "USA 2", "RCK队"})
        EXPECT_EQ(labels.lookup(word, "", Language::CN), std::nullopt) << word << ": not a team code";
    LanguageSelector::choose(t.world, Language::CN);
    EXPECT_EQ(labels.translate("开始", ""), "开始") << "a language change shows at once";
}
