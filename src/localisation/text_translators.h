#pragma once
// Components that put a translated text into the label of their object when they start: a
// translator that carries its own text per language (ComponentTranslator, bound to a label by
// TextTranslator), one that looks its key up in the table (LocalizeText) and one that
// translates a sentence made of several keys (LocalizeFragment). All read the language of the
// LanguageSelector and the table of the world's Localizor.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "localisation/language_selector.h"

// One text in one language.
struct LanguageField {
    LanguageField() = default;
    LanguageField(LanguageSelector::Language language_, std::string explain_)
        : language(language_), explain(std::move(explain_)) {}
    LanguageSelector::Language language = LanguageSelector::Language::CN;
    std::string explain;
};

class ComponentTranslator : public engine::Component {
public:
    std::vector<LanguageField> fields;  // empty: the translator does nothing
    // The EN text is a key into the table rather than the text shown.
    bool useLocalizationInFile = false;

    void Start() override { InitText(); }

    virtual std::string Content() const { return {}; }
    virtual void Content(const std::string&) {}
    virtual void InitText();

    LanguageField* ENField() { return firstField(LanguageSelector::Language::EN); }
    LanguageField* CNField() { return firstField(LanguageSelector::Language::CN); }
    void SetField(LanguageSelector::Language language, const std::string& value);
    // Authoring fill: one "undefined" field per language, then the EN field takes the text shown.
    void Reset();

private:
    LanguageField* firstField(LanguageSelector::Language language);
};

// A translator bound to the label on its object.
class TextTranslator : public ComponentTranslator {
public:
    engine::Ref<engine::Label> label;

    std::string Content() const override;
    void Content(const std::string& text) override;

private:
    engine::Label* target() const;
};

class LocalizeText : public engine::Component {
public:
    std::string localizeKey;  // empty: the label's own text is the key
    engine::Ref<engine::Label> text;
    void Start() override;
};

class LocalizeFragment : public engine::Component {
public:
    std::string sentence;  // empty: the label's own text
    std::vector<std::string> keys;
    engine::Ref<engine::Label> text;
    void Start() override;
};

// Lists the distinct Chinese characters (U+4E00 to U+9FFF) of `input`, in order of first
// appearance: the glyphs a font must hold for a text.
class ChineseCharcterExtractor : public engine::Component {
public:
    std::string input;
    std::string output;
    void ExtractorCharacter();
};
