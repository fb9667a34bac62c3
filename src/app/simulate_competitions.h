#pragma once
// `opencourt simulate --mode tournament|knockout|worldcup`: whole competitions played headless.
// Each match is a real match (HeadlessMatch, the autopilot on the human team); everything around
// the matches (the field, the opponents, the strength rows, the other results, the coins, the
// prizes, the end) goes through the same rule code as the competition's screens.
//
// Competition i (from 0) uses seed S + i: its own draws come from a source seeded with it, and
// its k-th match plays with the seed (S + i) * 64 + k.
#include <cstdint>
#include <ostream>
#include <string>

struct SimulateOptions;

// One competition as one line of JSON: every match (opponent, strength, score, result), the
// final standings or the round reached, the coins paid and the outcome.
std::string simulateCompetition(const SimulateOptions& options, std::uint64_t seed);

// options.matches competitions, one line each (plain text is the same line). Answers 0.
int runCompetitionSimulations(const SimulateOptions& options, std::ostream& out);
