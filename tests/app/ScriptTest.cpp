// The script format: every command, and the errors that name the line.
#include "app/Script.h"

#include "support/RunRecords.h"

#include <gtest/gtest.h>
#include <string>

using app::parseScript;
using Kind = app::ScriptCommand::Kind;

// Sixteen lines give fourteen commands, as the comment and the blank line yield none. The checks
// below index the commands in script order.
TEST(ScriptTest, EveryCommandParses) {
    const auto result = parseScript("# a comment\n"
                                    "\n"
                                    "wait 1.5\n"
                                    "down 10 20  # trailing comment\n"
                                    "move 11 21\n"
                                    "up 12 22\n"
                                    "tap 320 480\n"
                                    "drag 0 0 100 50 10\n"
                                    "drag 0 0 100 50 4 0.5\n"
                                    "back\n"
                                    "setting Was In GamePlay bool true\n"
                                    "setting MM Ad int 3\n"
                                    "setting Scene string Makeup Scene # not a comment\n"
                                    "reply reviewDialogStatus {\"Value\": true}\n"
                                    "shot menu\n"
                                    "tree hub\n");
    ASSERT_TRUE(result.ok()) << result.error;
    const auto& c = result.commands;
    ASSERT_EQ(c.size(), 14u);
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, Kind::Down);
    EXPECT_EQ(c[1].x1, 10);
    EXPECT_EQ(c[1].y1, 20);
    EXPECT_EQ(c[4].kind, Kind::Tap);
    EXPECT_EQ(c[5].kind, Kind::Drag);
    EXPECT_EQ(c[5].moves, 10);
    // A drag without a duration is marked by a negative number, which keeps it apart from the 0.5
    // s given on the next script line.
    EXPECT_LT(c[5].seconds, 0); // one move a frame
    EXPECT_DOUBLE_EQ(c[6].seconds, 0.5);
    EXPECT_EQ(c[7].kind, Kind::Back);
    // The key may contain spaces: the type word divides the line, here into "Was In GamePlay",
    // bool and true.
    EXPECT_EQ(c[8].key, "Was In GamePlay");
    EXPECT_EQ(c[8].type, "bool");
    EXPECT_EQ(c[8].value, "true");
    EXPECT_EQ(c[9].key, "MM Ad");
    // A string value runs to the end of its line, so the # belongs to it, whereas after the
    // numbers of the down command it starts a comment.
    EXPECT_EQ(c[10].value, "Makeup Scene # not a comment");
    EXPECT_EQ(c[11].kind, Kind::Reply);
    EXPECT_EQ(c[11].key, "reviewDialogStatus");
    EXPECT_EQ(c[11].value, "{\"Value\": true}");
    EXPECT_EQ(c[12].kind, Kind::Shot);
    EXPECT_EQ(c[13].key, "hub");
}

TEST(ScriptTest, MalformedLinesNameTheLineAndTheFault) {
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"wait\n", "line 1: wait"},
        {"wait -1\n", "line 1: wait"},
        {"wait 1\ntap 10\n", "line 2: tap takes two numbers"},
        {"tap 1 x\n", "line 1: tap"},
        {"drag 0 0 1 1 0\n", "line 1: drag"},
        {"drag 0 0 1 1 2.5\n", "line 1: drag"},
        {"back now\n", "line 1: back takes nothing"},
        {"setting MfxOff true\n", "line 1: setting takes KEY"},
        {"setting MfxOff bool yes\n", "line 1: a bool setting"},
        {"setting MM Ad int 1.5\n", "line 1: an int setting"},
        {"setting MM Ad int 1 2\n", "line 1: a int setting takes one word"},
        {"setting MfxOff bool true false\n", "line 1: a bool setting takes one word"},
        {"reply name {not json\n", "line 1: reply's value is not JSON"},
        {"reply name\n", "line 1: reply takes"},
        {"shot ../escape\n", "line 1: shot's NAME must be a plain file name"},
        {"\n\n# x\njump 1 2\n", "line 4: unknown command \"jump\""},
    };
    for (const Case& c : cases) {
        const auto result = parseScript(c.script);
        EXPECT_FALSE(result.ok()) << c.script;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: the line number must come first, and the rest of the message may vary.
        EXPECT_EQ(result.error.rfind(c.expected, 0), 0u) << c.script << " gave: " << result.error;
        // One bad line discards the whole script. In the case of "wait 1" followed by "tap 10",
        // the valid wait is not returned either.
        EXPECT_TRUE(result.commands.empty());
    }
}

// The values are compared exactly, so the spaces before a dropped comment must go with it.
TEST(ScriptTest, ACommentMayFollowANumberOrABoolButAStringRunsToTheEnd) {
    const auto result = parseScript("setting MfxOff bool true  # music off\n"
                                    "setting MM Ad int 7 # seven ads\n"
                                    "setting Scene string Spa # still the value\n");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.commands.size(), 3u);
    EXPECT_EQ(result.commands[0].value, "true");
    EXPECT_EQ(result.commands[1].value, "7");
    EXPECT_EQ(result.commands[2].value, "Spa # still the value");
}

// The example of the README's "Scripted runs" section, as a reader would copy it (StartFlowTest
// also plays it).
TEST(ScriptTest, TheReadmeExampleParses) {
    // The path is joined from two adjacent literals at compile time, so VELMORA_SOURCE_DIR has to
    // be defined as a string literal.
    const std::string script = test::readmeExampleScript(VELMORA_SOURCE_DIR "/README.md");
    // Tells a missing or renamed README section apart from an example that no longer parses.
    ASSERT_FALSE(script.empty()) << "no indented example under \"## Scripted runs\" in README.md";
    const auto result = parseScript(script);
    ASSERT_TRUE(result.ok()) << result.error << "\n" << script;
    // A lower bound, so the example can grow without a change here.
    EXPECT_GE(result.commands.size(), 8u);
}

// What a hostile script can write: each line is refused with the line's number, before anything
// runs, instead of hanging, turning into infinities or clashing with the run's own records.
TEST(ScriptTest, NonsenseIsRefusedNamingTheLine) {
    struct Case {
        // A std::string rather than a plain pointer, because one script contains a zero byte that
        // would cut a C string short. That case passes its length: "shot " is 5, then a, the zero
        // byte, b and the newline make 9.
        std::string script;
        const char* expected;
    };
    // 10000 levels against a limit of 64. The parser has to turn this down without recursing all
    // the way in.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    const Case cases[] = {
        {"wait 1e308\n", "line 1: wait takes at most 3600 seconds"},
        {"wait 1\nwait 1e6\n", "line 2: wait takes at most 3600 seconds"},
        {"drag 0 0 10 10 2000000000\n", "line 1: drag takes at most 100000 moves"},
        {"drag 0 0 10 10 5 1e9\n", "line 1: drag takes at most 600 seconds"},
        {"tap 1e39 5\n", "line 1: tap's coordinates lie within"},
        {"down 5 -20000\n", "line 1: down's coordinates lie within"},
        {"drag 0 0 1e39 1 5\n", "line 1: drag's coordinates lie within"},
        {"tap inf 5\n", "line 1: tap takes two numbers"},
        {std::string("shot a\0b\n", 9), "line 1: shot's NAME must be a plain file name"},
        {"shot .hidden\n", "line 1: shot's NAME must be a plain file name"},
        {"tree settings\n", "line 1: tree's NAME \"settings\" is the run's own settings record"},
        {"shot menu\nwait 1\nshot menu\n", "line 3: shot menu is already written by an earlier line"},
        {"setting Final int Count int 4\n",
         "line 1: setting's KEY or VALUE holds a second type word \"int\""},
        {"setting Note string a string b\n", "line 1: setting's KEY or VALUE holds a second type word"},
        {"setting \"open int 3\n", "line 1: setting's quoted KEY needs its closing quote"},
        {"wait 1\nsetting k string \xC3\x28\n", "line 2: the line is not UTF-8 text"},
        {"setting \xFF\xFE string v\n", "line 1: the line is not UTF-8 text"},
        {"reply reviewDialogStatus " + deep + "\n",
         "line 1: reply's value is JSON nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        const auto result = parseScript(c.script);
        // Failure messages show only the first 60 characters, as the nested case is over 20000
        // long.
        EXPECT_FALSE(result.ok()) << c.script.substr(0, 60);
        EXPECT_EQ(result.error.rfind(c.expected, 0), 0u)
            << c.script.substr(0, 60) << " gave: " << result.error;
    }
}

// The counterpart of the refusals above. With quotes the type word is looked for only after the
// closing quote, so "Final int Count" is a valid key and the value of Note may itself contain the
// word string. A type word inside a trailing comment does not count as a second one. The largest
// values allowed are accepted: 3600 seconds, coordinates of 10000 either way, 100000 moves and 600
// seconds. A shot and a tree may share the name menu, since one is written as .png and the other
// as .json.
TEST(ScriptTest, AQuotedKeyMayHoldATypeWordAndBoundsAreInclusive) {
    const auto result = parseScript("setting \"Final int Count\" int 4 # a comment with int\n"
                                    "setting \"Note\" string a string b\n"
                                    "setting MM Ad int 5 # an int\n"
                                    "wait 3600\n"
                                    "tap -10000 10000\n"
                                    "drag 0 0 1 1 100000 600\n"
                                    "shot menu\n"
                                    "tree menu\n");
    ASSERT_TRUE(result.ok()) << result.error;
    const auto& c = result.commands;
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c[0].key, "Final int Count");
    EXPECT_EQ(c[0].value, "4");
    EXPECT_EQ(c[1].key, "Note");
    EXPECT_EQ(c[1].value, "a string b");
    EXPECT_EQ(c[2].key, "MM Ad");
    EXPECT_EQ(c[5].moves, 100000);
}
