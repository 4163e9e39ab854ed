// Host replies: any text as the JSON of a "reviewDialogStatus" reply, converted to a Value and
// delivered through the bridge to a handler that reads it as the studio does ("Value" true, or
// anything else), on the next frame.
#include "app/JsonValue.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <cstdint>
#include <string>

namespace {
int accepted = 0;
int declined = 0;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setSink([](engine::LogLevel, const std::string&) {});
    engine::Director::get().runWithScene(engine::Scene::create());
    engine::Director::get().advance(1.0f / 60);
    engine::MessageBridge::shared().addHandler(
        "MakeupSelector", "reviewDialogStatus",
        [](engine::Node*, const engine::Value& reply) {
            if (reply.isMap() && reply["Value"].asBool()) {
                ++accepted;
            } else {
                ++declined;
            }
        },
        nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Value reply;
    std::string error;
    if (!app::parseJsonValue(std::string(reinterpret_cast<const char*>(data), size), reply, error)) {
        return 0;
    }
    engine::MessageBridge::shared().deliver("reviewDialogStatus", reply);
    engine::Director::get().advance(1.0f / 60);
    (void)app::jsonText(app::jsonFromValue(reply));
    return 0;
}
