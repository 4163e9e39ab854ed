/*
 * Checks two ways a message goes somewhere other than a blocking box: to a listener, or to stderr
 * when the video driver is a headless one. The fixture saves SDL_VIDEODRIVER before each test.
 * Afterwards it puts the variable back and clears the listener, which is set through a static call
 * and would otherwise carry over into the next test.
 */
#include "engine/core/MessageBox.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <utility>
#include <vector>

using engine::MessageBox;

namespace {

// Restores the video driver variable a test changes.
class MessageBoxTest : public testing::Test {
protected:
    void SetUp() override {
        const char* driver = getenv("SDL_VIDEODRIVER");
        // An unset variable and an empty one both leave savedDriver empty, so this flag tells
        // TearDown whether to set or unset.
        hadDriver = driver != nullptr;
        savedDriver = driver ? driver : "";
    }
    void TearDown() override {
        MessageBox::setListener(nullptr);
        if (hadDriver) {
            setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
    }

    bool hadDriver = false;
    std::string savedDriver;
};

TEST_F(MessageBoxTest, ARecordingListenerGetsTitleAndText) {
    std::vector<std::pair<std::string, std::string>> shown;
    MessageBox::setListener(
        [&](const std::string& title, const std::string& text) { shown.emplace_back(title, text); });
    testing::internal::CaptureStderr();
    // The text comes first here but the listener gets the title first, so each recorded pair has
    // the two swapped.
    MessageBox::show("Photo saved to your gallery", "Velmora Bride");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Velmora Bride");
    EXPECT_EQ(shown[0].second, "Photo saved to your gallery");
}

TEST_F(MessageBoxTest, HeadlessRunsPrintInsteadOfBlocking) {
    for (const char* driver : {"offscreen", "dummy"}) {
        SCOPED_TRACE(driver);
        setenv("SDL_VIDEODRIVER", driver, 1);
        EXPECT_TRUE(MessageBox::isHeadless());
        testing::internal::CaptureStderr();
        MessageBox::show("No ads on the desktop", "Ad");
        // Capturing must end before the checks, which need the whole text.
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_NE(printed.find("Ad"), std::string::npos) << printed;
        EXPECT_NE(printed.find("No ads on the desktop"), std::string::npos) << printed;
    }
    // A running video driver decides over the variable, so this holds only before video starts.
    if (SDL_GetCurrentVideoDriver() == nullptr) {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        EXPECT_FALSE(MessageBox::isHeadless());
    }
}

} // namespace
