// Every text of every screen the game registers, and of the match scene, in both languages: it
// has a row in the translation table, and it fits the box it is drawn in. Screens added later are
// walked too; a failure lists the exact texts, with a row ready to paste into
// assets/Localizing.xml.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "ads/host_bridge.h"
#include "app/game_app.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/host/host_activity.h"
#include "engine/storage/settings_store.h"
#include "engine/text/text_rasterizer.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_mesh.h"
#include "localisation/label_localizer.h"
#include "profile/game_context.h"
#include "profile/map_progress.h"
#include "profile/team_catalogue.h"

namespace {

using Language = LanguageSelector::Language;
constexpr float kFrame = 1.0f / 60.0f;

struct Seen {
    std::string text;
    std::string key;
    std::string where;  // resource path and object
    int fontSize = 0;
    float wrap = 0.0f;
    float scale = 1.0f;
    float box = 0.0f;  // width of the sprite it sits on, in the label's units; 0: none
};

std::string objectPath(const engine::GameObject& g) {
    std::string path = g.name();
    for (const engine::Transform* t = g.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// The box of a label: the nearest sprite with a size, on its object or above it, that the label's
// anchor sits inside (a caption placed beside or above a widget is not in that widget's box).
float boxOf(const engine::GameObject& g) {
    const glm::vec3 at = g.transform().position();
    for (const engine::Transform* t = &g.transform(); t; t = t->parent()) {
        const auto* s = t->gameObject().getComponent<engine::Sprite>();
        if (!s || s->size.x <= 0.0f || s->size.y <= 0.0f) continue;
        const glm::vec3 scale = t->lossyScale();
        const glm::vec3 centre = t->position();
        const glm::vec2 half = glm::vec2(s->size.x * scale.x, s->size.y * scale.y) * 0.5f;
        if (std::abs(at.x - centre.x) <= half.x && std::abs(at.y - centre.y) <= half.y) return half.x * 2.0f;
    }
    return 0.0f;
}

class ScreenTexts : public ::testing::Test {
protected:
    ScreenTexts() {
        world.setService<GameContext>(&ctx);
        world.setService<HostBridge>(&bridge);
        addGameSystems(world);
        registerGameContent(world);
    }

    void collect(const std::string& where) {
        for (engine::GameObject* root : world.rootObjects()) collectUnder(*root, where);
    }
    void collectUnder(engine::GameObject& g, const std::string& where) {
        for (engine::Label* l : g.getComponents<engine::Label>()) {
            seen.push_back({l->text, l->localisationKey, where + ": " + objectPath(g), l->fontSize, l->width,
                            g.transform().lossyScale().x, boxOf(g)});
        }
        for (engine::TextMesh* m : g.getComponents<engine::TextMesh>())
            seen.push_back({m->text, {}, where + ": " + objectPath(g), m->fontSize, 0.0f, 1.0f, 0.0f});
        for (engine::Transform* c : g.transform().children()) collectUnder(c->gameObject(), where);
    }
    void clearScene() {
        for (engine::GameObject* g : world.rootObjects()) world.destroy(*g);
        world.tick(kFrame);
    }
    void tick(int frames) {
        for (int i = 0; i < frames; ++i) world.tick(kFrame);
    }

    engine::SettingsStore store;
    engine::World world{11};
    GameContext ctx{store, world.random()};
    engine::NoHost host;
    HostBridge bridge{host};
    GameLocalisation localisation{world, std::string("cn")};
    std::vector<Seen> seen;
};

std::string xmlRow(const std::string& key, const std::map<Language, std::string>& known) {
    auto esc = [](std::string s) {
        std::string out;
        for (char c : s)
            out += c == '\n' ? std::string("\\n") : c == '<' ? "&lt;" : c == '&' ? "&amp;" : std::string(1, c);
        return out;
    };
    std::ostringstream row;
    row << "  <Data><UniqueID>" << esc(key) << "</UniqueID>";
    for (Language l : LanguageSelector::LanguageList()) {
        auto it = known.find(l);
        row << "<" << languageName(l) << ">" << (it != known.end() ? esc(it->second) : "?") << "</" << languageName(l)
            << ">";
    }
    row << "</Data>";
    return row.str();
}

}  // namespace

TEST_F(ScreenTexts, EveryTextOfEveryScreenHasBothLanguagesAndFitsItsBox) {
    for (const std::string& path : world.resourcePaths()) {
        world.instantiate(path);
        tick(3);
        collect(path);
        clearScene();
    }
    // Every scene too (the splash, the menu scene, the match with its HUD): scenes are numbered
    // from 0 without gaps.
    for (int index = 0; world.loadScene(index); ++index) {
        tick(90);
        collect("scene " + std::to_string(index) + " " + world.activeSceneName());
        clearScene();
    }
    // Names the screens show from the catalogue, whichever screen shows them.
    for (auto list : {std::span<const std::string_view>(catalogue::AmericanTeams),
                      std::span<const std::string_view>(catalogue::OceanicTeams),
                      std::span<const std::string_view>(catalogue::AfricanTeams),
                      std::span<const std::string_view>(catalogue::EuropianTeams),
                      std::span<const std::string_view>(catalogue::LeagueTeams),
                      std::span<const std::string_view>(catalogue::League2Teams),
                      std::span<const std::string_view>(catalogue::AsianTeams),
                      std::span<const std::string_view>(catalogue::getArrayOfPlayers),
                      // The story levels' countries: the level screen shows one story's at a time.
                      std::span<const std::string_view>(StoryModeConstants::region_0),
                      std::span<const std::string_view>(StoryModeConstants::region_1),
                      std::span<const std::string_view>(StoryModeConstants::region_2),
                      std::span<const std::string_view>(StoryModeConstants::region_3),
                      std::span<const std::string_view>(StoryModeConstants::region_4)}) {
        for (std::string_view name : list) seen.push_back({std::string(name), {}, "catalogue", 0, 0.0f, 1.0f, 0.0f});
    }
    ASSERT_GT(seen.size(), 100u) << "the walk found the screens' texts";

    engine::TextRasterizer& font = engine::TextRasterizer::shared();
    std::set<std::string> reported;
    std::ostringstream missing, tooWide;
    for (const Seen& s : seen) {
        for (Language language : LanguageSelector::LanguageList()) {
            const std::optional<std::string> shown = localisation.labels.lookup(s.text, s.key, language);
            const std::string id = (s.key.empty() ? s.text : s.key);
            if (!shown) {
                if (!reported.insert("missing " + id).second) continue;
                std::map<Language, std::string> known;
                for (Language other : LanguageSelector::LanguageList()) {
                    if (auto t = localisation.labels.lookup(s.text, s.key, other)) known[other] = *t;
                }
                if (known.empty()) known[Language::CN] = id;
                missing << xmlRow(LabelLocalizer::numberPattern(id), known) << "    <!-- " << s.where << " -->\n";
                continue;
            }
            if (s.box <= 0.0f || !font.available() || s.fontSize <= 0) continue;
            const int wrap = s.wrap > 0.0f ? static_cast<int>(s.wrap) : 0;
            const float width = static_cast<float>(font.layout(*shown, s.fontSize, wrap).width) * s.scale;
            if (width > s.box &&
                reported.insert("wide " + std::string(languageName(language)) + *shown + s.where).second)
                tooWide << "  " << languageName(language) << " \"" << *shown << "\" is " << width
                        << " wide in a box of " << s.box << " (" << s.where << ")\n";
        }
    }
    EXPECT_TRUE(missing.str().empty()) << "texts without a translation (add these rows to assets/Localizing.xml):\n"
                                       << missing.str();
    EXPECT_TRUE(tooWide.str().empty()) << "texts wider than their box:\n" << tooWide.str();
}
