// The translator components and the character extractor.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "localisation/label_localizer.h"
#include "localisation/text_translators.h"
#include "profile/game_context.h"

namespace {

using Language = LanguageSelector::Language;

// A world with a two-row table in which the key "Play" differs from its Chinese text. The
// localisation is built in the constructor body, once the context is registered, and as the last
// member it is destroyed first.
struct Scene {
    engine::SettingsStore store;
    engine::World world;
    GameContext ctx{store, world.random()};
    std::unique_ptr<GameLocalisation> loc;
    explicit Scene(const char* language) {
        world.setService<GameContext>(&ctx);
        loc = std::make_unique<GameLocalisation>(world, std::string(language), [] {
            return std::optional<std::string>(
                "<Localizing><Data><UniqueID>Play</UniqueID><CN>开始</CN><EN>Play</EN></Data>"
                "<Data><UniqueID>Hi</UniqueID><CN>你好</CN><EN>Hello</EN></Data></Localizing>");
        });
    }
    // Each call makes a new object, so the translators under test do not share a label. The world
    // owns the label.
    engine::Label& label(const std::string& text) {
        engine::Label& l = world.createObject("Text").addComponent<engine::Label>();
        l.text = text;
        return l;
    }
};

}  // namespace

TEST(TextTranslators, ATranslatorShowsItsFieldOrTheTableTextOfItsEnglishField) {
    struct Case {
        const char* language;
        bool useTable;
        const char* en;
        const char* shown;
    };
    // Without the table, the field of the run's language is shown. With it, the English field is
    // the key: "Play" gives the row's "开始" and not the Chinese field "玩", and a key without a row
    // empties the label.
    const Case cases[] = {
        {"cn", false, "Play", "玩"},
        {"en", false, "Play", "Play"},
        {"cn", true, "Play", "开始"},
        {"cn", true, "Not a key", ""},
    };
    for (const Case& c : cases) {
        Scene s(c.language);
        engine::Label& l = s.label("before");
        auto& t = l.gameObject().addComponent<TextTranslator>();
        // The fields are filled before the first tick, when the translator writes its label.
        t.fields = {{Language::CN, "玩"}, {Language::EN, c.en}};
        t.useLocalizationInFile = c.useTable;
        s.world.tick(0.016f);
        EXPECT_EQ(l.text, c.shown) << c.language << " " << c.en;
    }
}

TEST(TextTranslators, ResetFillsEveryLanguageAndTakesTheShownTextAsEnglish) {
    Scene s("cn");
    engine::Label& l = s.label("Shown");
    auto& t = l.gameObject().addComponent<TextTranslator>();
    // Called directly, without a tick. The label's text goes to the English field even though the
    // run is in Chinese, and the Chinese field gets a placeholder.
    t.Reset();
    ASSERT_EQ(t.fields.size(), 2u);
    EXPECT_EQ(t.CNField()->explain, "undefined");
    EXPECT_EQ(t.ENField()->explain, "Shown");
}

TEST(TextTranslators, LocalizeTextAndFragmentTranslateTheLabelsOwnTextWhenGivenNone) {
    Scene s("en");
    engine::Label& own = s.label("Hi");
    // No key is given, so the label's own "Hi" is looked up.
    own.gameObject().addComponent<LocalizeText>();
    engine::Label& missing = s.label("Nope");
    // A text without a row is emptied here, whereas LabelLocalizer's translate would keep it.
    missing.gameObject().addComponent<LocalizeText>();
    engine::Label& sentence = s.label("Hi, Play!");
    // Each key is replaced where it stands in the sentence, so the comma and the exclamation mark
    // survive.
    sentence.gameObject().addComponent<LocalizeFragment>().keys = {"Hi", "Play"};
    s.world.tick(0.016f);
    EXPECT_EQ(own.text, "Hello");
    EXPECT_EQ(missing.text, "");
    EXPECT_EQ(sentence.text, "Hello, Play!");
}

TEST(ChineseCharcterExtractor, KeepsEachChineseCharacterOnceInOrder) {
    ChineseCharcterExtractor e;
    // 好 comes three times and 世 twice, and each is kept at its first place; letters, digits,
    // spaces and the comma are dropped.
    e.input = "好abc好12好 世界, 世";
    e.ExtractorCharacter();
    EXPECT_EQ(e.output, "好世界");
}
