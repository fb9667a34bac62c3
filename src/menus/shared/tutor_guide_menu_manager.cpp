/*
 * Runs the guide as a state machine over a table of steps. Each FixedUpdate first lets a change in
 * the UI root's child count move the state, then applies the step's message and arrow, and last,
 * if shouldCheckBoxCollider is set, works out which colliders stay enabled. That last part also
 * picks boxColliderObject, which the arrow reads on the next pass. Messages from the menus only
 * change the state or the flag, so their effect waits for a FixedUpdate. finishGuide ends the
 * guide, and addTutorGuideIfDue builds it.
 */
#include "menus/shared/tutor_guide_menu_manager.h"

#include <algorithm>

#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/widget.h"
#include "profile/controller_script.h"
#include "profile/game_context.h"
#include "profile/keys.h"

using engine::GameObject;
using TGS = TutorGuideState;

namespace {
constexpr int kGuideDepth = 500;  // above the menus, the header bar and the dialogs
}

const std::vector<TutorGuideStep>& tutorGuideSteps() {
    // Built on the first call, which also reads the first team code, so the team list must not be
    // empty by then. The last two fields of a row work as a pair: MainMenu on screen while the
    // state is SELECT_COUNTRY leads to QUICK_MATCH. Where the screen name is empty, the state
    // after it is not used.
    static const std::vector<TutorGuideStep> steps = {
        {TGS::SETTINGS, "去设置", {"SettingButton", "HeaderSettingsButton"}, {}},
        {TGS::CHANGE_TEAM,
         "Change your team",
         {"ChangeTeam", "ChangeTeamButton"},
         {"SettingButton", "HeaderSettingsButton"}},
        // The team screen's row of flags, named by team code: the arrow points at its first.
        {TGS::SELECT_COUNTRY,
         "Slide country bar to select your desired team.",
         {ControllerScript::getArrayOfTeams().front()},
         {}},
        {TGS::AGE, "Select your age from these ranges", {"checkbox"}, {}},
        {TGS::AUTO_REPLAY, "", {}, {}},
        {TGS::REPLAY, "Turn off replays if you don't want to see replays after every successful shoots", {}, {}},
        {TGS::QUICK_MATCH,
         "Play Quick match",
         {"Quick Mode", "QuickMatchButton"},
         {},
         true,
         "MainMenu",
         TGS::SELECT_COUNTRY},
        {TGS::EDIT_PLAYER,
         "Tap on '+' button to upgrade your team performance ",
         {"AddWidget"},
         {},
         true,
         "VersusMenu",
         TGS::QUICK_MATCH},
        {TGS::ACCURACY, "Upgrade Team Accuracy", {"AddAccuracy"}, {}, true, "TeamUpgradationMenu", TGS::EDIT_PLAYER},
        {TGS::QUICKNESS, "Upgrade Team Quickness", {"AddQuickness"}, {}, true, "", TGS::FINISHED},
        {TGS::BACK, "Tap on next Button", {"btnPlay"}, {}, false, "", TGS::FINISHED},
        {TGS::FINISHED,
         "Thats Great. Play your first quick match & register your first victory.\nGood Luck",
         {"Ok"},
         {},
         false,
         "",
         TGS::FINISHED},
    };
    return steps;
}

const std::vector<std::string>& TutorGuideMenuManager::freeScreens() {
    // Names are compared exactly, so the team screen is listed both with and without "(Clone)".
    static const std::vector<std::string> names = {"TeamSelectMenu(Clone)", "TeamSelectMenu", "RegionTeamSelectionMenu",
                                                   "CountrySelectionMenu"};
    return names;
}

TutorGuideMenuManager* TutorGuideMenuManager::find(engine::World& world) {
    GameObject* g = world.findWithTag(kTutorGuideTag);
    return g ? g->getComponent<TutorGuideMenuManager>() : nullptr;
}

void TutorGuideMenuManager::Awake() {
    if (!world().claimSingleton(*this)) {
        engine::logInfo("DESTROY");
        world().destroy(gameObject());
        // Leaving before the handlers are registered keeps a duplicate from answering the menus'
        // messages.
        return;
    }
    onMessage(kSetTutorGuideStateMessage, [this](const engine::MessageArg& a) {
        // An argument that is not an int is ignored. The recheck comes as a message of its own, so
        // false here lets a sender change the state without asking for one.
        if (const int* s = std::get_if<int>(&a)) setState(static_cast<TGS>(*s), false);
    });
    onMessage(kCheckTutorGuideControlsMessage, [this](const engine::MessageArg&) { shouldCheckBoxCollider = true; });
}

void TutorGuideMenuManager::Start() {
    state = TGS::CHANGE_TEAM;
    shouldCheckBoxCollider = true;
}

void TutorGuideMenuManager::setState(TGS s, bool recheck) {
    state = s;
    if (recheck) shouldCheckBoxCollider = true;
}

const TutorGuideStep* TutorGuideMenuManager::step() const {
    for (const TutorGuideStep& s : tutorGuideSteps()) {
        if (s.state == state) return &s;
    }
    // For a state without a row, applyStep changes nothing and disableOtherBoxColliders enables
    // every collider.
    return nullptr;
}

void TutorGuideMenuManager::FixedUpdate() {
    // Goes first so that a step entered here shows its message in the same pass and has its
    // restriction worked out below.
    followScreens();
    applyStep();
    if (shouldCheckBoxCollider) {
        shouldCheckBoxCollider = false;
        disableOtherBoxColliders();
    }
}

// A screen opened or closed: the step may follow it, and its controls are new.
void TutorGuideMenuManager::followScreens() {
    GameObject* ui = world().findWithTag("UI");
    const int seen = ui ? ui->transform().childCount() : 0;
    // screensSeen_ starts at -1, which no count equals, so the first pass counts as a change even
    // without a UI root.
    if (seen == screensSeen_) return;
    screensSeen_ = seen;
    shouldCheckBoxCollider = true;
    if (!ui) return;
    for (const TutorGuideStep& s : tutorGuideSteps()) {
        if (s.whenShown.empty() || s.from != state) continue;
        for (engine::Transform* child : ui->transform().children()) {
            if (child->gameObject().name() == s.whenShown && child->gameObject().activeInHierarchy()) {
                state = s.state;
                // One move per change: if the loop went on from SELECT_COUNTRY to QUICK_MATCH, the
                // EDIT_PLAYER row could match the new state in the same pass.
                return;
            }
        }
    }
}

void TutorGuideMenuManager::applyStep() {
    const TutorGuideStep* s = step();
    if (!s) return;
    if (engine::Label* l = message.get(); l && !s->message.empty()) l->text = s->message;
    if (GameObject* w = messageWidget.get()) {
        engine::Tween::moveTo(*w, glm::vec3(0.0f, -455.0f, 0.0f),
                              {.time = 0.6f, .ease = "easeOutBounce", .isLocal = true});
    }
    // The name is looked up again on each pass, so the arrow follows a control that moves and is
    // hidden once the name finds nothing.
    GameObject* target = s->arrow && !boxColliderObject.empty() ? world().find(boxColliderObject) : nullptr;
    placeArrow(target);
}

void TutorGuideMenuManager::placeArrow(GameObject* at) {
    GameObject* a = arrow.get();
    if (!a) return;
    if (!at) {
        if (a->activeSelf()) a->SetActive(false);
        return;
    }
    if (!a->activeSelf()) a->SetActive(true);
    const glm::vec3 p = at->transform().position();
    // Half the control's width, with 60 standing in where there is no collider. A collider 200
    // wide at x = 100 puts the arrow at 100 + 100 + 50 = 250.
    float half = 60.0f;
    if (auto* box = at->getComponent<engine::UiCollider>()) half = 0.5f * box->size.x;
    // The arrow's point faces left: it stands just right of the control.
    a->transform().setPosition(glm::vec3(p.x + half + 50.0f, p.y, 0.0f));
}

namespace {

bool under(GameObject& g, const std::vector<std::string>& rootNames) {
    const std::string& root = g.transform().root().gameObject().name();
    if (std::find(rootNames.begin(), rootNames.end(), root) != rootNames.end()) return true;
    // Screens hang under the UI root: their own root is the child of it.
    for (const engine::Transform* t = &g.transform(); t; t = t->parent()) {
        // The walk starts at the object itself, so a collider on the screen's own root counts as
        // well.
        if (std::find(rootNames.begin(), rootNames.end(), t->gameObject().name()) != rootNames.end()) return true;
    }
    return false;
}

// Walks each root's tree with its own stack instead of recursion. It does not test whether an
// object is active; present() does that where it matters.
std::vector<engine::UiCollider*> allColliders(engine::World& w) {
    std::vector<engine::UiCollider*> out;
    for (GameObject* root : w.rootObjects()) {
        std::vector<engine::Transform*> todo{&root->transform()};
        while (!todo.empty()) {
            engine::Transform* t = todo.back();
            todo.pop_back();
            for (auto* c : t->gameObject().getComponents<engine::UiCollider>()) out.push_back(c);
            for (engine::Transform* child : t->children()) todo.push_back(child);
        }
    }
    return out;
}

}  // namespace

void TutorGuideMenuManager::disableOtherBoxColliders() {
    const TutorGuideStep* s = step();
    std::vector<engine::UiCollider*> colliders = allColliders(world());
    // The result keeps the order of `names`, so its front is the first listed control on screen.
    // The break stops a name shared by several objects from being added once for each.
    auto present = [&](const std::vector<std::string>& names) {
        std::vector<std::string> found;
        for (const std::string& n : names) {
            for (engine::UiCollider* c : colliders) {
                if (c->gameObject().name() == n && c->gameObject().activeInHierarchy()) {
                    found.push_back(n);
                    break;
                }
            }
        }
        return found;
    };
    std::vector<std::string> keep = s ? present(s->controls) : std::vector<std::string>{};
    // At CHANGE_TEAM with neither team button on screen but SettingButton there, keep becomes just
    // SettingButton and the arrow goes to it.
    if (keep.empty() && s) keep = present(s->fallbacks);
    // An empty name makes applyStep hide the arrow.
    boxColliderObject = keep.empty() ? std::string() : keep.front();
    obj.clear();
    if (keep.empty()) {
        // Nothing of this step is on screen: hold nothing back rather than leave a dead screen.
        for (engine::UiCollider* c : colliders) c->setEnabled(true);
        return;
    }
    const bool backStep = state == TGS::BACK;
    for (engine::UiCollider* c : colliders) {
        GameObject& g = c->gameObject();
        obj.emplace_back(&g);
        const std::string& name = g.name();
        const bool kept = std::find(keep.begin(), keep.end(), name) != keep.end();
        // Covers the guide's own skip button, which would otherwise be disabled along with the
        // rest.
        const bool ours = g.transform().isChildOf(transform()) || &g == &gameObject();
        bool on = kept || ours || under(g, freeScreens());
        // An exception to the free screens: these two stay off even there, unless the step keeps
        // them or the state is BACK.
        if ((name == "btnPlay" || name == "btnBack") && !backStep && !kept) on = false;
        // Set both ways for each collider, so a control held back by the last step works again
        // when this one keeps it.
        c->setEnabled(on);
    }
}

void TutorGuideMenuManager::enableAllBoxColliders() {
    for (engine::UiCollider* c : allColliders(world())) {
        engine::logInfo("TutorGuide: enabling " + c->gameObject().name());
        c->setEnabled(true);
    }
}

void TutorGuideMenuManager::finishGuide() {
    GameContext::of(world()).constants.unlockTutorial(keys::TutorialGuide);
    // Has to happen before the guide goes: the colliders belong to other objects and would stay
    // disabled after it.
    enableAllBoxColliders();
    world().destroy(gameObject());
}

void addTutorGuideIfDue(engine::World& w) {
    engine::SettingsStore& store = GameContext::of(w).store;
    // Both flags count only when they are exactly 1; a missing one reads as 0, so a player without
    // a stored HowToPlay gets no guide yet.
    if (store.getInt(keys::TutorialGuide, 0) == 1 || store.getInt(keys::HowToPlay, 0) != 1) return;

    GameObject& root = ui_kit::uiObject(w, "TutorGuide", nullptr, glm::vec2(0.0f), kTutorGuideTag);
    auto& guide = root.addComponent<TutorGuideMenuManager>();
    GameObject& widget = ui_kit::uiObject(w, "MessageWidget", &root, {0.0f, -700.0f});
    ui_kit::panel(widget, {1300.0f, 130.0f}, {0.05f, 0.1f, 0.3f, 0.92f});
    engine::Label& text = ui_kit::childLabel(w, "Message", widget, {-90.0f, 0.0f}, "", 38);
    text.width = 1050.0f;
    ui_kit::textButton(w, widget, "SkipGuide", {560.0f, 0.0f}, {150.0f, 80.0f}, "跳过", {0.4f, 0.4f, 0.45f, 1.0f},
                       "finishGuide", ui_kit::call(guide, &TutorGuideMenuManager::finishGuide), 34);
    GameObject& arrow = ui_kit::uiObject(w, "Arrow", &root, glm::vec2(0.0f));
    ui_kit::addSprite(arrow, "HudArrow", {90.0f, 90.0f}, {1.0f, 0.85f, 0.2f, 1.0f});
    // Hidden until a restriction has picked a control; placeArrow then shows it.
    arrow.SetActive(false);
    // Above every screen and dialog.
    std::vector<engine::Transform*> todo{&root.transform()};
    // Runs after all parts are built, since it reaches only the widgets that exist by now.
    while (!todo.empty()) {
        engine::Transform* t = todo.back();
        todo.pop_back();
        for (auto* widget : t->gameObject().getComponents<engine::Widget>()) widget->depth = kGuideDepth;
        for (engine::Transform* child : t->children()) todo.push_back(child);
    }
    guide.message = &text;
    guide.messageWidget = &widget;
    guide.arrow = &arrow;
}
