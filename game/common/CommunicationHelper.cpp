/*
 * Turns each static call into one message on the shared bridge, made of a method name and a
 * dictionary of parameters. All of them go through sendMessage. Names and keys such as "Ad Num"
 * are plain strings handed over as written, so renaming one here needs the same change on the
 * receiving side.
 */
#include "game/common/CommunicationHelper.h"

#include "engine/bridge/MessageBridge.h"
#include "engine/core/Value.h"

namespace {
// A call without parameters still sends a dictionary, an empty one, so the second argument has the
// same form for every message.
void sendMessage(char const* method, engine::ValueMap params = {}) {
    engine::MessageBridge::shared().send(method, engine::Value(std::move(params)));
}
} // namespace

void CommunicationHelper::logEvent(char const* eventName) {
    sendMessage("logEvent", {{"Event Name", engine::Value(eventName)}});
}

void CommunicationHelper::showAdMobInterstitial(int adNum) {
    sendMessage("showAdMobInterstitial", {{"Ad Num", engine::Value(adNum)}});
}

void CommunicationHelper::showBannerAd() {
    sendMessage("showBannerAd");
}
void CommunicationHelper::hideBannerAd() {
    sendMessage("hideBannerAd");
}
void CommunicationHelper::hideAppLovinBannerAd() {
    sendMessage("hideAppLovinBannerAd");
}
void CommunicationHelper::showNativeAd() {
    sendMessage("showNativeAd");
}
void CommunicationHelper::dismissNativeAd() {
    sendMessage("dismissNativeAd");
}
void CommunicationHelper::rateApp() {
    sendMessage("rateApp");
}
void CommunicationHelper::fbLike() {
    sendMessage("fbLike");
}
void CommunicationHelper::showMoreApps() {
    sendMessage("showMoreApps");
}
void CommunicationHelper::saveScreenShot() {
    sendMessage("saveScreenShot");
}
void CommunicationHelper::stopVibration() {
    sendMessage("stopVibration");
}
