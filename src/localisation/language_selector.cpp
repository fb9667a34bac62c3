/*
 * Holds the shown language in one component that the world tracks as a singleton, and keeps the
 * player's choice in GameContext's store. Instance creates the component on demand, while current
 * only looks and answers CN without one. Both startRun and choose set the language on that
 * instance, but only choose writes to the store.
 */
#include "localisation/language_selector.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "profile/game_context.h"

using Language = LanguageSelector::Language;

void LanguageSelector::Awake() {
    // When the claim fails, the whole game object goes, not just this component, and it is not
    // marked to outlive the scene.
    if (!world().claimSingleton(*this)) {
        world().destroy(gameObject());
        return;
    }
    world().dontDestroyOnLoad(gameObject());
}

LanguageSelector& LanguageSelector::Instance(engine::World& world) {
    if (LanguageSelector* live = world.singleton<LanguageSelector>()) return *live;
    return CreateInstance(world);
}

LanguageSelector& LanguageSelector::CreateInstance(engine::World& world) {
    return world.createObject("LanguageSelector").addComponent<LanguageSelector>();
}

const std::vector<Language>& LanguageSelector::LanguageList() { return localisation::languages(); }

Language LanguageSelector::current(const engine::World& world) {
    const LanguageSelector* live = world.singleton<LanguageSelector>();
    return live ? live->language : Language::CN;
}

void LanguageSelector::startRun(engine::World& world, const std::optional<std::string>& commandLine) {
    LanguageSelector& selector = Instance(world);
    std::optional<Language> chosen;
    // An unknown value such as "fr" leaves chosen empty, so the stored choice is still tried.
    if (commandLine) chosen = parseLanguage(*commandLine);
    if (!chosen) {
        if (GameContext* ctx = world.service<GameContext>()) {
            const std::string stored = ctx->store.getString(kLanguageKey, "");
            chosen = parseLanguage(stored);
            if (!chosen && !stored.empty()) engine::logWarning("Unknown stored language \"" + stored + "\"; using CN");
        }
    }
    selector.language = chosen.value_or(Language::CN);
}

void LanguageSelector::choose(engine::World& world, Language language) {
    Instance(world).language = language;
    if (GameContext* ctx = world.service<GameContext>())
        ctx->store.setString(kLanguageKey, std::string(languageName(language)));
}
