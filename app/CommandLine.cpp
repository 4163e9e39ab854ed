/*
 * Turns argv into a CommandLine in two steps. The getopt_long loop checks each value by itself,
 * stores it and notes which options were seen; the mode is chosen only afterwards, because options
 * may come in any order, and the seen options are then held against it. Values that several modes
 * share are collected once, in line.script, line.window and a local seed, and copied to the other
 * modes at the end. The first error ends the parse, as do help and version.
 */
#include "app/CommandLine.h"

#include "engine/core/Format.h"

#include <charconv>
#include <getopt.h>
#include <map>
#include <string_view>

namespace app {

namespace {

// Numbering starts at 256 so that no long option can be confused with a character getopt_long
// returns, such as 'h', '?' or ':'. The order must match the rows of longOptions, which is indexed
// by id - Size: Seed is 261, and row 5 is "seed".
enum Id : int {
    Size = 256,
    Verbose,
    Frames,
    Script,
    Out,
    Seed,
    Start,
    MonkeyMode,
    Minutes,
    Stage,
    AutoplayMode,
    Rounds,
    Chain,
    Help,
    Version,
};

// One bit for each mode, by its place in the enum: Monkey is 2, so its bit is 4, and all four
// modes together make 15.
constexpr unsigned bit(Mode mode) {
    return 1u << unsigned(mode);
}
constexpr unsigned kAll = bit(Mode::Game) | bit(Mode::Script) | bit(Mode::Monkey) | bit(Mode::Autoplay);

// Which modes take each option.
const std::map<int, unsigned>& appliesTo() {
    // Each Id needs a row, since the lookup uses at(), which throws for a missing key.
    static const std::map<int, unsigned> table = {
        {Size, bit(Mode::Game) | bit(Mode::Script) | bit(Mode::Autoplay)},
        {Verbose, bit(Mode::Game)},
        {Frames, bit(Mode::Game)},
        {Script, bit(Mode::Script)},
        {Out, bit(Mode::Script) | bit(Mode::Monkey) | bit(Mode::Autoplay)},
        {Seed, bit(Mode::Script) | bit(Mode::Monkey) | bit(Mode::Autoplay)},
        {Start, bit(Mode::Script) | bit(Mode::Monkey)},
        {MonkeyMode, bit(Mode::Monkey)},
        {Minutes, bit(Mode::Monkey)},
        {Stage, bit(Mode::Monkey)},
        {AutoplayMode, bit(Mode::Autoplay)},
        {Rounds, bit(Mode::Autoplay)},
        {Chain, bit(Mode::Autoplay)},
        {Help, kAll},
        {Version, kAll},
    };
    return table;
}

const char* modeName(Mode mode) {
    switch (mode) {
    case Mode::Game:
        return "the game in a window";
    case Mode::Script:
        return "a scripted run (--script)";
    case Mode::Monkey:
        return "--monkey";
    case Mode::Autoplay:
        return "--autoplay";
    }
    // Reached only by a value outside the enum, as each mode has its case above.
    return "";
}

// Accepts the text only if the whole of it is a number in the range of Number. For "12x"
// from_chars stops at the x, so the result is false although out already holds 12; callers must
// not use out after a false. The sign test is needed because from_chars itself would take a minus
// for signed and floating types.
template <class Number> bool parseNumber(const char* text, Number& out) {
    const std::string_view view(text);
    if (view.empty() || view[0] == '-' || view[0] == '+') {
        return false;
    }
    const auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), out);
    return ec == std::errc() && end == view.data() + view.size();
}

} // namespace

CommandLine parseCommandLine(int argc, char** argv) {
    // The null flag pointers make getopt_long return the Id in the last column. The row of zeros
    // marks the end of the table and must stay last.
    static const option longOptions[] = {
        {"size", required_argument, nullptr, Size},       {"verbose", no_argument, nullptr, Verbose},
        {"frames", required_argument, nullptr, Frames},   {"script", required_argument, nullptr, Script},
        {"out", required_argument, nullptr, Out},         {"seed", required_argument, nullptr, Seed},
        {"start", required_argument, nullptr, Start},     {"monkey", no_argument, nullptr, MonkeyMode},
        {"minutes", required_argument, nullptr, Minutes}, {"stage", required_argument, nullptr, Stage},
        {"autoplay", no_argument, nullptr, AutoplayMode}, {"rounds", required_argument, nullptr, Rounds},
        {"chain", required_argument, nullptr, Chain},     {"help", no_argument, nullptr, Help},
        {"version", no_argument, nullptr, Version},       {nullptr, 0, nullptr, 0},
    };
    CommandLine line;
    // Returns a copy of line, so whatever was stored before the error is still in it; callers have
    // to look at outcome first.
    auto fail = [&line](std::string message) {
        line.outcome = CommandLine::Outcome::UsageError;
        line.error = std::move(message);
        return line;
    };
    std::map<int, int> seen;
    std::map<int, std::string> spelled; // as given, for the messages
    // Silences getopt's own messages on stderr; the texts passed to fail() take their place.
    opterr = 0;
    // With glibc, 0 also resets the scan state getopt keeps between calls, which 1 would not.
    optind = 0; // start over (tests parse more than one line)
    uint32_t seed = 1;
    int id = 0;
    // The leading colon makes a missing value come back as ':', apart from the '?' of an unknown
    // option.
    while ((id = getopt_long(argc, argv, ":hV", longOptions, nullptr)) != -1) {
        const std::string given = argv[optind - 1];
        if (id == '?') {
            const std::string option = given.substr(0, given.find('='));
            // optopt tells three cases apart: --verbose=1 leaves the option's Id, 257, there; -x
            // leaves the character; an unknown long option leaves 0. The short form is named from
            // optopt, not from argv, because in a cluster such as -xh getopt has not yet moved
            // past the argument.
            return fail(optopt >= Size ? "option '" + option + "' takes no value"
                        : optopt       ? engine::format("unknown option '-%c'", optopt)
                                       : "unknown option '" + option + "'");
        }
        if (id == ':') {
            return fail("option '" + given + "' is missing its value");
        }
        // From here on the short and long spellings share one Id, so -V is handled exactly like
        // --version.
        id = id == 'h' ? Help : id == 'V' ? Version : id;
        // Messages use the full name whatever was typed: getopt_long accepts a clear abbreviation,
        // so --see is reported as --seed.
        const std::string name = "--" + std::string(longOptions[id - Size].name);
        // Counts first and compares after, so the second --seed brings the count to 2 and fails.
        // Chain may repeat because each one adds a button to the tour.
        if (++seen[id] > 1 && id != Chain) {
            return fail("option '" + name + "' is given more than once");
        }
        spelled[id] = name;
        // Null for options that take no value; only the cases of options with a required value
        // read it.
        const char* value = optarg;
        switch (id) {
        case Size:
            if (!parseWindowSize(value, line.window.width, line.window.height)) {
                return fail(engine::format("--size wants WIDTHxHEIGHT, each 1 to %d, e.g. 720x1280, not '%s'",
                                           kMaxWindowSide, value));
            }
            line.sizeGiven = true;
            break;
        case Verbose:
            line.verbose = true;
            break;
        case Frames:
            // Zero is what the field holds when the option is absent, so it is refused as an
            // explicit value.
            if (!parseNumber(value, line.frames) || line.frames == 0) {
                return fail(engine::format("--frames wants a positive count, not '%s'", value));
            }
            break;
        case Script:
            line.script.scriptPath = value;
            break;
        case Out:
            line.script.outDir = value;
            break;
        case Seed:
            // The upper limit comes from the 32-bit type: 4294967296 does not fit, and from_chars
            // reports it as out of range.
            if (!parseNumber(value, seed)) {
                return fail(
                    engine::format("--seed wants a whole number from 0 to 4294967295, not '%s'", value));
            }
            break;
        case Start:
            line.script.startScene = value;
            break;
        // Nothing to store: the entry in seen is what selects the mode after the loop.
        case MonkeyMode:
        case AutoplayMode:
            break;
        case Minutes:
            // Stated as "not inside the range" so that a NaN, should the field be floating point,
            // is refused too: all its comparisons are false.
            if (!parseNumber(value, line.monkey.minutes) ||
                !(line.monkey.minutes > 0 && line.monkey.minutes <= 24 * 60)) {
                return fail(
                    engine::format("--minutes wants game minutes above 0, at most a day, not '%s'", value));
            }
            break;
        case Stage:
            line.monkey.stage = value;
            break;
        case Rounds: {
            int rounds = 0;
            if (!parseNumber(value, rounds) || rounds < 1 || rounds > 1000) {
                return fail(engine::format("--rounds wants a count from 1 to 1000, not '%s'", value));
            }
            line.autoplay.rounds = rounds;
            break;
        }
        case Chain: {
            // None stands for "no match", so no hub button may use it as its route. The names are
            // also written out in the message below and in helpText(), and a new button has to be
            // added to both.
            Route route = Route::None;
            for (const HubButton& button : hubButtons()) {
                route = std::string_view(value) == button.name ? button.route : route;
            }
            if (route == Route::None) {
                return fail(engine::format(
                    "--chain wants one of mehndi, spa, haircolor, car, wedding, dressup, makeup, not '%s'",
                    value));
            }
            // Order and repeats are kept, and runAutoplay() plays them as listed.
            line.autoplay.buttons.push_back(route);
            break;
        }
        // Returns at once, so what follows is not checked: --help --bogus shows the help, while
        // --bogus --help is an error.
        case Help:
            line.outcome = CommandLine::Outcome::Help;
            return line;
        case Version:
            line.outcome = CommandLine::Outcome::Version;
            return line;
        default:
            break;
        }
    }
    // What is left at optind is not an option: a stray word, or something placed after "--".
    if (optind < argc) {
        return fail(engine::format("unexpected argument '%s'", argv[optind]));
    }
    // Has to come before the mode is chosen, since the choice below would quietly prefer the
    // monkey.
    if (seen.count(MonkeyMode) && seen.count(AutoplayMode)) {
        return fail("--monkey and --autoplay are two modes; choose one");
    }
    // The explicit modes win over --script and --out, because both of them also take --out.
    // Without them, --out alone already means a scripted run, so the user is told that --script is
    // needed as well.
    line.mode = seen.count(MonkeyMode)                      ? Mode::Monkey
                : seen.count(AutoplayMode)                  ? Mode::Autoplay
                : seen.count(Script) || seen.count(Out) > 0 ? Mode::Script
                                                            : Mode::Game;
    // The map is ordered by Id, so of several misplaced options the lowest Id is named: --rounds 2
    // --seed 3 in window mode complains about --seed.
    for (const auto& [option, name] : spelled) {
        if (!(appliesTo().at(option) & bit(line.mode))) {
            return fail(name + " does not apply to " + modeName(line.mode));
        }
    }
    // Testing for empty text also catches an option given with an empty value.
    if (line.mode == Mode::Script && (line.script.scriptPath.empty() || line.script.outDir.empty())) {
        return fail("a scripted run needs both --script FILE and --out DIR");
    }
    // The parsing loop filled only the shared places; here each mode gets its own copy. A new
    // shared option needs a line for each mode that takes it.
    line.script.seed = seed;
    line.script.width = line.window.width;
    line.script.height = line.window.height;
    line.monkey.outDir = line.script.outDir;
    line.monkey.seed = seed;
    line.monkey.startScene = line.script.startScene;
    line.autoplay.outDir = line.script.outDir;
    line.autoplay.width = line.window.width;
    line.autoplay.height = line.window.height;
    line.autoplay.seed = seed;
    // The flag is needed because a --size equal to the default could not be told from no --size at
    // all.
    if (line.mode == Mode::Game && !line.sizeGiven) {
        line.window.width = line.window.height = 0; // fit the screen
    }
    return line;
}

// The limits and defaults are plain text here, not taken from the checks: 1440 minutes is the 24 *
// 60 in the parser, and 1000 rounds is its upper bound. Change them together.
std::string helpText() {
    return "usage: velmora [--size WxH] [--verbose] [--frames N]\n"
           "       velmora --script FILE --out DIR [--size WxH] [--seed N] [--start SCENE]\n"
           "       velmora --monkey [--seed N] [--minutes M] [--start SCENE [--stage STAGE]] [--out DIR]\n"
           "       velmora --autoplay [--out DIR] [--size WxH] [--seed N] [--rounds N] [--chain NAME]...\n"
           "       velmora --help | --version\n"
           "\n"
           "Options (a value may also be given as --option=VALUE):\n"
           "  --size WxH     the frame in points, each side 1 to 16384 (default: the largest 2:3\n"
           "                 window that fits the screen; 640x960 headless)\n"
           "  --verbose      print every message the game sends to its host\n"
           "  --frames N     stop after N frames (smoke runs)\n"
           "  --script FILE  play FILE headless and record what the game does into DIR\n"
           "  --out DIR      where a headless run writes its records\n"
           "  --seed N       seed of the game's random numbers, 0 to 4294967295 (default 1)\n"
           "  --start SCENE  start a scripted or monkey run from a scene class instead of the splash\n"
           "  --autoplay     the game plays itself through every chain of the hub: in a window,\n"
           "                 or headless with --out DIR, recording what it did\n"
           "  --rounds N     how many times the autoplay takes the hub's seven buttons, 1 to 1000\n"
           "  --chain NAME   the autoplay takes only this hub button (mehndi, spa, haircolor, car,\n"
           "                 wedding, dressup, makeup); may be given more than once\n"
           "  --monkey       random touches, drags, buttons and back keys headless for M game minutes\n"
           "                 (default 1), then a check that the back key still leads out\n"
           "  --minutes M    the monkey's game minutes, above 0, at most 1440\n"
           "  --stage STAGE  the studio stage a monkey run starts on: makeup, dressup or final\n"
           "  -h, --help     this text\n"
           "  -V, --version  the version\n"
           "\n"
           "In the window: the mouse is the finger, Escape or Backspace the back key, F11 or\n"
           "Alt+Enter toggles fullscreen.\n"
           "\n"
           "Files:\n"
           "  $XDG_DATA_HOME/velmora (~/.local/share/velmora)    settings, the host's message log\n"
           "  $XDG_CONFIG_HOME/velmora/window.json (~/.config)  the window's size and fullscreen state\n"
           "  $XDG_STATE_HOME/velmora/velmora.log (~/.local/state)  warnings and errors of the last\n"
           "                 run (velmora.log.1: the run before)\n"
           "  Pictures/Velmora/                                 the photos the finale saves\n"
           "\n"
           "Environment:\n"
           "  VELMORA_ASSET_DIR  the game's data, when it is not installed beside the program\n"
           "  XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_STATE_HOME, XDG_PICTURES_DIR  as above\n"
           "  DISPLAY, WAYLAND_DISPLAY  the display the window opens on\n"
           "  SDL_RENDER_DRIVER  the renderer to try first\n";
}

std::string versionText() {
    return std::string("velmora ") + VELMORA_VERSION + "\n";
}

} // namespace app
