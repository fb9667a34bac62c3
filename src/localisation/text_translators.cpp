/*
 * Puts texts into labels, either from a component's own fields per language or from the
 * Localizor's table. InitText chooses the text and passes it to Content, which TextTranslator
 * defines as reading and writing its label, while LocalizeText and LocalizeFragment do their own
 * lookup in Start. ChineseCharcterExtractor stands apart and collects the distinct Chinese
 * characters of a text.
 */
#include "localisation/text_translators.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/text/utf8.h"
#include "localisation/localizor.h"

using Language = LanguageSelector::Language;

LanguageField* ComponentTranslator::firstField(Language language) {
    for (LanguageField& f : fields) {
        if (f.language == language) return &f;
    }
    return nullptr;
}

void ComponentTranslator::SetField(Language language, const std::string& value) {
    if (LanguageField* f = firstField(language)) f->explain = value;
}

void ComponentTranslator::InitText() {
    if (fields.empty()) return;
    const Language current = LanguageSelector::Instance(world()).language;
    std::string shown;
    // In this mode the explain text of ENField is the table key, whatever language is shown. A
    // missing table, field or row leaves shown empty, and that empty text is still passed on.
    if (useLocalizationInFile) {
        Localizor* table = Localizor::of(world());
        const LanguageField* en = ENField();
        if (table && en) shown = table->GetLoc(en->explain, true).value_or("");
    } else if (const LanguageField* f = firstField(current)) {
        shown = f->explain;
    }
    Content(shown);
}

void ComponentTranslator::Reset() {
    fields.clear();
    for (Language language : LanguageSelector::LanguageList()) fields.emplace_back(language, "undefined");
    // SetField changes existing fields only, so the list is filled first. EN then takes the
    // current content and CN stays "undefined".
    SetField(Language::EN, Content());
}

engine::Label* TextTranslator::target() const {
    if (engine::Label* l = label.get()) return l;
    return gameObject().getComponent<engine::Label>();
}

std::string TextTranslator::Content() const {
    const engine::Label* l = target();
    return l ? l->text : std::string();
}

void TextTranslator::Content(const std::string& text) {
    if (engine::Label* l = target()) l->text = text;
}

namespace {
engine::Label* labelOf(engine::Component& c, engine::Ref<engine::Label>& slot) {
    // The label found is kept in the slot, so the object is searched only while the slot is empty.
    if (!slot.get()) slot = engine::Ref<engine::Label>(c.gameObject().getComponent<engine::Label>());
    return slot.get();
}
}  // namespace

void LocalizeText::Start() {
    engine::Label* label = labelOf(*this, text);
    // The key has to be taken before the label's text is overwritten with the translation below.
    if (localizeKey.empty() && label) localizeKey = label->text;
    Localizor* table = Localizor::of(world());
    if (label) label->text = table ? table->GetLoc(localizeKey, true).value_or("") : std::string();
}

void LocalizeFragment::Start() {
    engine::Label* label = labelOf(*this, text);
    if (sentence.empty() && label) sentence = label->text;
    Localizor* table = Localizor::of(world());
    // Without a table the label keeps its text, whereas LocalizeText empties it.
    if (label && table) label->text = table->LocalizeFragment(sentence, keys);
}

void ChineseCharcterExtractor::ExtractorCharacter() {
    std::vector<char32_t> seen;
    output.clear();
    for (std::size_t pos = 0; pos < input.size();) {
        // The loop has no step of its own and relies on next to move pos forward.
        const char32_t c = engine::utf8::next(input, pos);
        // Only the CJK Unified Ideographs block passes, so "赢3场赢" yields "赢场", in order of first
        // appearance.
        if (c < 0x4E00 || c > 0x9FFF) continue;
        if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
        seen.push_back(c);
        engine::utf8::append(output, c);
    }
}
