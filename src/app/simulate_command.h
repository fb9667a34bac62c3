#pragma once
// `opencourt simulate`: whole matches played headless on the real match scene, with the
// autopilot holding the human team's controls.
//
//   opencourt simulate [--mode quick|tournament|knockout|worldcup] [--matches N] [--seed S]
//                      [--strength 0..13] [--json]
//
// quick: one report per match; match i (from 0) plays with seed S + i in a fresh world and a
// fresh in-memory profile. tournament, knockout, worldcup: N whole competitions, competition i
// with seed S + i, one report each (simulate_competitions.h). The same words always print the
// same bytes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "app/simulate_options.h"

struct BasketCounts {
    int two = 0;
    int three = 0;
    int dunk = 0;
    int points() const { return 2 * two + 3 * three + 2 * dunk; }
};

// What happened, in order, when SimulateOptions::trace is set.
struct MatchTraceEvent {
    enum class Kind {
        Basket,     // `human`, `points`, `dunk`
        OutOfPlay,  // a court zone stopped play: `where` = the throw-in spot it set, `ball`, `baseLine`
        ThrowIn,    // a thrower took its place: `where` = the spot, `thrower`, `human` team, `baseLine`
        RoundEnd,   // `round` = the round just finished (1..4)
    };
    Kind kind;
    std::int64_t frame = 0;
    bool human = false;
    int points = 0;
    bool dunk = false;
    bool baseLine = false;
    int round = 0;
    glm::vec3 where{0.0f};
    glm::vec3 ball{0.0f};
    glm::vec3 thrower{0.0f};
};

struct MatchReport {
    std::uint64_t seed = 0;
    std::string mode;
    int strength = 0;
    std::string opponent;
    int scoreHuman = 0;
    int scoreComputer = 0;
    std::vector<std::pair<int, int>> rounds;  // score at the end of each round
    BasketCounts human;
    BasketCounts computer;
    int throwIns = 0;
    int possessionChanges = 0;
    std::int64_t frames = 0;
    bool finished = false;  // false when the frame limit stopped it
    std::vector<MatchTraceEvent> trace;
};

// One match in its own world, advanced a frame at a time (the benchmarks step it themselves).
class HeadlessMatch {
public:
    HeadlessMatch(const SimulateOptions& options, std::uint64_t seed);
    ~HeadlessMatch();
    HeadlessMatch(const HeadlessMatch&) = delete;
    HeadlessMatch& operator=(const HeadlessMatch&) = delete;

    // One frame of 1/60 s; a round summary that opened is closed as its continue button would.
    // False once the match is over.
    bool step();
    bool over() const;
    const MatchReport& report() const;
    engine::World& world();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Plays one match with `seed` (not options.seed) and the other options.
MatchReport simulateMatch(const SimulateOptions& options, std::uint64_t seed);

// `s` as a JSON string, quotes included.
std::string jsonQuoted(const std::string& s);

// One line of JSON, or the plain-text block, for a report.
std::string matchReportJson(const MatchReport& report);
std::string matchReportText(const MatchReport& report, int index, int total);

// The command: parses `args` (the words after "simulate"), plays, prints to `out`. Bad words: a
// message on stderr and 2; otherwise 0.
int runSimulateCommand(const std::vector<std::string>& args, std::ostream& out);
