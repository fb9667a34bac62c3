// Which language a run starts in, and the settings' choice, which shows at once and is kept.
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "engine/core/log.h"
#include "engine/core/object_search.h"
#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/label.h"
#include "engine/ui/text_translator.h"
#include "engine/ui/ui_event_system.h"
#include "localisation/label_localizer.h"
#include "menus/screens/settings_menu.h"
#include "profile/game_context.h"

namespace {
using Language = LanguageSelector::Language;
}  // namespace

// The cases cover each source alone, both together and neither. "FR" stands for a stored value
// that names no known language: it falls back to CN.
TEST(LanguageSelector, TheCommandLineWinsOverTheStoredChoiceWhichWinsOverChinese) {
    struct Case {
        std::optional<std::string> commandLine;
        const char* stored;  // nullptr: none
        Language language;
    };
    const Case cases[] = {
        {std::nullopt, nullptr, Language::CN},   {std::nullopt, "EN", Language::EN},
        {std::string("cn"), "EN", Language::CN}, {std::string("en"), nullptr, Language::EN},
        {std::nullopt, "FR", Language::CN},
    };
    for (const Case& c : cases) {
        // A fresh store and world for each case keep one case's choice from leaking into the next.
        engine::SettingsStore store;
        engine::World world;
        GameContext ctx(store, world.random());
        // startRun is given only the world, and the store is reachable from it only through this
        // context, so the service has to be registered first.
        world.setService<GameContext>(&ctx);
        if (c.stored) store.setString(LanguageSelector::kLanguageKey, c.stored);
        // The capture has to exist before startRun, which is where the warning is logged.
        engine::LogCapture log;
        LanguageSelector::startRun(world, c.commandLine);
        EXPECT_EQ(LanguageSelector::current(world), c.language)
            << c.commandLine.value_or("-") << " " << (c.stored ? c.stored : "-");
        // The null check comes first because a std::string cannot be built from a null pointer.
        // One message is expected for "FR" and none for the other cases.
        EXPECT_EQ(log.count("Unknown stored language"), c.stored && std::string(c.stored) == "FR" ? 1 : 0);
    }
}

TEST(LanguageSelector, TheSettingsSwitchShowsTheOtherLanguageAtOnceAndKeepsIt) {
    engine::SettingsStore store;
    engine::World world;
    GameContext ctx(store, world.random());
    world.setService<GameContext>(&ctx);
    addGameSystems(world);
    auto& ui = world.addSystem(std::make_unique<engine::UiEventSystem>());
    registerGameContent(world);
    // With no command line and nothing stored, the run starts in Chinese, which the first two
    // checks below rely on.
    GameLocalisation localisation(world, std::nullopt);
    world.instantiate(kSettingsMenuPath);
    world.tick(1.0f / 60.0f);
    world.tick(1.0f / 60.0f);
    // Looks the label up and works out its shown text on each call, so a check made straight after
    // a click sees the new language.
    auto shown = [&](const char* name) {
        return engine::shownText(world, *engine_test::firstNamed(world, name)->getComponent<engine::Label>());
    };
    EXPECT_EQ(shown("Title"), "设置");
    EXPECT_EQ(shown("LanguageButtonLabel"), "中文");
    // No tick runs between the click and the checks, so both the labels and the store must have
    // changed within the click itself.
    ASSERT_TRUE(ui.click(*engine_test::firstNamed(world, "LanguageButton")));
    EXPECT_EQ(shown("Title"), "Settings");
    EXPECT_EQ(shown("LanguageButtonLabel"), "English");
    EXPECT_EQ(store.getString(LanguageSelector::kLanguageKey), "EN");
    ASSERT_TRUE(ui.click(*engine_test::firstNamed(world, "LanguageButton")));
    EXPECT_EQ(shown("Title"), "设置");
    EXPECT_EQ(store.getString(LanguageSelector::kLanguageKey), "CN");
    // The localisation and the context are declared after the world and so are destroyed before
    // it. Clearing the scene here, with a frame to finish it, lets the menu's objects go while
    // both still exist.
    for (engine::GameObject* g : world.rootObjects()) world.destroy(*g);
    world.tick(1.0f / 60.0f);
}
