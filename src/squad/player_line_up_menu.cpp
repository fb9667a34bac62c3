/*
 * Builds the line-up screen in code: a root with three manager components, a top bar with the
 * team's skill bar, the line-up, substitutes and player card panels, and the advice panel. The
 * panel builders create their objects under the root and store references to them in the managers,
 * which later fill in texts and values. Button handlers lead back into those managers. The
 * components are therefore added and linked before the first panel is built.
 */
#include "squad/player_line_up_menu.h"

#include <string>

#include "content/ui_kit.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/ui_space.h"
#include "squad/player_line_up_manager.h"
#include "squad/player_skills_manager.h"
#include "squad/squad_rules.h"
#include "squad/substitute_players_list.h"

using engine::GameObject;
using ui_kit::uiObject;

namespace {

const glm::vec4 kEntryColour{0.08f, 0.13f, 0.28f, 0.95f};
const glm::vec4 kBarBack{0.0f, 0.0f, 0.0f, 0.55f};
const glm::vec4 kBarFill{0.2f, 0.8f, 0.35f, 1.0f};
const glm::vec4 kGreen{0.15f, 0.62f, 0.3f, 1.0f};
const glm::vec4 kOrange{0.95f, 0.55f, 0.1f, 1.0f};
const glm::vec4 kBlue{0.15f, 0.4f, 0.85f, 1.0f};
const glm::vec4 kRed{0.85f, 0.2f, 0.22f, 1.0f};
constexpr float kEntryWidth = 320.0f;
constexpr float kEntryHeight = 420.0f;

// A bar of `size` whose fill follows the slider's value.
engine::Slider& skillBar(engine::World& w, GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    GameObject& bar = uiObject(w, name, &parent, at);
    ui_kit::addSprite(bar, ui_kit::kPanelSprite, size, kBarBack, engine::Sprite::Type::Sliced);
    GameObject& fill = uiObject(w, "Fill", &bar, glm::vec2(0.0f));
    engine::Sprite& s = ui_kit::addSprite(fill, ui_kit::kPanelSprite, size, kBarFill);
    auto& slider = bar.addComponent<engine::Slider>();
    // Only the fill is handed to the slider, so the back keeps showing the full range behind it.
    slider.foreground = &s;
    return slider;
}

// One player: shield, status, number, name, skill bar and figure, and (for line-up entries) the
// substitution marker. The object is named after the player's squad index.
SquadEntryWidget& playerEntry(engine::World& w, GameObject& parent, int index, glm::vec2 at, bool lineUpEntry) {
    // The name is data: PlayerLineUpManager::selectedSubPlayer receives just the object and
    // recovers the squad index from it through squadIndexOf. Renaming a line-up entry would break
    // the selection.
    GameObject& g = uiObject(w, std::to_string(index), &parent, at);
    ui_kit::panel(g, {kEntryWidth, kEntryHeight}, kEntryColour);
    auto& entry = g.addComponent<SquadEntryWidget>();
    GameObject& logo = uiObject(w, "Logo", &g, {0.0f, 120.0f});
    entry.logo = &ui_kit::addSprite(logo, "", {130.0f, 130.0f}, ui_kit::kWhite);
    entry.numberLabel = &ui_kit::childLabel(w, "Number", g, {0.0f, 20.0f}, "", 44);
    entry.nameLabel = &ui_kit::childLabel(w, "Name", g, {0.0f, -40.0f}, "", 40);
    // The two kinds fill different fields of the widget. Line-up entries get the status, bar and
    // marker, the others a skill figure, a team name and a thin fill. Fields of the other kind
    // stay unassigned, so code that uses a widget must allow for that.
    if (lineUpEntry) {
        GameObject& status = uiObject(w, "Status", &g, {-115.0f, 165.0f});
        entry.status = &ui_kit::addSprite(status, "battery", {64.0f, 64.0f}, ui_kit::kWhite);
        entry.skillBar = &skillBar(w, g, "SkillBar", {0.0f, -110.0f}, {260.0f, 30.0f});
        GameObject& marker = uiObject(w, "SubMarker", &g, {0.0f, -170.0f});
        ui_kit::panel(marker, {220.0f, 52.0f}, kOrange);
        ui_kit::childLabel(w, "SubMarkerLabel", marker, glm::vec2(0.0f), "换人", 32);
        entry.marker = &marker;
    } else {
        entry.skillLabel = &ui_kit::childLabel(w, "Skill", g, {0.0f, -100.0f}, "", 40);
        entry.teamLabel = &ui_kit::childLabel(w, "Team", g, {0.0f, -170.0f}, "", 30);
        GameObject& fill = uiObject(w, "SkillFill", &g, {0.0f, -135.0f});
        entry.skillFill = &ui_kit::addSprite(fill, ui_kit::kPanelSprite, {260.0f, 16.0f}, kBarFill);
    }
    // The panel builders fetch the Button right after this without a null check, so every entry
    // has to be clickable.
    ui_kit::clickable(g, {kEntryWidth, kEntryHeight});
    return entry;
}

// Centres a row of five on x = 0 with 30 units between entries: k = 0 gives -2 * 350 = -700, k = 2
// gives 0 and k = 4 gives 700. The 2.0f is the middle index of five, so it has to change along
// with squad::kStarters.
float entryX(int k) { return (static_cast<float>(k) - 2.0f) * (kEntryWidth + 30.0f); }

void buildLineUpPanel(engine::World& w, GameObject& root, PlayerLineUpManager& manager) {
    GameObject& panel = uiObject(w, "LineUp", &root, {0.0f, -30.0f});
    manager.lineUpManager = &panel;
    for (int i = 0; i < squad::kStarters; ++i) {
        SquadEntryWidget& entry = playerEntry(w, panel, i, {entryX(i), 0.0f}, true);
        // Appended in squad order, since showEntries pairs players[i] with the i-th player of the
        // view.
        manager.players.emplace_back(&entry);
        // The handler keeps Refs and tests both on each press, so a press after either object is
        // gone does nothing.
        engine::Ref<GameObject> self(&entry.gameObject());
        engine::Ref<PlayerLineUpManager> m(&manager);
        entry.gameObject().getComponent<engine::Button>()->bind("selectedSubPlayer", [m, self] {
            if (m.get() && self.get()) m.get()->selectedSubPlayer(*self.get());
        });
    }
}

GameObject& buildSubstitutesPanel(engine::World& w, GameObject& root, SubstitutePlayersList& list) {
    GameObject& panel = uiObject(w, "Substitutes", &root, {0.0f, -30.0f});
    ui_kit::childLabel(w, "Hint", panel, {0.0f, 260.0f}, "选择替补球员", 40);
    for (int k = 0; k < squad::kStarters; ++k) {
        // The bench follows the starters in the squad, hence the offset in the entry names: with
        // five starters, k = 0 is named "5" and k = 4 is named "9".
        SquadEntryWidget& entry = playerEntry(w, panel, k + squad::kStarters, {entryX(k), 0.0f}, false);
        list.subPlayers.emplace_back(&entry);
        engine::Ref<GameObject> self(&entry.gameObject());
        engine::Ref<SubstitutePlayersList> l(&list);
        entry.gameObject().getComponent<engine::Button>()->bind("selectedSubPlayer", [l, self] {
            if (l.get() && self.get()) l.get()->selectedSubPlayer(*self.get());
        });
    }
    // Starts hidden because the line-up panel shows first. PlayerLineUpManager::selectedSubPlayer
    // brings this one up once a starter is chosen.
    panel.SetActive(false);
    return panel;
}

// Returns the slider and not the row, since the card only has to set its value. Caption and bar
// hang under the row, so y alone places both.
engine::Slider& skillRow(engine::World& w, GameObject& parent, const std::string& name, float y,
                         const std::string& caption) {
    GameObject& row = uiObject(w, name, &parent, {0.0f, y});
    engine::Label& l = ui_kit::childLabel(w, "Caption", row, {-330.0f, 0.0f}, caption, 38);
    l.alignment = engine::Label::Alignment::Left;
    return skillBar(w, row, "Bar", {120.0f, 0.0f}, {460.0f, 34.0f});
}

GameObject& buildSkillsPanel(engine::World& w, GameObject& root, PlayerSkillsManager& card) {
    using S = PlayerSkillsManager;
    GameObject& panel = uiObject(w, "PlayerSkills", &root, {0.0f, -30.0f});
    // Reuses the layout of the substitutes. The index 0 is only a placeholder, and the new name on
    // the next line keeps the card from carrying a starter's index.
    card.subPlayers = &playerEntry(w, panel, 0, {-560.0f, 0.0f}, false);
    card.subPlayers.get()->gameObject().setName("Card");
    GameObject& skills = uiObject(w, "Skills", &panel, {260.0f, 90.0f});
    ui_kit::panel(skills, {860.0f, 380.0f}, kEntryColour);
    card.agression = &skillRow(w, skills, "Aggression", 120.0f, "进攻");
    card.dribling = &skillRow(w, skills, "Dribling", 40.0f, "运球");
    card.physical = &skillRow(w, skills, "Physical", -40.0f, "体能");
    card.ballControl = &skillRow(w, skills, "BallControl", -120.0f, "控球");

    // The swap and unlock buttons share one position. SetupValues shows the first for an unlocked
    // player and the second for a locked one.
    card.buyButton = &ui_kit::textButton(w, panel, "SwapButton", {-20.0f, -200.0f}, {340.0f, 100.0f}, "换人", kGreen,
                                         "substitutePlayer", ui_kit::call(card, &S::substitutePlayer))
                          .gameObject();
    GameObject& lock = ui_kit::textButton(w, panel, "LockButton", {-20.0f, -200.0f}, {340.0f, 100.0f}, "解锁", kBlue,
                                          "unlockPlayerNow", ui_kit::call(card, &S::unlockPlayerNow))
                           .gameObject();
    card.lockButton = &lock;
    // A child of the unlock button, so the price appears and disappears together with it.
    card.price = &ui_kit::childLabel(w, "Price", lock, {0.0f, -75.0f}, "0", 34);
    // The figures in the caption are fixed text, while upgradePack charges squad::kSkillPackPrice,
    // so a change to the pack has to be made in both places.
    card.upgradeButton =
        &ui_kit::textButton(w, panel, "UpgradeButton", {400.0f, -200.0f}, {380.0f, 100.0f}, "训练 +10 (20)", kOrange,
                            "upgradePack", ui_kit::call(card, &S::upgradePack))
             .gameObject();
    // Sits 90 units below the upgrade button at the same x. SetupValues shows it when the player's
    // mean skill is under 60%.
    GameObject& pointer = uiObject(w, "Pointer", &panel, {400.0f, -290.0f});
    ui_kit::addLabel(pointer, "训练他!", 34, {1.0f, 0.85f, 0.2f, 1.0f});
    card.pointer = &pointer;
    panel.SetActive(false);
    return panel;
}

// Left active, unlike the substitutes and card panels, so the advice that Start puts in the label
// can be seen as soon as the screen opens. The OK button hides the panel and showAdvice brings it
// back.
void buildAdvicePanel(engine::World& w, GameObject& root, PlayerLineUpManager& manager) {
    GameObject& panel = uiObject(w, "TeamManager", &root, {0.0f, -420.0f});
    ui_kit::panel(panel, {1300.0f, 150.0f}, {0.07f, 0.1f, 0.2f, 0.97f});
    engine::Label& advice = ui_kit::childLabel(w, "ManagerAdvice", panel, {-120.0f, 0.0f}, "", 40);
    // Counted from its centre at -120, the text area ends at 370, short of the OK button, which
    // begins at 530 - 90 = 440.
    advice.width = 980.0f;
    manager.managerAdvice = &advice;
    ui_kit::textButton(w, panel, "OkButton", {530.0f, 0.0f}, {180.0f, 90.0f}, "OK", kGreen, "ResponseToTeamManager",
                       ui_kit::call(manager, &PlayerLineUpManager::ResponseToTeamManager));
    manager.TeamManager = &panel;
}

// Below the header bar, which the line-up always opens with (it takes the top 120 units).
void buildTopBar(engine::World& w, GameObject& root, PlayerLineUpManager& manager) {
    ui_kit::childLabel(w, "Title", root, {0.0f, 370.0f}, "球队阵容", 56);
    // The screen is 1080 units high with its top edge at 540, so the header reaches down to 420.
    // This button's top edge is at 370 + 45 = 415, just below it.
    ui_kit::textButton(w, root, "BackButton", {-800.0f, 370.0f}, {220.0f, 90.0f}, "返回", kRed, "BackButtonClicked",
                       ui_kit::call(manager, &PlayerLineUpManager::BackButtonClicked));
    GameObject& team = uiObject(w, "TeamSkills", &root, {0.0f, 285.0f});
    engine::Label& caption = ui_kit::childLabel(w, "Caption", team, {-560.0f, 0.0f}, "球队能力", 40);
    caption.alignment = engine::Label::Alignment::Left;
    engine::Slider& bar = skillBar(w, team, "AverageTeamSkills", {60.0f, 0.0f}, {700.0f, 40.0f});
    manager.AverageTeamSkills = &bar;
    // Placed relative to the bar, whose right end is 350 units from its centre, so the figure
    // moves with the bar.
    manager.averageTeamSkillsLabel = &ui_kit::childLabel(w, "Value", bar.gameObject(), {440.0f, 0.0f}, "0%", 40);
}

}  // namespace

GameObject& buildPlayerLineUpMenu(engine::World& w) {
    GameObject& root = w.createObject("PlayerLineUpMenu");
    ui_kit::panel(root, {engine::UiSpace::kWidth, 1080.0f}, {0.02f, 0.04f, 0.1f, 0.92f});
    root.addComponent<engine::UiCollider>().size = {engine::UiSpace::kWidth, 1080.0f};
    auto& manager = root.addComponent<PlayerLineUpManager>();
    auto& list = root.addComponent<SubstitutePlayersList>();
    auto& card = root.addComponent<PlayerSkillsManager>();
    // The card needs both other components: the manager for the squad view and the starter to
    // replace, the list for the chosen substitute.
    manager.substitutes = &list;
    list.lineUp = &manager;
    list.skills = &card;
    card.lineUp = &manager;
    card.substitutes = &list;

    buildTopBar(w, root, manager);
    buildLineUpPanel(w, root, manager);
    // setPanelShown silently skips an empty reference, so without these two assignments the panels
    // would stay hidden.
    manager.PlayerSwapManager = &buildSubstitutesPanel(w, root, list);
    manager.PlayerSkillManager = &buildSkillsPanel(w, root, card);
    buildAdvicePanel(w, root, manager);
    return root;
}

// This hands over the builder. The screen is opened by instantiating the path, as lineUpMenuCalled
// does, so registration has to come first.
void registerPlayerLineUpMenu(engine::World& world) {
    world.registerResource(kPlayerLineUpMenuPath, buildPlayerLineUpMenu);
}
