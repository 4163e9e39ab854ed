/*
 * Checks which log lines get through, using captures that take the sink over while they are in
 * scope and give it back at the end. Captures nest, and only the innermost one sees a line.
 */
#include "engine/core/Log.h"

#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(LogTest, ACaptureSeesEveryLevelAboveTheMinimumAndPassesNothingOn) {
    LogCapture outer;
    {
        LogCapture log;
        Log::debug("hidden by default");
        Log::info("starting");
        Log::warning("picture 'a.png' is missing");
        engine::LogLine(LogLevel::Error) << "route " << 4 << " leads nowhere";
        // The debug line is below the default minimum, which leaves three.
        ASSERT_EQ(log.lines().size(), 3u);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "a.png"));
        EXPECT_FALSE(log.contains(LogLevel::Error, "a.png"));
        EXPECT_EQ(log.above(LogLevel::Error), "error: route 4 leads nowhere\n");

        Log::setMinimumLevel(LogLevel::Debug);
        Log::debug("now shown");
        // The minimum is shared by all logging, so it is put back for the tests that follow.
        Log::setMinimumLevel(LogLevel::Info);
        EXPECT_TRUE(log.contains(LogLevel::Debug, "now shown"));
    }
    // The inner capture took every line and gave the sink back.
    EXPECT_TRUE(outer.lines().empty());
    Log::warning("after");
    EXPECT_EQ(outer.count(LogLevel::Warning, "after"), 1);
}

TEST(LogTest, TheSameWarningIsSaidOncePerKeyUntilRepeatsAreForgotten) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        Log::warningOnce("x.png", "missing picture 'x.png'");
        Log::warningOnce("y.png", "missing picture 'y.png'");
    }
    // Errors and warnings remember their keys separately, so the used key x.png does not silence
    // this line.
    Log::errorOnce("x.png", "an error about x.png is its own line");
    EXPECT_EQ(log.count(LogLevel::Warning, "x.png"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "y.png"), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "x.png"), 1);
    Log::forgetRepeats();
    Log::warningOnce("x.png", "missing picture 'x.png'");
    EXPECT_EQ(log.count(LogLevel::Warning, "x.png"), 2);
}

TEST(LogTest, AMissingPictureIsReportedOnceHoweverOftenItIsAsked) {
    LogCapture log;
    for (int i = 0; i < 4; ++i) {
        auto sprite = engine::Sprite::create("no such folder/never.png");
        ASSERT_NE(sprite, nullptr);
    }
    // Each of the four calls still returns a sprite; only the warning is held back after the
    // first.
    EXPECT_EQ(log.count(LogLevel::Warning, "no such folder/never.png"), 1) << log.above(LogLevel::Debug);
}
