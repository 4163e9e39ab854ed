// Every message the game sends to the host application, each built the same way: an empty
// dictionary, the parameters inserted, the dictionary sent with the method name. Fire and
// forget; nothing is queued or retried. No instances, no state.
#pragma once

class CommunicationHelper {
public:
    CommunicationHelper() = delete;

    static void logEvent(char const* eventName);
    static void showAdMobInterstitial(int adNum);
    static void showBannerAd();
    static void hideBannerAd();
    static void hideAppLovinBannerAd();
    static void showNativeAd();
    static void dismissNativeAd();
    static void rateApp();
    static void fbLike();
    static void showMoreApps();
    static void saveScreenShot();
    static void stopVibration();
};
