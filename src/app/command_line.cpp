/*
 * Turns the program's argument words into a CommandLine, or into one whose error says why they
 * make no sense. parseCommandLine walks the words once from left to right, splits each at its =
 * sign and fetches a value from the same word or the next. Words are judged as options of the game
 * until a sub-command name turns up; everything after that name is handed on unparsed, with the
 * common options that stood before it. Each value is checked on its own here, while rules between
 * options, such as --screenshot needing --frames, are left to main. A caller must look at error
 * before it trusts other fields.
 */
#include "app/command_line.h"

#include "app/parse_number.h"

namespace {

// Splits "--name=value" into its two halves; "--name" alone gives no value.
std::pair<std::string, std::optional<std::string>> splitOption(const std::string& word) {
    // Only a word that begins with -- is split, and at its first = sign, so --data-dir=a=b gives
    // the value a=b. A word such as x=1 stays whole. --lang= gives an empty value, which is not
    // the same as no value.
    const size_t eq = word.rfind("--", 0) == 0 ? word.find('=') : std::string::npos;
    if (eq == std::string::npos) return {word, std::nullopt};
    return {word.substr(0, eq), word.substr(eq + 1)};
}

// A single dash does not count, so -h or -5 after an option that takes a value is read as that
// value.
bool looksLikeOption(const std::string& word) { return word.rfind("--", 0) == 0; }

// Options of the game that `simulate` takes as well, before or after its name.
bool isCommonOption(const std::string& name) {
    // The parser copies the words of these options for the sub-command; one missing here would
    // count as an option of the game and be refused before simulate.
    return name == "--seed" || name == "--data-dir" || name == "--help" || name == "-h";
}

// A name added here also needs its own dispatch in main, which compares with "simulate" itself;
// otherwise main would go on and start the game.
bool isSubcommand(const std::string& word) { return word == "simulate"; }

}  // namespace

// Kept by hand beside parseCommandLine: a new option, limit or default has to be changed in both
// places. main prints the text as it stands, to standard output for --help and to standard error
// after a mistake, so it must end with its own newline.
std::string usageText() {
    return "Usage: opencourt [options]\n"
           "       opencourt [--seed S] [--data-dir DIR] simulate [--mode quick|tournament] [--matches N]\n"
           "                 [--seed S] [--strength 0..13] [--json]   (simulate --help tells more)\n"
           "\n"
           "An option's value is the next word, or follows an = sign (--data-dir=DIR); a value that\n"
           "starts with -- must be written with the = sign.\n"
           "\n"
           "Options:\n"
           "  --help                 show this text and exit\n"
           "  --version              show the version and exit\n"
           "  --data-dir DIR         keep the profile and saves in DIR\n"
           "                         (default: $XDG_DATA_HOME/opencourt or ~/.local/share/opencourt)\n"
           "  --seed N               seed of the game's random source (a seed replays a match)\n"
           "  --host=none|simulated  the phone host: none (desktop default) or a simulated one\n"
           "                         that answers rewarded videos and publisher registrations\n"
           "  --lang cn|en           language of the texts\n"
           "  --fullscreen           start in full screen\n"
           "  --window-size WxH      the window's size in pixels (default 1280x720)\n"
           "  --draw-every N         draw one frame in N (long scripted runs; screenshots still\n"
           "                         show the frame they are taken in)\n"
           "  --frames N             stop after N frames (for tests and tools)\n"
           "  --headless             run without a window (no GPU or sound needed)\n"
           "  --play-match           open straight into a match\n"
           "  --open PATH            open a screen over the menu scene (Menus/PlayerLineUpMenu, ...)\n"
           "  --versus               open straight onto the pre-match screen of a match\n"
           "  --autopilot            the computer plays the human team's controls (for tests)\n"
           "  --mode quick|tournament  the mode of that match (default quick)\n"
           "  --screenshot FILE.png  save the last frame (with --frames)\n"
           "  --camera normal|low|behind  the match camera view to start with\n"
           "  --script FILE          run an automation script (see README.md), then exit:\n"
           "                         0 passed, 1 a check failed, 2 the script has errors\n"
           "  --shots DIR            where the script's screenshots go (default: the data directory)\n";
}

// The first x divides the text, so "1280x720" gives "1280" and "720". Both numbers go into locals
// first, which is what leaves the caller's sizes alone when the second half or the range check
// fails.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parseWholeWord(text.substr(0, x), w) || !parseWholeWord(text.substr(x + 1), h)) return false;
    // Both bounds are allowed: 64x64 and 8192x8192 pass, 63x720 does not.
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}

// A repeated option overwrites its earlier value, so the last one wins. The first mistake ends the
// parse, and words after it are not looked at.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    // Returns a copy of cl, so the result still carries what earlier options had set; error is
    // what marks it as failed.
    auto fail = [&](const std::string& message) {
        cl.error = message;
        return cl;
    };
    // The words of options that a sub-command takes too, as written, to hand on to it.
    std::vector<std::string> commonWords;
    // Kept until a sub-command turns up, because whether such an option is a mistake depends on a
    // later word: --headless is fine alone but refused before simulate.
    std::string gameOnlyOption;  // the first option seen that a sub-command does not take
    for (size_t i = 0; i < args.size(); ++i) {
        // Tested only where an option could stand. In "--data-dir simulate" the word has already
        // been taken as the directory by then, so no sub-command is seen.
        if (isSubcommand(args[i])) {
            if (!gameOnlyOption.empty())
                return fail(gameOnlyOption + " is an option of the game, not of " + args[i] + " (see " + args[i] +
                            " --help)");
            // The earlier common words go in front of the rest, in the order written. Their values
            // are also in cl already, but the sub-command gets words and parses them itself.
            cl.subcommand = args[i];
            cl.subcommandArgs = commonWords;
            cl.subcommandArgs.insert(cl.subcommandArgs.end(), args.begin() + i + 1, args.end());
            return cl;
        }
        // value() may move i on to the next word, so the start of the option is kept for copying
        // the whole of it further down.
        const size_t first = i;
        // Plain names rather than a structured binding: the lambdas below capture them.
        const auto split = splitOption(args[i]);
        const std::string& name = split.first;
        const std::optional<std::string>& inlineValue = split.second;
        // Options that take a value accept "--name value" and "--name=value". A next word that
        // looks like an option is not taken as the value: "--data-dir --headless" is a mistake.
        std::string valueError;
        // Taking the next word moves i past it, so an option calls this once at most; a second
        // call would swallow another word. An inline value is returned as it is, even when empty
        // or starting with --, which is how such values can be given at all.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < args.size() && !looksLikeOption(args[i + 1])) return args[++i];
            if (i + 1 < args.size())
                valueError = name + " needs a value, and " + args[i + 1] +
                             " is an option (a value that starts with -- is written " + name + "=VALUE)";
            return std::nullopt;
        };
        // A missing value caused by a following option gets the more exact message from value();
        // in other cases the option's own message is used. "--seed --headless" thus explains the =
        // form, while a lone "--seed" says it needs a whole number.
        auto failValue = [&](const std::string& message) { return fail(valueError.empty() ? message : valueError); };
        // Common options are parsed here too, so their errors read the same wherever they stand.
        if (!isCommonOption(name) && gameOnlyOption.empty()) gameOnlyOption = name;
        const bool isFlag = name == "--help" || name == "-h" || name == "--version" || name == "--fullscreen" ||
                            name == "--headless" || name == "--play-match" || name == "--versus" ||
                            name == "--autopilot";
        // Refuses --headless=1 and also --headless=, whose value is empty but present. A new
        // option without a value must be added to the list above, or its inline value would be
        // dropped without a word.
        if (isFlag && inlineValue) return fail(name + " takes no value");
        if (name == "--help" || name == "-h") {
            cl.help = true;
        } else if (name == "--version") {
            cl.version = true;
        } else if (name == "--fullscreen") {
            cl.fullscreen = true;
        } else if (name == "--window-size") {
            // Testing v first keeps a missing value from being dereferenced; the branches below
            // rely on the same order.
            auto v = value();
            if (!v || !parseWindowSize(*v, cl.windowWidth, cl.windowHeight))
                return failValue("--window-size takes WIDTHxHEIGHT, each 64 to 8192, such as 1280x720");
        } else if (name == "--draw-every") {
            auto v = value();
            if (!v || !parseWholeWord(*v, cl.drawEvery) || cl.drawEvery < 1 || cl.drawEvery > 3600)
                return failValue("--draw-every takes a number of frames from 1 to 3600");
        } else if (name == "--data-dir") {
            auto v = value();
            // The empty test catches --data-dir= and an empty quoted word, which would otherwise
            // count as a directory that was given and bypass the default.
            if (!v || v->empty()) return failValue("--data-dir needs a directory");
            cl.dataDir = std::filesystem::path(*v);
        } else if (name == "--seed") {
            auto v = value();
            // Parsed into a local, so cl.seed stays unset unless the whole value is good; unset
            // makes the game draw a fresh seed, while a given 0 is used as 0.
            std::uint64_t seed = 0;
            if (!v || !parseWholeWord(*v, seed)) return failValue("--seed needs a whole number");
            cl.seed = seed;
        } else if (name == "--host") {
            auto v = value();
            if (!v || (*v != "none" && *v != "simulated")) return failValue("--host takes none or simulated");
            cl.host = *v;
        } else if (name == "--lang") {
            auto v = value();
            if (!v || (*v != "cn" && *v != "en")) return failValue("--lang takes cn or en");
            cl.lang = *v;
        } else if (name == "--frames") {
            auto v = value();
            std::int64_t frames = 0;
            // Zero is accepted and differs from leaving the option out: a headless run then does
            // no frames, where an unset count runs until it is stopped.
            if (!v || !parseWholeWord(*v, frames) || frames < 0) return failValue("--frames needs a number of frames");
            cl.frames = frames;
        } else if (name == "--headless") {
            cl.headless = true;
        } else if (name == "--play-match") {
            cl.playMatch = true;
        } else if (name == "--open") {
            auto v = value();
            if (!v || v->empty()) return failValue("--open needs a screen path such as Menus/PlayerLineUpMenu");
            cl.openScreen = *v;
        } else if (name == "--versus") {
            cl.versus = true;
        } else if (name == "--autopilot") {
            cl.autopilot = true;
        } else if (name == "--mode") {
            auto v = value();
            if (!v || (*v != "quick" && *v != "tournament")) return failValue("--mode takes quick or tournament");
            cl.matchMode = *v;
        } else if (name == "--screenshot") {
            auto v = value();
            if (!v || v->empty()) return failValue("--screenshot needs a file name");
            cl.screenshot = std::filesystem::path(*v);
        } else if (name == "--camera") {
            auto v = value();
            if (!v || (*v != "normal" && *v != "low" && *v != "behind"))
                return failValue("--camera takes normal, low or behind");
            cl.camera = *v;
        } else if (name == "--script") {
            auto v = value();
            if (!v || v->empty()) return failValue("--script needs a script file");
            cl.script = std::filesystem::path(*v);
        } else if (name == "--shots") {
            auto v = value();
            if (!v || v->empty()) return failValue("--shots needs a directory");
            cl.shotsDir = std::filesystem::path(*v);
        } else {
            // Plain words that are not a sub-command end here too. No value was fetched, so
            // args[i] is still the word as typed, with its = part.
            return fail("unknown option " + args[i]);
        }
        // Copies the words from first up to and including i: two for "--seed 3", one for
        // "--seed=3". It runs after the branches, once i has reached its final place.
        if (isCommonOption(name)) commonWords.insert(commonWords.end(), args.begin() + first, args.begin() + i + 1);
    }
    return cl;
}
