/*
 * Turns the words after `simulate` into a SimulateOptions in one pass from left to right, and
 * holds the usage text. Each word is split into a name and an optional inline value, then matched
 * against the known options, with the lambdas `value` and `flag` deciding whether a value is
 * present or unwanted. The first bad word ends the parse with nullopt and a message in `error`, so
 * the caller never sees half-filled options. A repeated option overwrites the earlier one.
 */
#include "app/simulate_options.h"

#include "app/parse_number.h"
#include "match/rules/strength_table.h"

std::string simulateUsageText() {
    return "Usage: opencourt simulate [--mode quick|tournament|knockout|worldcup] [--matches N] [--seed S]\n"
           "                          [--strength 0..13] [--json]\n"
           "\n"
           "Plays whole matches headless, the computer on both sides, and prints one report a match\n"
           "(the same words always print the same bytes).\n"
           "\n"
           "  --mode MODE            quick (default): single matches; tournament, knockout or worldcup:\n"
           "                         whole competitions, one report each\n"
           "  --matches N            how many matches, or competitions (1 to 1000000, default 1);\n"
           "                         number i plays with seed S + i\n"
           "  --seed S               seed of the first match (default 1)\n"
           "  --strength 0..13       the opponent's row of the strength table (default 8)\n"
           "  --json                 one line of JSON a match\n"
           "  --data-dir DIR         accepted as the game takes it; simulate writes nothing there\n"
           "  --help                 show this text and exit\n"
           "\n"
           "--seed and --data-dir may also stand before the word simulate.\n";
}

std::optional<SimulateOptions> parseSimulateArgs(const std::vector<std::string>& args, std::string& error) {
    SimulateOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // rfind with start 0 can match only at the front, so it is a prefix test. "--seed=5"
        // becomes a = "--seed" with inline value "5"; "-h" is not split, and without '=' eq is
        // npos and substr keeps the whole word.
        const size_t eq = word.rfind("--", 0) == 0 ? word.find('=') : std::string::npos;
        const std::string a = word.substr(0, eq);
        // "--data-dir=" gives an empty inline value, which is not the same as none: it stops the
        // next word from being taken and is then turned down by the option's own check.
        const std::optional<std::string> inlineValue =
            eq == std::string::npos ? std::nullopt : std::optional<std::string>(word.substr(eq + 1));
        // Takes the inline value first, else the next word, and moves the loop's `i` past that
        // word so it isn't parsed as an option. Only a leading "--" is refused: "--strength -1"
        // gets through here and fails at the row check.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs " + what;
                if (i + 1 < args.size()) error += " (a value that starts with -- is written " + a + "=VALUE)";
                return std::nullopt;
            }
            return args[++i];
        };
        auto flag = [&]() {
            if (!inlineValue) return true;
            error = a + " takes no value";
            return false;
        };
        if (a == "--json") {
            if (!flag()) return std::nullopt;
            o.json = true;
        } else if (a == "--help" || a == "-h") {
            if (!flag()) return std::nullopt;
            o.help = true;
        } else if (a == "--mode") {
            auto v = value("quick, tournament, knockout or worldcup");
            if (!v) return std::nullopt;
            if (*v != "quick" && *v != "tournament" && *v != "knockout" && *v != "worldcup") {
                error = "--mode takes quick, tournament, knockout or worldcup, not '" + *v + "'";
                return std::nullopt;
            }
            o.mode = *v;
        } else if (a == "--matches") {
            auto v = value("a number of matches");
            if (!v) return std::nullopt;
            // o.matches may already hold an out-of-range number when the check fails, which does
            // no harm because the whole of `o` is dropped with the nullopt.
            if (!parseWholeWord(*v, o.matches) || o.matches < 1 || o.matches > 1000000) {
                error = "--matches takes a whole number from 1 to 1000000, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            auto v = value("a whole number");
            if (!v) return std::nullopt;
            if (!parseWholeWord(*v, o.seed)) {
                error = "--seed takes a whole number, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--strength") {
            auto v = value("a row 0..13");
            if (!v) return std::nullopt;
            int row = -1;
            // The limit comes from the strength table, but the messages and the usage text spell
            // out 13, so a change in the number of rows means editing those too.
            if (!parseWholeWord(*v, row) || row < 0 || row >= kOpponentStrengthRows) {
                error = "--strength takes a row from 0 to 13, not '" + *v + "'";
                return std::nullopt;
            }
            o.strength = row;
        } else if (a == "--data-dir") {
            auto v = value("a directory");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--data-dir needs a directory";
                return std::nullopt;
            }
            o.dataDir = std::filesystem::path(*v);
        } else {
            // Quotes the whole word, with any "=value" part, as the user typed it.
            error = "unknown option '" + word + "'";
            return std::nullopt;
        }
    }
    return o;
}
