#pragma once
// LanguageSelector: the language the texts are shown in, one live instance for the whole run,
// kept across scene loads. The player's choice is stored so the next run starts in it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "localisation/language.h"

namespace engine {
class World;
}

class LanguageSelector : public engine::Component {
public:
    using Language = localisation::Language;

    // The stored choice: "CN" or "EN".
    static constexpr const char* kLanguageKey = "Language";

    Language language = Language::CN;
    bool inited = false;

    void Awake() override;

    // The live selector, created (on an object "LanguageSelector") when there is none.
    static LanguageSelector& Instance(engine::World& world);
    static LanguageSelector& CreateInstance(engine::World& world);
    static const std::vector<Language>& LanguageList();

    // The language of `world`'s live selector; CN when there is none yet.
    static Language current(const engine::World& world);
    // The language the run starts in: `commandLine` ("cn" or "en") when given, else the stored
    // choice, else CN.
    static void startRun(engine::World& world, const std::optional<std::string>& commandLine);
    // The player's choice: shown at once and kept for the next run.
    static void choose(engine::World& world, Language language);
};

using localisation::languageName;
using localisation::parseLanguage;
