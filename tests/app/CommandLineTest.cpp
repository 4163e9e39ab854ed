// velmora's command line: each mode with the options it takes, and every kind of usage error
// named (a missing value, a number that does not fit, an option of another mode, a repeat).
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Feeds argument lists to the command line parser as main would receive them and checks the
// outcome, the chosen mode and that mode's options. The helper puts the program name first, and
// what it returns is read after its own words and argv are gone, so the result has to own its
// strings. Wrong input is driven by one table of arguments and expected message parts; valid input
// is spelled out mode by mode, and help and version text are checked by their contents.
app::CommandLine parse(std::initializer_list<const char*> args) {
    std::vector<std::string> words = {"velmora"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Pointers are taken once `words` is complete. Adding a word later could move the strings and
    // leave the earlier pointers dangling.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    // The closing null is what main's argv has after its last word. It is not counted: for --size
    // alone the count is 2, while argv holds 3 entries.
    argv.push_back(nullptr);
    return app::parseCommandLine(int(words.size()), argv.data());
}

TEST(CommandLine, UsageErrorsNameWhatIsWrong) {
    // The list member refers to an array it does not own. Braced initialization of `cases` keeps
    // those arrays alive as long as the table itself; a Case copied somewhere longer-lived would
    // point at nothing.
    struct Case {
        std::initializer_list<const char*> args;
        const char* error;
    };
    // The large numbers are picked to look valid if they wrapped: in 32 bits 4294967297x4294967298
    // would become 1x2, and in 64 bits -18446744073709551615 would become 1 and
    // 18446744073709551616 would become 0.
    const Case cases[] = {
        // Numbers that do not fit are refused, not wrapped.
        {{"--size", "4294967297x4294967298"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "16385x100"}, "--size wants"},
        {{"--size", "0x960"}, "--size wants"},
        {{"--size", "+640x960"}, "--size wants"},
        {{"--script", "s", "--out", "o", "--seed", "-18446744073709551615"}, "--seed wants a whole number"},
        {{"--script", "s", "--out", "o", "--seed", "4294967296"}, "--seed wants"},
        {{"--frames", "0"}, "--frames wants a positive count"},
        {{"--frames", "18446744073709551616"}, "--frames wants"},
        {{"--monkey", "--minutes", "inf"}, "--minutes wants"},
        {{"--monkey", "--minutes", "nan"}, "--minutes wants"},
        {{"--autoplay", "--rounds", "1001"}, "--rounds wants a count from 1 to 1000"},
        {{"--autoplay", "--chain", "ballroom"}, "--chain wants one of"},
        // A missing value is named as missing, however it is spelled.
        {{"--size"}, "option '--size' is missing its value"},
        {{"--script", "s", "--out"}, "option '--out' is missing its value"},
        {{"--verbose=yes"}, "option '--verbose' takes no value"},
        // Options of another mode.
        {{"--script", "s", "--out", "o", "--stage", "makeup"}, "--stage does not apply to a scripted run"},
        {{"--script", "s", "--out", "o", "--rounds", "2"}, "--rounds does not apply to a scripted run"},
        {{"--monkey", "--rounds", "2"}, "--rounds does not apply to --monkey"},
        {{"--monkey", "--chain", "car"}, "--chain does not apply to --monkey"},
        {{"--monkey", "--script", "s"}, "--script does not apply to --monkey"},
        {{"--autoplay", "--start", "HubScene"}, "--start does not apply to --autoplay"},
        {{"--seed", "3"}, "--seed does not apply to the game in a window"},
        {{"--monkey", "--autoplay"}, "two modes"},
        // Repeats, words and unknowns.
        {{"--size", "100x150", "--size", "200x300"}, "option '--size' is given more than once"},
        {{"--monkey", "--monkey"}, "option '--monkey' is given more than once"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"play"}, "unexpected argument 'play'"},
        {{"--out", "o"}, "needs both --script FILE and --out DIR"},
    };
    for (const Case& c : cases) {
        const app::CommandLine line = parse(c.args);
        // The arguments are joined again so that a failing row can be told from the others in the
        // output.
        std::string shown;
        for (const char* arg : c.args) {
            shown += std::string(arg) + " ";
        }
        EXPECT_EQ(line.outcome, app::CommandLine::Outcome::UsageError) << shown;
        // A row holds any part of the message, so "--size wants" also matches the longer text that
        // names WIDTHxHEIGHT.
        EXPECT_NE(line.error.find(c.error), std::string::npos) << shown << "-> " << line.error;
    }
}

TEST(CommandLine, EachModeWithItsOptionsInBothSpellings) {
    // The seed is the largest one accepted; one more, 4294967296, is among the refused values
    // above. Spellings with = and with a space are mixed on purpose in one call.
    const app::CommandLine script = parse({"--script=run.txt", "--out", "records", "--size=720x1280",
                                           "--seed=4294967295", "--start", "HubScene"});
    // The options are worth reading only after a successful parse, so a failure stops here and
    // prints the parser's message.
    ASSERT_EQ(script.outcome, app::CommandLine::Outcome::Run) << script.error;
    EXPECT_EQ(script.mode, app::Mode::Script);
    EXPECT_EQ(script.script.scriptPath, "run.txt");
    EXPECT_EQ(script.script.outDir, "records");
    EXPECT_EQ(script.script.width, 720);
    EXPECT_EQ(script.script.height, 1280);
    EXPECT_EQ(script.script.seed, 4294967295u);
    EXPECT_EQ(script.script.startScene, "HubScene");

    // Minutes may be a fraction, and --start is accepted here although --autoplay refuses it.
    const app::CommandLine monkey =
        parse({"--monkey", "--minutes=0.5", "--start", "MakeupScene", "--stage", "final"});
    ASSERT_EQ(monkey.outcome, app::CommandLine::Outcome::Run) << monkey.error;
    EXPECT_EQ(monkey.mode, app::Mode::Monkey);
    EXPECT_DOUBLE_EQ(monkey.monkey.minutes, 0.5);
    EXPECT_EQ(monkey.monkey.stage, "final");
    EXPECT_EQ(monkey.monkey.startScene, "MakeupScene");

    // Two --chain options, one in each spelling, add up to two buttons instead of the second
    // replacing the first.
    const app::CommandLine autoplay = parse({"--autoplay", "--chain", "car", "--chain=spa", "--rounds", "3"});
    ASSERT_EQ(autoplay.outcome, app::CommandLine::Outcome::Run) << autoplay.error;
    EXPECT_EQ(autoplay.mode, app::Mode::Autoplay);
    EXPECT_EQ(autoplay.autoplay.buttons.size(), 2u); // --chain may repeat
    EXPECT_EQ(autoplay.autoplay.rounds, 3);

    // With no mode option the result is the game in a window, which takes --frames but refuses
    // --seed.
    const app::CommandLine game = parse({"--verbose", "--frames", "10"});
    ASSERT_EQ(game.outcome, app::CommandLine::Outcome::Run) << game.error;
    EXPECT_EQ(game.mode, app::Mode::Game);
    EXPECT_EQ(game.window.width, 0); // no --size: the window fits the screen
    EXPECT_EQ(game.frames, 10u);
    EXPECT_TRUE(game.verbose);

    const app::CommandLine sized = parse({"--size", "300x450"});
    EXPECT_TRUE(sized.sizeGiven);
    EXPECT_EQ(sized.window.width, 300);
}

TEST(CommandLine, HelpAndVersion) {
    EXPECT_EQ(parse({"--help"}).outcome, app::CommandLine::Outcome::Help);
    EXPECT_EQ(parse({"-h"}).outcome, app::CommandLine::Outcome::Help);
    EXPECT_EQ(parse({"--version"}).outcome, app::CommandLine::Outcome::Version);
    const std::string help = app::helpText();
    // Each part is looked up on its own, so the help may be reordered or reworded as long as these
    // names stay in it.
    for (const char* part : {"--script", "--monkey", "--autoplay", "--size", "Files:", "window.json",
                             "velmora.log", "Environment:", "VELMORA_ASSET_DIR", "XDG_STATE_HOME", "F11"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: 0 when the text begins with the name and a space, npos otherwise.
    EXPECT_EQ(app::versionText().rfind("velmora ", 0), 0u);
}

} // namespace
