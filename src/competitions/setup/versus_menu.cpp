/*
 * Lays out the pre-match screen and runs it. buildVersusMenu creates the widgets and hands them to
 * a VersusMenuListener, whose Start fills them from GameContext and TeamManagementScript. In a
 * quick match Start first draws an opponent; where the mode gives a strength row, that row is
 * applied before the opponent's bars are read. Difficulty, match length and team names live in the
 * shared context: the button handlers write there, and Update repaints the difficulty tint from it
 * each frame.
 */
#include "competitions/setup/versus_menu.h"

#include <charconv>
#include <cmath>

#include "ads/host_bridge.h"
#include "content/setup_sprites.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/ui_space.h"
#include "match/rules/strength_table.h"
#include "match/rules/team_management_script.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"
#include "profile/keys.h"
#include "profile/map_progress.h"
#include "profile/team_catalogue.h"

using engine::GameObject;

namespace {

// The tag ties two places together: buildMatchLength puts it on the value's object and timeLabel
// searches the world for it, so both have to use this constant.
constexpr const char* kTimeLabelTag = "TimeLabel";
// Both limits are inclusive: a step from 5 to 6 or from 1 to 0 is refused.
constexpr int kShortestMatch = 1;
constexpr int kLongestMatch = 5;
constexpr const char* kLineUpAdvice = "通过替换新球员来组成最佳五人的阵容";

// The pair is used twice: buildDifficulty paints the easy button as chosen, which agrees with the
// EASY that Start sets, and Update repaints with the same colours.
const glm::vec4 kChosen{0.95f, 0.55f, 0.1f, 1.0f};
const glm::vec4 kNotChosen{0.2f, 0.26f, 0.4f, 1.0f};

// The two numbers are on different scales: `value` is the filled fraction, `percent` the number to
// print. Callers scale for each, so 0.7 with 70 fills seven tenths and reads "70%". A null bar or
// label is skipped.
void setBar(engine::Slider* bar, engine::Label* label, float value, float percent) {
    if (bar) bar->setValue(value);
    if (label) label->text = percentText(percent);
}

void setText(engine::Label* label, const std::string& text) {
    if (label) label->text = text;
}

// Flags are picked by sprite name, and showOpponent passes the same string that it shows as the
// team's name.
void setSprite(engine::Sprite* sprite, const std::string& name) {
    if (sprite) sprite->spriteName = name;
}

void hide(GameObject* g) {
    if (g) g->SetActive(false);
}

// The previous menu of each competition; nullopt where back only closes the screen.
std::optional<std::string> backPathFor(GameMode mode) {
    switch (mode) {
        case GameMode::QUICK_MATCH: return "Menus/MainMenu";
        case GameMode::KNOCKOUT: return "Menus/SuddenDeathTournament";
        case GameMode::WORLDMAP: return "Menus/WorldMapMenu";
        // The world cup's two stages: back to the table the match was chosen from.
        case GameMode::WORLDCUP: return "Menus/wcGroupStage";
        case GameMode::QUARTERFINAL: return "Menus/wcKnockOuts";
        case GameMode::TOURNAMENT: return "Menus/TournamentLevelsMenu";
        case GameMode::STORY: return "Menus/SubStoryMenu";
        default: return std::nullopt;
    }
}

}  // namespace

int drawQuickMatchOpponent(engine::World& world, GameContext& ctx) {
    static const char* const kRegions[] = {"America", "Africa", "Asia", "Europe", "Oceania", "League", "League2"};
    // Range leaves out its upper bound, so the roll is 1 to 7 and minus one it indexes the seven
    // regions: a roll of 4 picks "Europe".
    ctx.constants.selectedContinent = kRegions[world.random().Range(1, 8) - 1];
    const auto teams = catalogue::regionTeams(ctx.constants.selectedContinent);
    const int size = teams ? static_cast<int>(teams->size()) : 0;
    // The opponent never carries the player's team name (the European list holds "我方队", the
    // player's own display name): draw again within the region until the names differ.
    auto isOwnName = [&ctx](const std::string& name) {
        return name == ctx.constants.mySelectedTeam || name == catalogue::ownTeamName;
    };
    // The cap ends the loop even if a region keeps yielding the player's own names; after 64 such
    // tries the last draw stands. Index and name are written together on each try, so team2 and
    // team2Name describe the same team.
    for (int tries = 0; tries < 64; ++tries) {
        ctx.controller.team2 = world.random().Range(0, size);
        ctx.controller.team2Name = ctx.controller.getTeamNameInt(ctx.controller.team2);
        if (!isOwnName(ctx.controller.team2Name)) break;
    }
    // The caller gets the length of the region's list, not the drawn index; setTeam keeps it as
    // the range the strength row is taken from.
    return size;
}

// In the counted competitions the row is the distance from a fixed number, so it falls as the
// match number rises: knockout match 3 gives 10 - 3 = 7, tournament match 3 gives 8 - 3 = 5. The
// quick match and the world map use their number as it is.
std::optional<int> strengthIndexForMode(const GameContext& ctx, int quickMatchRange) {
    switch (ctx.modes.mode) {
        case GameMode::QUICK_MATCH: return quickMatchRange;
        // abs keeps the row from going negative once the counter passes ten, but the row then
        // climbs again: match 12 gives 2.
        case GameMode::KNOCKOUT: return std::abs(10 - ctx.ko.suddenDeathMatchNumber);
        case GameMode::WORLDCUP:
        // Both world cup stages add the two counters, so the row carries on falling from one stage
        // into the next: 3 and 1 give 6 - 4 = 2.
        case GameMode::QUARTERFINAL: return std::abs(6 - (ctx.wc.wcMatchNumber + ctx.wc.wcknockoutMatch));
        case GameMode::WORLDMAP: return ctx.constants.selectedCountry;
        case GameMode::TOURNAMENT: return std::abs(8 - ctx.constants.tournamentMatchNumber);
        case GameMode::STORY: return std::abs(4 - ctx.story.levelNumber);
        default: return std::nullopt;
    }
}

std::string percentText(float value) {
    // Casting NaN or infinity to an integer is undefined, so such values are answered here, before
    // the cast below. A finite 51.4 becomes "51%".
    if (!std::isfinite(value)) return "0%";
    return std::to_string(static_cast<long long>(std::round(value))) + "%";
}

// ---------------------------------------------------------------------------------------------
// Listener

GameContext& VersusMenuListener::context() { return GameContext::of(world()); }

// The order matters: the draw has to come before the strength row is chosen, and the row has to be
// applied before the opponent's bars are set.
void VersusMenuListener::Start() {
    GameContext& ctx = context();
    // Every opening falls back to easy, so a difficulty picked on an earlier visit is not kept.
    ctx.controller.difficultyState = ControllerScript::DifficultyState::EASY;
    if (GameObject* h = hand.get()) h->SetActive(!hasClickedHand);
    setMyTeamValues();

    if (ctx.modes.mode == GameMode::QUICK_MATCH) {
        // setTeam stores the size of the drawn list in maxRange, which strengthIndexForMode
        // receives just below. If it ran later, the row would come from the member's initial 3.
        setTeam();
        hide(Rank.get());
    }
    // A mode that sets no row skips this, and the opponent's bars and percentages stay as the
    // builder made them.
    if (const std::optional<int> index = strengthIndexForMode(ctx, maxRange)) setupOpponentTeams(*index);
    hide(teamChangingWidget.get());

    // A quick match has already done this through setTeam; the other modes depend on this call for
    // their names and flags.
    showOpponent();
    setText(timeLabel(), std::to_string(ctx.controller.getGamePlayTimeFactor()));
}

// The tint is read from the shared difficulty each frame instead of being set in the click
// handlers, so the three panels follow the context whoever changes it.
void VersusMenuListener::Update() {
    const auto chosen = context().controller.difficultyState;
    using D = ControllerScript::DifficultyState;
    if (engine::Sprite* s = easyPanel.get()) s->color = chosen == D::EASY ? kChosen : kNotChosen;
    if (engine::Sprite* s = normalPanel.get()) s->color = chosen == D::NORMAL ? kChosen : kNotChosen;
    if (engine::Sprite* s = hardPanel.get()) s->color = chosen == D::HARD ? kChosen : kNotChosen;
}

// The strength goes into TeamManagementScript first and setTeamValues reads it back from there;
// with the two swapped, the bars would show the numbers of the opponent before.
void VersusMenuListener::setupOpponentTeams(int OpponentTeamNumber) {
    engine::logInfo("opp#" + std::to_string(OpponentTeamNumber));
    // A row outside the table keeps the previous opponent's strength; the bars still show it.
    applyOpponentStrength(TeamManagementScript::of(world()), OpponentTeamNumber);
    setTeamValues();
}

// Draws a quick-match opponent and shows it at once. The strength bars are not touched here: a new
// draw also needs setupOpponentTeams with the new row.
void VersusMenuListener::setTeam() {
    maxRange = drawQuickMatchOpponent(world(), context());
    showOpponent();
}

namespace {

// The player's side keeps its fixed name; the team chosen on the team screens shows beside it,
// read from the store alone (the shared team fields stay as the match expects them).
std::string chosenTeamCaption(const GameContext& ctx) {
    // Without this test the defaults below, an empty region and index 7, would be looked up as if
    // the player had chosen them.
    if (!hasChosenOwnTeam(ctx.store)) return "";
    const std::optional<std::string> name =
        catalogue::teamNameAt(ctx.store.getString(keys::myRegion, ""), ctx.store.getInt(keys::mySelectedTeam, 7));
    // A failed lookup and the fixed own name both leave the caption blank; the latter would add
    // nothing beside the player's name.
    return name && *name != catalogue::ownTeamName ? *name : "";
}

}  // namespace

void VersusMenuListener::showOpponent() {
    GameContext& ctx = context();
    setText(team1Name.get(), ctx.constants.mySelectedTeam);
    setText(team1ChosenName.get(), chosenTeamCaption(ctx));
    setText(team2Name.get(), ctx.controller.team2Name);
    setSprite(team1Flag.get(), ctx.constants.mySelectedTeam);
    setSprite(team2Flag.get(), ctx.controller.team2Name);
}

void VersusMenuListener::setTeamValues() {
    GameContext& ctx = context();
    const TeamManagementScript& teams = TeamManagementScript::of(world());
    setText(OpponentRank.get(),
            ctx.modes.mode == GameMode::QUICK_MATCH ? "排名: " + std::to_string(ctx.constants.MapLevelNo) : "");
    // Defence is stored the other way round, a larger value meaning a weaker team: 3 gives 100 -
    // 30 = 70, shown as a fill of 0.7 and "70%".
    const float defence = 100.0f - teams.ENEMY_DEFENCE_VALUE * 10.0f;
    setBar(opponentDefense.get(), opponentDefenseLabel.get(), defence / 100.0f, defence);
    const float accuracy = teams.ENEMY_ACCURACY_VALUE;
    // The opponent's accuracy counts out of ten: 7 gives a fill of 0.7 and "70%".
    setBar(opponentAccuracy.get(), opponentAccuracyLabel.get(), accuracy / 10.0f, accuracy * 10.0f);
    // The factor stretches quickness to a percentage: 4 gives 51.4, a fill of 0.514 and "51%". The
    // bar is full at about 7.8.
    const float quickness = teams.ENEMY_QUICKNESS_VALUE * 12.85f;
    setBar(opponentQuickness.get(), opponentQuicknessLabel.get(), quickness / 100.0f, quickness);
}

void VersusMenuListener::setMyTeamValues() {
    GameContext& ctx = context();
    const int played = ctx.controller.totalNumberOfMatchesPlayed();
    // The test avoids dividing by zero before the first match, and the casts keep the fraction: 3
    // wins in 4 matches give 0.75, where whole-number division would give 0.
    const float ratio =
        played > 0 ? static_cast<float>(ctx.controller.totalNumberOfMatchesWon()) / static_cast<float>(played) : 0.0f;
    setBar(playerWinRatio.get(), playerWinRatioLabel.get(), ratio, ratio * 100.0f);
    TeamManagementScript& teams = TeamManagementScript::of(world());
    const float accuracy = teams.getMyTeamAccuracy();
    // The player's ratings are on other scales than the opponent's. Accuracy is already a
    // percentage here, so 65 gives 0.65 and "65%".
    setBar(playerAccuracy.get(), playerAccuracyLabel.get(), accuracy / 100.0f, accuracy);
    const float quickness = teams.getMyTeamQuickness();
    // Quickness counts out of ten on this side: 6.5 gives a fill of 0.65 and "65%".
    setBar(playerQuickness.get(), playerQuicknessLabel.get(), quickness / 10.0f, quickness * 10.0f);
}

void VersusMenuListener::easyButtonClicked() {
    context().controller.difficultyState = ControllerScript::DifficultyState::EASY;
}

// The spelling is repeated as the handler name in buildDifficulty, so a rename has to cover the
// string there as well.
void VersusMenuListener::mormalButtonClicked() {
    context().controller.difficultyState = ControllerScript::DifficultyState::NORMAL;
}

void VersusMenuListener::hardButtonClicked() {
    context().controller.difficultyState = ControllerScript::DifficultyState::HARD;
}

// Searches the world by tag on each call instead of keeping a reference, so callers have to cope
// with null; setText and stepMatchLength both do.
engine::Label* VersusMenuListener::timeLabel() {
    GameObject* g = world().findWithTag(kTimeLabelTag);
    engine::Label* label = g ? g->getComponent<engine::Label>() : nullptr;
    if (!label) engine::logWarning("VersusMenu: no label tagged TimeLabel; the match length is not shown");
    return label;
}

// The label's own text is the starting value: it is parsed, stepped, and written back. With "3"
// showing, the right arrow stores 4 in the controller and shows "4".
void VersusMenuListener::stepMatchLength(int delta) {
    engine::Label* label = timeLabel();
    if (!label) return;
    int n = 0;
    const std::string& text = label->text;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops without an error at the first character that is not part of the number, so
    // the end position is checked too; otherwise "4m" would pass as 4.
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::logWarning("VersusMenu: match length label reads '" + text + "', not a number; left as it is");
        return;
    }
    const int next = n + delta;
    if (next < kShortestMatch || next > kLongestMatch) return;
    // The controller and the label change together, because the next step counts from the label
    // while the controller holds the length itself.
    context().controller.setGamePlayTimeFactor(next);
    label->text = std::to_string(next);
}

void VersusMenuListener::LeftArrowClick() { stepMatchLength(-1); }

void VersusMenuListener::RightArrowClick() { stepMatchLength(+1); }

void VersusMenuListener::TeamUpgradeButton() {
    GameContext& ctx = context();
    // Both context fields are set before the line-up screen is created, so they are in place if it
    // reads them while opening.
    ctx.menu.state = MenuState::VERSUS_MENU;
    ctx.constants.managerAdvice = kLineUpAdvice;
    world().instantiate("Menus/PlayerLineUpMenu");
    // The flag is static and outlives this listener, so the next time the screen opens Start hides
    // the pointing arrow.
    hasClickedHand = true;
    close();
}

void VersusMenuListener::backButtonClicked() {
    // Under the UI root, as every screen switch opens its screen.
    if (const std::optional<std::string> path = backPathFor(context().modes.mode)) screens::open(world(), *path);
    close();
}

void VersusMenuListener::startMatchButtonClicked() {
    GameContext& ctx = context();
    // In a world without a HostBridge service the request is skipped and the match starts all the
    // same.
    if (HostBridge* host = world().service<HostBridge>()) host->callHost("ShowAD");
    ctx.controller.winningTeam = ctx.constants.mySelectedTeam;  // the match writes the real result
    ctx.controller.winnerIsPlayer = true;
    ctx.menu.state = MenuState::HUD_MENU;
    close();
    ControllerScript::LoadGamePlayScene(world());
}

void VersusMenuListener::close() { world().destroy(gameObject()); }

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using ui_kit::uiObject;
using L = VersusMenuListener;

// The team columns stand at -520 and 520. The bars sit 40 units further left on both sides,
// centred at -560 and 480.
constexpr float kColumnX = 520.0f;
const glm::vec2 kFlagSize{300.0f, 190.0f};
const glm::vec2 kBarSize{420.0f, 34.0f};

// Carries both widgets out of strengthBar so that buildBars can store them in separate listener
// references. It does not own them.
struct Bar {
    engine::Slider* slider;
    engine::Label* label;
};

// A captioned bar: caption above, a filled track, its percentage to the right.
Bar strengthBar(engine::World& w, GameObject& parent, const std::string& name, glm::vec2 at, const std::string& caption,
                glm::vec4 fill) {
    GameObject& row = uiObject(w, name, &parent, at);
    // Positions are relative to the row. With left alignment the text starts at -210, the left
    // edge of the 420-wide track, whatever its length.
    engine::Label& c = ui_kit::childLabel(w, name + "Caption", row, {-kBarSize.x / 2, 40.0f}, caption, 30);
    c.alignment = engine::Label::Alignment::Left;
    GameObject& track = uiObject(w, name + "Track", &row, glm::vec2(0.0f));
    ui_kit::panel(track, kBarSize, {0.0f, 0.0f, 0.0f, 0.55f});
    GameObject& front = uiObject(w, name + "Fill", &track, glm::vec2(0.0f));
    // The fill is ten units smaller each way, 410 by 24 inside 420 by 34, which leaves a five-unit
    // rim of the track around it.
    engine::Sprite& f = ui_kit::addSprite(front, kSetupBarSprite, kBarSize - glm::vec2(10.0f), fill);
    auto& slider = track.addComponent<engine::Slider>();
    slider.foreground = &f;
    engine::Label& value = ui_kit::childLabel(w, name + "Label", row, {kBarSize.x / 2 + 70.0f, 0.0f}, "0%", 32);
    return {&slider, &value};
}

// Answers the flag's sprite and passes the name label back through `nameLabel`. The caller uses
// one variable for both columns, so it has to store the label before building the next. The flag
// shows a plain panel until showOpponent names the team's sprite.
engine::Sprite& teamColumn(engine::World& w, GameObject& parent, const std::string& side, float x,
                           engine::Label*& nameLabel) {
    GameObject& flag = uiObject(w, side + "Flag", &parent, {x, 250.0f});
    engine::Sprite& s = ui_kit::addSprite(flag, ui_kit::kPanelSprite, kFlagSize, ui_kit::kWhite);
    nameLabel = &ui_kit::childLabel(w, side + "Name", parent, {x, 115.0f}, "", 52);
    return s;
}

engine::Button& button(engine::World& w, GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                       const std::string& caption, glm::vec4 color, const std::string& handler, L& listener,
                       void (L::*fn)(), int fontSize = 40) {
    return ui_kit::textButton(w, parent, name, at, size, caption, color, handler, ui_kit::call(listener, fn), fontSize);
}

void buildDifficulty(engine::World& w, GameObject& root, L& l) {
    GameObject& row = uiObject(w, "Difficulty", &root, {0.0f, -330.0f});
    ui_kit::childLabel(w, "DifficultyCaption", row, {0.0f, 70.0f}, "难度", 34);
    const glm::vec2 size{220.0f, 80.0f};
    // Update tints the sprite on the button's own object, so that sprite is what the listener
    // keeps, not the button.
    auto panelOf = [](engine::Button& b) { return b.gameObject().getComponent<engine::Sprite>(); };
    l.easyPanel = panelOf(button(w, row, "EasyButton", {-240.0f, 0.0f}, size, "简单", kChosen, "easyButtonClicked", l,
                                 &L::easyButtonClicked));
    l.normalPanel = panelOf(button(w, row, "NormalButton", {0.0f, 0.0f}, size, "普通", kNotChosen,
                                   "mormalButtonClicked", l, &L::mormalButtonClicked));
    l.hardPanel = panelOf(button(w, row, "HardButton", {240.0f, 0.0f}, size, "困难", kNotChosen, "hardButtonClicked", l,
                                 &L::hardButtonClicked));
}

void buildMatchLength(engine::World& w, GameObject& root, L& l) {
    GameObject& time = uiObject(w, "Time", &root, {0.0f, -60.0f});
    ui_kit::childLabel(w, "TimeCaption", time, {0.0f, 75.0f}, "比赛时长", 34);
    ui_kit::panel(time, {120.0f, 90.0f}, {0.0f, 0.0f, 0.0f, 0.55f});
    GameObject& value = uiObject(w, "TimeValue", &time, glm::vec2(0.0f), kTimeLabelTag);
    // The "3" stands until Start writes the controller's match length over it.
    ui_kit::addLabel(value, "3", 56);
    const glm::vec2 size{100.0f, 90.0f};
    const glm::vec4 arrow{0.2f, 0.45f, 0.85f, 1.0f};
    button(w, time, "LeftArrow", {-130.0f, 0.0f}, size, "<", arrow, "LeftArrowClick", l, &L::LeftArrowClick, 56);
    button(w, time, "RightArrow", {130.0f, 0.0f}, size, ">", arrow, "RightArrowClick", l, &L::RightArrowClick, 56);
    l.time = &time;
}

// The "+" beside the team's ratings: the team upgrades, which come back here when done.
void addUpgradeWidget(engine::World& w, GameObject& root) {
    // Below the match length in reading order, so that the keyboard focus still starts there.
    engine::Ref<GameObject> screen(&root);
    // The x works out as -520 - 40 - 210 - 80 = -850, left of the player's tracks; -150 lies
    // halfway between the rows at -100 and -200.
    ui_kit::textButton(
        w, root, "AddWidget", {-kColumnX - 40.0f - kBarSize.x / 2 - 80.0f, -150.0f}, {90.0f, 90.0f}, "+",
        {0.15f, 0.62f, 0.3f, 1.0f}, "AddWidget",
        [screen] {
            // The callback holds a Ref instead of a plain pointer, so a click after the screen is
            // gone finds null and does nothing.
            if (GameObject* r = screen.get()) screens::switchTo(*r, "Menus/TeamUpgradationMenu");
        },
        56);
}

void buildBars(engine::World& w, GameObject& root, L& l) {
    const glm::vec4 own{0.2f, 0.75f, 0.35f, 1.0f};
    const glm::vec4 theirs{0.9f, 0.3f, 0.25f, 1.0f};
    // `b` is reused for each row, so its slider and label have to be stored before the next
    // strengthBar call.
    Bar b = strengthBar(w, root, "PlayerAccuracy", {-kColumnX - 40.0f, 0.0f}, "命中率", own);
    l.playerAccuracy = b.slider;
    l.playerAccuracyLabel = b.label;
    b = strengthBar(w, root, "PlayerQuickness", {-kColumnX - 40.0f, -100.0f}, "速度", own);
    l.playerQuickness = b.slider;
    l.playerQuicknessLabel = b.label;
    addUpgradeWidget(w, root);
    b = strengthBar(w, root, "PlayerWinRatio", {-kColumnX - 40.0f, -200.0f}, "胜率", own);
    l.playerWinRatio = b.slider;
    l.playerWinRatioLabel = b.label;
    b = strengthBar(w, root, "OpponentDefense", {kColumnX - 40.0f, 0.0f}, "防守", theirs);
    l.opponentDefense = b.slider;
    l.opponentDefenseLabel = b.label;
    b = strengthBar(w, root, "OpponentAccuracy", {kColumnX - 40.0f, -100.0f}, "命中率", theirs);
    l.opponentAccuracy = b.slider;
    l.opponentAccuracyLabel = b.label;
    b = strengthBar(w, root, "OpponentQuickness", {kColumnX - 40.0f, -200.0f}, "速度", theirs);
    l.opponentQuickness = b.slider;
    l.opponentQuicknessLabel = b.label;
}

}  // namespace

GameObject& buildVersusMenu(engine::World& w) {
    GameObject& root = w.createObject("VersusMenu");
    ui_kit::panel(root, {engine::UiSpace::kWidth, 1080.0f}, {0.03f, 0.05f, 0.1f, 0.96f});
    root.addComponent<engine::UiCollider>().size = {engine::UiSpace::kWidth, 1080.0f};
    // The listener is added before the widgets because the buttons bind to its methods and the
    // layout fills its references, which Start reads later.
    auto& l = root.addComponent<VersusMenuListener>();

    engine::Label* name = nullptr;
    l.team1Flag = &teamColumn(w, root, "Team1", -kColumnX, name);
    l.team1Name = name;
    engine::Label& chosen =
        ui_kit::childLabel(w, "Team1ChosenName", root, {-kColumnX + 100.0f, 115.0f}, "", 36, {1.0f, 0.8f, 0.25f, 1.0f});
    chosen.alignment = engine::Label::Alignment::Left;
    l.team1ChosenName = &chosen;
    l.team2Flag = &teamColumn(w, root, "Team2", kColumnX, name);
    l.team2Name = name;
    ui_kit::childLabel(w, "VsLabel", root, {0.0f, 250.0f}, "VS", 110, {1.0f, 0.8f, 0.2f, 1.0f});

    GameObject& rank = uiObject(w, "Rank", &root, {kColumnX, 420.0f});
    l.OpponentRank = &ui_kit::addLabel(rank, "", 36);
    l.Rank = &rank;
    GameObject& changer = uiObject(w, "TeamChangingWidget", &root, {-kColumnX, 420.0f});
    l.teamChangingWidget = &changer;

    buildBars(w, root, l);
    buildMatchLength(w, root, l);
    buildDifficulty(w, root, l);

    const float y = -460.0f;
    button(w, root, "BackButton", {-760.0f, y}, {280.0f, 100.0f}, "返回", {0.45f, 0.45f, 0.5f, 1.0f},
           "backButtonClicked", l, &L::backButtonClicked);
    engine::Button& lineUp = button(w, root, "TeamUpgradeButton", {-300.0f, y}, {340.0f, 100.0f}, "阵容",
                                    {0.2f, 0.45f, 0.85f, 1.0f}, "TeamUpgradeButton", l, &L::TeamUpgradeButton);
    // The arrow is a child of the line-up button, so its offset counts from the button's centre:
    // 200 is just past the button's half width of 170.
    GameObject& hand = uiObject(w, "Hand", &lineUp.gameObject(), {200.0f, 40.0f});
    ui_kit::addSprite(hand, "HudArrow", {70.0f, 70.0f}, {1.0f, 0.85f, 0.2f, 1.0f});
    l.hand = &hand;
    button(w, root, "StartMatchButton", {640.0f, y}, {460.0f, 120.0f}, "开始比赛", {0.15f, 0.62f, 0.3f, 1.0f},
           "startMatchButtonClicked", l, &L::startMatchButtonClicked, 52);
    return root;
}

// Ties the path to the builder, so this has to run before anything opens the screen by its path.
void registerVersusMenu(engine::World& world) { world.registerResource(kVersusMenuPath, buildVersusMenu); }
