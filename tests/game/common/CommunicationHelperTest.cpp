// Host messages keep their method names, keys and kinds.
#include "game/common/CommunicationHelper.h"

#include "support/SceneTest.h"

#include <gtest/gtest.h>

using engine::Value;

// Calls the static senders and reads back what the fixture's host recorded. Messages pile up in
// the order sent, so the first half reads three of them by index, while the second half clears the
// host before each sender in a table and expects exactly one message.
class CommunicationHelperTest : public SceneTest {};

TEST_F(CommunicationHelperTest, MessagesCarryTheirExactNamesKeysAndKinds) {
    CommunicationHelper::showAdMobInterstitial(1);
    CommunicationHelper::logEvent("Play Button Clicked");
    CommunicationHelper::saveScreenShot();
    // Stops the test here if a message is missing, because the lines below index up to 2.
    ASSERT_EQ(host->messages().size(), 3u);
    const auto& ad = host->messages()[0];
    EXPECT_EQ(ad.method, "showAdMobInterstitial");
    EXPECT_EQ(ad.params["Ad Num"].type(), Value::Type::Int); // an integer, never a string
    EXPECT_EQ(ad.params["Ad Num"].asInt(), 1);
    EXPECT_EQ(host->messages()[1].params["Event Name"].asString(), "Play Button Clicked");
    // A sender without parameters still passes a map, an empty one, so the kind is checked as well
    // as the size.
    EXPECT_TRUE(host->messages()[2].params.isMap());
    EXPECT_EQ(host->messages()[2].params.size(), 0u);

    struct Case {
        void (*send)();
        const char* method;
    };
    const Case plain[] = {
        {CommunicationHelper::showBannerAd, "showBannerAd"},
        {CommunicationHelper::hideBannerAd, "hideBannerAd"},
        {CommunicationHelper::hideAppLovinBannerAd, "hideAppLovinBannerAd"},
        {CommunicationHelper::showNativeAd, "showNativeAd"},
        {CommunicationHelper::dismissNativeAd, "dismissNativeAd"},
        {CommunicationHelper::rateApp, "rateApp"},
        {CommunicationHelper::fbLike, "fbLike"},
        {CommunicationHelper::showMoreApps, "showMoreApps"},
        {CommunicationHelper::stopVibration, "stopVibration"},
    };
    for (const Case& c : plain) {
        // Without this the earlier messages would remain and index 0 would not be this case's
        // message.
        host->clear();
        c.send();
        ASSERT_EQ(host->messages().size(), 1u) << c.method;
        EXPECT_EQ(host->messages()[0].method, c.method);
        EXPECT_EQ(host->messages()[0].params.size(), 0u);
    }
}
