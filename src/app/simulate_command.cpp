/*
 * Plays basketball matches without a window, in steps of 1/60 s, and reports each as JSON or text.
 * HeadlessMatch builds a world of its own, writes the match settings into the shared context and
 * loads the scene. Its step then ticks that world, lets MatchRecorder compare the controller's
 * state with the frame before, and closes a round summary when one is up. Recorder and step both
 * write into one MatchReport, which the formatting functions read afterwards. runSimulateCommand
 * plays quick matches and passes other modes to the competition runner.
 */
#include "app/simulate_command.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/autopilot.h"
#include "app/simulate_competitions.h"
#include "competitions/setup/versus_menu.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/settings_store.h"
#include "match/basket_match_scene.h"
#include "match/rules/in_game_state.h"
#include "match/rules/sphere.h"
#include "match/rules/strength_table.h"
#include "match/rules/team_management_script.h"
#include "profile/game_context.h"
#include "profile/keys.h"

namespace {

using State = InGameState::GameState;
constexpr float kFrame = 1.0f / 60.0f;
// The opponent's row of the strength table when --strength is not given.
constexpr int kDefaultStrengthRow = 8;
// The factory registered under this path names its object kSummaryName, and step looks for that
// name to notice a round's end, so the two must agree.
constexpr const char* kSummaryPath = "Menus/SummaryMenu";
constexpr const char* kSummaryName = "SummaryMenu";

// The controller is a component of the object tagged MainCamera. The answer is null without such
// an object or component, so callers check it.
InGameState* controllerOf(engine::World& world) {
    engine::GameObject* cam = world.findWithTag("MainCamera");
    return cam ? cam->getComponent<InGameState>() : nullptr;
}

// Watches the match from the outside. Its fixed step runs right after the physics step, so it
// sees the court zones stop play before the controller sets the throw-in up in the same frame.
class MatchRecorder : public engine::EngineSystem {
public:
    explicit MatchRecorder(MatchReport& report, bool trace) : report_(report), trace_(trace) {}

    void fixedStep(engine::World& world, float) override { watchStops(world); }

    // HeadlessMatch::step calls this after each tick. Events are found by comparing the
    // controller's counters and state with those kept from the frame before, so the kept values
    // are renewed after each comparison.
    void afterFrame(engine::World& world) {
        InGameState* game = game_.get();
        if (!game) game_ = game = controllerOf(world);
        if (!game) return;
        if (!game->started()) return;  // its start sets the allowances; count from there
        // Catches a stop that came after this frame's last fixed step; lastSeen_ keeps one already
        // noted there from being noted twice.
        watchStops(world);
        if (!primed_) {
            lastPlayerDunks_ = game->totalPlayerDunks;
            lastEnemyDunks_ = game->totalEnemyDunks;
            primed_ = true;
        }

        // Dunks are taken off the allowance when the ball goes through, the points come a moment later.
        if (game->totalPlayerDunks < lastPlayerDunks_) pendingHumanDunks_ += lastPlayerDunks_ - game->totalPlayerDunks;
        // Only a fall counts: from 3 to 2 leaves one dunk pending until its points arrive, while a
        // rise merely moves the baseline.
        if (game->totalEnemyDunks < lastEnemyDunks_) pendingComputerDunks_ += lastEnemyDunks_ - game->totalEnemyDunks;
        lastPlayerDunks_ = game->totalPlayerDunks;
        lastEnemyDunks_ = game->totalEnemyDunks;
        countPoints(world, game->score_local - lastLocal_, true, report_.human, pendingHumanDunks_);
        countPoints(world, game->score_visiting - lastVisiting_, false, report_.computer, pendingComputerDunks_);
        lastLocal_ = game->score_local;
        lastVisiting_ = game->score_visiting;

        // Only the change into this state counts, so a throw-in lasting many frames adds one.
        // lastSeen_ would not do here, since watchStops has already set it to the current state.
        if (game->state == State::THROW_IN_CHASING && lastFrameState_ != State::THROW_IN_CHASING) {
            ++report_.throwIns;
            if (trace_) {
                MatchTraceEvent e{MatchTraceEvent::Kind::ThrowIn};
                e.frame = world.frameCount();
                e.where = game->positionSide;
                e.baseLine = game->baseLine;
                if (engine::GameObject* t = game->candidateToThrowIn.get()) {
                    e.thrower = t->transform().position();
                    e.human = t->compareTag("PlayerTeam");
                }
                report_.trace.push_back(e);
            }
        }
        lastFrameState_ = game->state;

        if (Sphere* ball = game->sphere.get()) {
            int team = 0;
            if (ball->ownerIsHumanTeam()) team = 1;
            if (ball->ownerIsComputerTeam()) team = 2;
            // A loose ball gives team 0 and leaves lastTeam_ alone: owners 1, 0, 1, 0, 2 make one
            // change. The first team to hold the ball makes none.
            if (team != 0) {
                if (lastTeam_ != 0 && team != lastTeam_) ++report_.possessionChanges;
                lastTeam_ = team;
            }
        }
    }

private:
    void watchStops(engine::World& world) {
        InGameState* game = game_.get();
        if (!game) return;
        // A stop that did not come from the controller's own kick-off after a basket.
        if (game->state == State::THROW_IN && lastSeen_ != State::THROW_IN && lastSeen_ != State::PREPARE_TO_KICK_OFF &&
            trace_) {
            MatchTraceEvent e{MatchTraceEvent::Kind::OutOfPlay};
            e.frame = world.frameCount();
            e.where = game->positionSide;
            e.baseLine = game->baseLine;
            if (Sphere* ball = game->sphere.get()) e.ball = ball->transform().position();
            report_.trace.push_back(e);
        }
        lastSeen_ = game->state;
    }

    // Splits a score rise into baskets. An odd rise must hold a three, which is taken off first
    // and leaves an even rest for twos and dunks: 5 becomes a three and a two. A rise below 2, or
    // a fall, records nothing.
    void countPoints(engine::World& world, int delta, bool human, BasketCounts& counts, int& pendingDunks) {
        while (delta >= 2) {
            MatchTraceEvent e{MatchTraceEvent::Kind::Basket};
            e.frame = world.frameCount();
            e.human = human;
            if (delta % 2 == 1) {
                ++counts.three;
                e.points = 3;
                delta -= 3;
            } else {
                e.points = 2;
                // pendingDunks refers to the team's own counter, so a dunk seen in an earlier
                // frame claims the next two-point basket; a three leaves it waiting.
                if (pendingDunks > 0) {
                    --pendingDunks;
                    ++counts.dunk;
                    e.dunk = true;
                } else {
                    ++counts.two;
                }
                delta -= 2;
            }
            if (trace_) report_.trace.push_back(e);
        }
    }

    MatchReport& report_;
    bool trace_;
    engine::Ref<InGameState> game_;
    State lastSeen_ = State::PLAYING;
    State lastFrameState_ = State::PLAYING;
    int lastLocal_ = 0;
    int lastVisiting_ = 0;
    bool primed_ = false;
    int lastPlayerDunks_ = 0;
    int lastEnemyDunks_ = 0;
    int pendingHumanDunks_ = 0;
    int pendingComputerDunks_ = 0;
    int lastTeam_ = 0;
};

std::string jsonBaskets(const BasketCounts& b) {
    return "{\"two\":" + std::to_string(b.two) + ",\"three\":" + std::to_string(b.three) +
           ",\"dunk\":" + std::to_string(b.dunk) + "}";
}

}  // namespace

// Bytes outside the two escaped groups pass through unchanged, so UTF-8 text survives. The loop
// variable is unsigned because a byte of 0x80 or more in a signed char would be negative and be
// escaped as a control character.
std::string jsonQuoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Members are built in the order declared: ctx takes the store and the world's random source, so
// both come before it. The report comes before the world, so it still exists while the world,
// which owns the recorder writing to it, is taken down.
struct HeadlessMatch::Impl {
    Impl(const SimulateOptions& o, std::uint64_t seed) : options(o), world(seed), ctx(store, world.random()) {}
    SimulateOptions options;
    MatchReport report;
    engine::World world;
    engine::SettingsStore store;
    GameContext ctx;
    MatchRecorder* recorder = nullptr;
    int roundsToPlay = 4;
    bool over = false;
};

HeadlessMatch::HeadlessMatch(const SimulateOptions& options, std::uint64_t seed)
    : impl_(std::make_unique<Impl>(options, seed)) {
    Impl& m = *impl_;
    engine::World& world = m.world;
    GameContext& ctx = m.ctx;
    m.report.seed = seed;
    m.report.mode = options.mode;
    world.setService<GameContext>(&ctx);

    // Systems take their turn in the order they are added, so the autopilot has to follow the
    // input state, and the recorder has to follow physics.
    world.addSystem(std::make_unique<engine::InputState>());
    // The autopilot's own choices come from a source of their own, so they never shift the game's draws.
    world.addSystem(std::make_unique<Autopilot>(seed * 0x9E3779B97F4A7C15ULL + 0x5DEECE66DULL));
    world.addSystem(std::make_unique<engine::PhysicsWorld>());
    m.recorder = &world.addSystem(std::make_unique<MatchRecorder>(m.report, options.trace));
    // Nothing is drawn: scenery rigs need no pose.
    world.addSystem(std::make_unique<engine::AnimationSystem>()).setHeadless(true);
    world.addSystem(std::make_unique<engine::AudioSystem>());

    registerBasketMatchScene(world);
    // The round summary is a screen of its own; headless it is a plain object that the runner
    // closes the way the summary's continue button does.
    if (!world.hasResource(kSummaryPath)) {
        world.registerResource(kSummaryPath,
                               [](engine::World& w) -> engine::GameObject& { return w.createObject(kSummaryName); });
    }

    const bool quick = options.mode == "quick";
    // Any word other than quick, knockout and worldcup falls through to the tournament.
    ctx.modes.mode = quick                        ? GameMode::QUICK_MATCH
                     : options.mode == "knockout" ? GameMode::KNOCKOUT
                     : options.mode == "worldcup" ? GameMode::WORLDCUP
                                                  : GameMode::TOURNAMENT;
    ctx.constants.tournamentMatchNumber = 0;
    m.store.setInt(keys::GamePlayTimeCounter, options.timeSetting);

    // What the pre-match screen does: name the opponent and write its strength row.
    drawQuickMatchOpponent(world, ctx);
    // The draw above takes place even when an opponent was given; the option then replaces the
    // name drawn.
    if (options.opponent) ctx.controller.team2Name = *options.opponent;
    m.report.opponent = ctx.controller.team2Name;
    m.report.strength = options.strength.value_or(kDefaultStrengthRow);
    TeamManagementScript& teams = TeamManagementScript::of(world);
    applyOpponentStrength(teams, m.report.strength);
    ctx.controller.winningTeam = ctx.constants.mySelectedTeam;
    m.roundsToPlay = quick ? static_cast<int>(teams.NUMBER_OF_ROUNDS) : 4;

    world.loadScene(basket_match::kSceneName);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
HeadlessMatch::~HeadlessMatch() = default;

engine::World& HeadlessMatch::world() { return impl_->world; }
const MatchReport& HeadlessMatch::report() const { return impl_->report; }
bool HeadlessMatch::over() const { return impl_->over; }

// The recorder reads the world after the tick and before the hook, so onFrame sees a report that
// already holds this frame's baskets. The score is copied each frame, so a match cut short by the
// frame limit still reports its latest one.
bool HeadlessMatch::step() {
    Impl& m = *impl_;
    if (m.over) return false;
    engine::World& world = m.world;
    MatchReport& report = m.report;
    world.tick(kFrame);
    ++report.frames;
    m.recorder->afterFrame(world);
    if (m.options.onFrame) m.options.onFrame(world, report.frames);
    if (InGameState* game = controllerOf(world)) {
        report.scoreHuman = game->score_local;
        report.scoreComputer = game->score_visiting;
    }

    // A round has ended when time stands still and the summary object exists; either one alone
    // lets the match run on.
    if (world.timeScale() > 0.0f) return true;
    engine::GameObject* summary = world.find(kSummaryName);
    if (!summary) return true;

    // A round ended: note the score, then continue as the summary's button does.
    InGameState* game = controllerOf(world);
    if (!game) {
        m.over = true;
        return false;
    }
    // The round number has already moved on when the summary opens, so the round just finished is
    // next - 1.
    const int next = m.ctx.constants.CURRENT_ROUND_NUMBER;
    report.rounds.emplace_back(game->score_local, game->score_visiting);
    if (m.options.trace) {
        MatchTraceEvent e{MatchTraceEvent::Kind::RoundEnd};
        e.frame = world.frameCount();
        e.round = next - 1;
        report.trace.push_back(e);
    }
    game->swapPositions();
    // Both signs of a round end are cleared. With time left at 0 the world would stay frozen, and
    // a summary left behind would make the next pause look like another round end.
    world.setTimeScale(1.0f);
    world.destroy(*summary);
    // With four rounds, next is 2 after the first and play goes on; after the fourth it is 5, and
    // the match is finished.
    if (next > m.roundsToPlay) {
        report.finished = true;
        m.over = true;
        return false;
    }
    return true;
}

// The limit is tested before each step, so a limit of 0 plays no frame and finished stays false.
// The report is copied out because the match dies with this call.
MatchReport simulateMatch(const SimulateOptions& options, std::uint64_t seed) {
    HeadlessMatch match(options, seed);
    while (match.report().frames < options.frameLimit && match.step()) {}
    return match.report();
}

// Keys come in a fixed order, with the human team's figures before the computer's. The trace is
// left out.
std::string matchReportJson(const MatchReport& r) {
    std::string s = "{\"seed\":" + std::to_string(r.seed) + ",\"mode\":" + jsonQuoted(r.mode) +
                    ",\"strength\":" + std::to_string(r.strength) + ",\"opponent\":" + jsonQuoted(r.opponent) +
                    ",\"score\":[" + std::to_string(r.scoreHuman) + "," + std::to_string(r.scoreComputer) +
                    "],\"rounds\":[";
    for (size_t i = 0; i < r.rounds.size(); ++i) {
        if (i) s += ",";
        s += "[" + std::to_string(r.rounds[i].first) + "," + std::to_string(r.rounds[i].second) + "]";
    }
    s += "],\"baskets\":{\"human\":" + jsonBaskets(r.human) + ",\"computer\":" + jsonBaskets(r.computer) +
         "},\"throw_ins\":" + std::to_string(r.throwIns) +
         ",\"possession_changes\":" + std::to_string(r.possessionChanges) + ",\"frames\":" + std::to_string(r.frames) +
         ",\"finished\":" + (r.finished ? "true" : "false") + "}";
    return s;
}

std::string matchReportText(const MatchReport& r, int index, int total) {
    std::ostringstream o;
    const char* result = r.scoreHuman > r.scoreComputer ? "win" : r.scoreHuman < r.scoreComputer ? "loss" : "draw";
    o << "match " << index << "/" << total << "  seed " << r.seed << "  mode " << r.mode << "  strength " << r.strength
      << "  opponent " << r.opponent << "\n";
    o << "  final score " << r.scoreHuman << "-" << r.scoreComputer << " (" << result << ")"
      << (r.finished ? "" : ", stopped unfinished") << "\n";
    o << "  rounds";
    for (const auto& [h, c] : r.rounds) o << " " << h << "-" << c;
    o << "\n";
    o << "  baskets human: two " << r.human.two << ", three " << r.human.three << ", dunk " << r.human.dunk
      << "; computer: two " << r.computer.two << ", three " << r.computer.three << ", dunk " << r.computer.dunk << "\n";
    o << "  throw-ins " << r.throwIns << "  possession changes " << r.possessionChanges << "  frames " << r.frames
      << "\n";
    return o.str();
}

int runSimulateCommand(const std::vector<std::string>& args, std::ostream& out) {
    std::string error;
    const std::optional<SimulateOptions> options = parseSimulateArgs(args, error);
    if (!options) {
        std::cerr << "opencourt simulate: " << error << "\n\n" << simulateUsageText();
        return 2;
    }
    if (options->help) {
        out << simulateUsageText();
        return 0;
    }
    if (options->mode != "quick") return runCompetitionSimulations(*options, out);
    // The match's own log lines (round numbers, balls put back in play) would bury the reports.
    engine::setStderrLogLevel(engine::LogLevel::Error);
    for (int i = 0; i < options->matches; ++i) {
        // With seed 10 the third match plays with 12, and comes out the same as a run of one match
        // with seed 12.
        const MatchReport r = simulateMatch(*options, options->seed + static_cast<std::uint64_t>(i));
        out << (options->json ? matchReportJson(r) + "\n" : matchReportText(r, i + 1, options->matches));
        out.flush();
    }
    engine::setStderrLogLevel(engine::LogLevel::Info);
    return 0;
}
