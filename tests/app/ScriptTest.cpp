// The script format: every command, and the errors that name the line.
#include "app/Script.h"

#include "support/RunRecords.h"

#include <gtest/gtest.h>
#include <string>

using app::parseScript;
using Kind = app::ScriptCommand::Kind;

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
    EXPECT_LT(c[5].seconds, 0); // one move a frame
    EXPECT_DOUBLE_EQ(c[6].seconds, 0.5);
    EXPECT_EQ(c[7].kind, Kind::Back);
    EXPECT_EQ(c[8].key, "Was In GamePlay");
    EXPECT_EQ(c[8].type, "bool");
    EXPECT_EQ(c[8].value, "true");
    EXPECT_EQ(c[9].key, "MM Ad");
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
        EXPECT_EQ(result.error.rfind(c.expected, 0), 0u) << c.script << " gave: " << result.error;
        EXPECT_TRUE(result.commands.empty());
    }
}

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
    const std::string script = test::readmeExampleScript(VELMORA_SOURCE_DIR "/README.md");
    ASSERT_FALSE(script.empty()) << "no indented example under \"## Scripted runs\" in README.md";
    const auto result = parseScript(script);
    ASSERT_TRUE(result.ok()) << result.error << "\n" << script;
    EXPECT_GE(result.commands.size(), 8u);
}
